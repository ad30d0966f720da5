/*
 * Holds an outgoing mail's recipients in three lists indexed by kind, plus the subject, the body
 * and parallel attachment path and title lists. addRecipients parses a separated list into
 * (address, name) pairs.
 */
#include "export/MailMessage.h"

#include "dialogs/TrimmedText.h"

MailMessage::MailMessage() = default;
MailMessage::~MailMessage() = default;

void MailMessage::addRecipients(const std::string& list, int kind)
{
    if (kind < 0 || kind > 2) {
        return;
    }
    std::string::size_type start = 0;
    // The <= lets the last item be taken; start past the end stops the loop. "a;;b" yields a and
    // b, and the empty item between them is skipped.
    while (start <= list.size()) {
        std::string::size_type end = list.find_first_of(",;", start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string item = list.substr(start, end - start);
        start = end + 1;
        if (item.empty()) {
            continue;
        }
        std::string name;
        std::string address;
        const std::string::size_type lt = item.find('<');
        if (lt != std::string::npos) {
            name = item.substr(0, lt);
            const std::string::size_type gt = item.find('>');
            // A missing '>', or one before '<', leaves the address empty: "Bob <x" adds ("",
            // "Bob").
            if (gt != std::string::npos && gt > lt) {
                address = item.substr(lt + 1, gt - lt - 1);
            }
        } else {
            address = item;
        }
        name = trimmed(name);
        address = trimmed(address);
        if (name.empty()) {
            name = address;
        }
        lists_[kind].emplace_back(address, name);
    }
}

const std::vector<MailMessage::Recipient>& MailMessage::recipients(int kind) const
{
    if (kind < 0 || kind > 2) {
        return none_;
    }
    return lists_[kind];
}

std::vector<MailMessage::Recipient>& MailMessage::recipients(int kind)
{
    // An out-of-range kind gets none_ emptied first, so nothing added through an earlier such call
    // remains.
    if (kind < 0 || kind > 2) {
        none_.clear();
        return none_;
    }
    return lists_[kind];
}

void MailMessage::addAttachment(const std::string& path, const std::string& title)
{
    // Paths and titles are pushed together, so index i of both names the same attachment.
    attachmentPaths_.push_back(path);
    attachmentTitles_.push_back(title);
}
