#pragma once
// What an e-mail carries: recipients (To, Cc, Bcc), subject, body and
// attachments.

#include <string>
#include <utility>
#include <vector>

class MailMessage {
public:
    enum Kind { To = 0, Cc = 1, Bcc = 2 };
    // (address, display name)
    using Recipient = std::pair<std::string, std::string>;

    MailMessage();
    virtual ~MailMessage();

    // Splits the list at "," and ";" into items, "Name <address>" or a bare
    // address; an empty name becomes the address. kind 0 To, 1 Cc, 2 Bcc
    // (others add nothing).
    void addRecipients(const std::string& list, int kind);
    const std::vector<Recipient>& recipients(int kind) const;
    std::vector<Recipient>& recipients(int kind);

    void setSubject(const std::string& subject) { subject_ = subject; }
    const std::string& subject() const { return subject_; }
    void setBody(const std::string& body) { body_ = body; }
    const std::string& body() const { return body_; }

    // title: the name shown for the file (optional).
    void addAttachment(const std::string& path, const std::string& title = std::string());
    const std::vector<std::string>& attachmentPaths() const { return attachmentPaths_; }
    const std::vector<std::string>& attachmentTitles() const { return attachmentTitles_; }

private:
    std::vector<Recipient> lists_[3];
    std::vector<Recipient> none_;
    std::string subject_;
    std::string body_;
    std::vector<std::string> attachmentPaths_;
    std::vector<std::string> attachmentTitles_;
};
