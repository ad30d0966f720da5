/*
 * Reads one specifier text by position: the letter at index 0, the kind at 1, the long name from 2
 * up to a blank, and the description after the blanks that follow. The hidden mark is stripped in
 * the constructor so these positions hold, and each accessor recomputes its field from text_.
 * isInvalid checks the kind, and usageItem combines the fields into the usage text.
 */
#include "batch/OptionSpec.h"

#include <cctype>
#include <cstring>

#include "batch/OptionText.h"

OptionSpec::OptionSpec(const char* entry) : hidden_(false)
{
    // A null entry leaves an empty text that is not hidden, which isInvalid reports.
    if (entry == nullptr) return;
    if (entry[0] == '-') {
        hidden_ = true;
        ++entry;
    }
    text_ = entry;
}

OptionSpec::~OptionSpec() = default;

char OptionSpec::letter() const
{
    return text_.empty() ? '\0' : text_[0];
}

bool OptionSpec::hasUsableLetter() const
{
    const char c = letter();
    // The cast keeps isprint defined for characters with the high bit set.
    return c != '\0' && std::isprint(static_cast<unsigned char>(c)) && !isSpecBlank(c);
}

char OptionSpec::kind() const
{
    // A specifier of the letter alone ("v") has no kind and so takes no value.
    return text_.size() > 1 ? text_[1] : '\0';
}

bool OptionSpec::takesValue() const
{
    const char k = kind();
    return k == '?' || k == ':' || k == '*' || k == '+';
}

bool OptionSpec::isValueRequired() const
{
    const char k = kind();
    return k == ':' || k == '+';
}

std::string OptionSpec::longName() const
{
    if (text_.size() < 3 || isSpecBlank(text_[2])) return std::string();
    std::size_t end = 2;
    while (end < text_.size() && !isSpecBlank(text_[end])) ++end;
    return text_.substr(2, end - 2);
}

std::string OptionSpec::description() const
{
    std::size_t pos = 2;
    while (pos < text_.size() && !isSpecBlank(text_[pos])) ++pos;
    while (pos < text_.size() && isSpecBlank(text_[pos])) ++pos;
    if (pos >= text_.size()) return "<value>";
    return text_.substr(pos);
}

bool OptionSpec::isInvalid(const std::string& programName, std::ostream& err) const
{
    if (text_.empty()) {
        err << programName << ": empty option specifier.\n"
            << "\tmust be at least 1 character long.\n";
        return true;
    }
    // A one-character specifier has no kind and passes this check.
    if (text_.size() > 1 && std::strchr("|?:*+", kind()) == nullptr) {
        err << programName << ": bad option specifier \"" << text_ << "\".\n"
            << "\t2nd character must be in the set \"|?:*+\".\n";
        return true;
    }
    return false;
}

std::string OptionSpec::usageItem() const
{
    const bool useLetter = hasUsableLetter();
    const std::string name = longName();
    if (!useLetter && name.empty()) return std::string();
    std::string item = "[";
    if (useLetter) {
        item += '-';
        item += letter();
    }
    if (useLetter && !name.empty()) item += '|';
    if (!name.empty()) item += "--" + name;
    switch (kind()) {
        case ':': item += " " + description(); break;
        case '+': item += " " + description() + " ..."; break;
        case '?': item += " [" + description() + "]"; break;
        case '*': item += " [" + description() + " ...]"; break;
        default: break;
    }
    item += "]";
    return item;
}
