#pragma once

#include <ostream>
#include <string>

// A view of one option specifier text of an option table:
//   [-]L K longname  description
// An optional leading '-' hides the option from the usage text (it is still
// accepted). L is the short option letter; K the kind: '|' no value, '?'
// optional value, ':' required value, '*' optional value list, '+' required
// value list (the lists differ from '?' and ':' only in the usage text); a
// specifier of the letter alone takes no value. The long name runs from the
// third character to the first blank (none when that character is missing
// or blank); after the blanks that follow comes the value description
// shown in the usage text.
class OptionSpec {
public:
    // entry: a table entry; a null entry gives an empty specifier.
    explicit OptionSpec(const char* entry);
    virtual ~OptionSpec();

    bool isHidden() const { return hidden_; }
    // The specifier after the hidden mark.
    const std::string& text() const { return text_; }

    // The short option letter ('\0' when the specifier is empty).
    char letter() const;
    // The letter is printable and not blank (only such letters are matched
    // and shown).
    bool hasUsableLetter() const;
    // The kind character ('\0' when absent).
    char kind() const;
    // Kind '?', ':', '*' or '+'.
    bool takesValue() const;
    // Kind ':' or '+'.
    bool isValueRequired() const;
    // The long name, without the description; empty when there is none.
    std::string longName() const;
    // The value description; "<value>" when the specifier has none.
    std::string description() const;

    // Checks the specifier; writes what is wrong to err, each line beginning
    // with the program name, and returns true when it is unusable (empty, or
    // a kind outside "|?:*+").
    bool isInvalid(const std::string& programName, std::ostream& err) const;

    // The option in the usage text, e.g. "[-i|--input <sounding file>]";
    // empty when the option has neither a usable letter nor a long name.
    std::string usageItem() const;

private:
    bool hidden_;
    std::string text_;
};
