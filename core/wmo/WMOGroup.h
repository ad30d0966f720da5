#pragma once

#include <string>

// One group of a coded TEMP / TEMP DROP message (WMO Manual on Codes,
// FM 35 / FM 37). A group is normally five characters; a remarks line is
// held as one group and may contain blanks.
class WMOGroup {
public:
    // text and original text = text; not edited; not inserted.
    WMOGroup(const std::string& text, bool newLine);
    virtual ~WMOGroup();

    const std::string& text() const { return text_; }
    const std::string& originalText() const { return originalText_; }
    bool startsNewLine() const { return newLine_; }
    bool isEdited() const { return edited_; }
    int isInserted() const { return inserted_; }

    void setNewLine(bool newLine) { newLine_ = newLine; }
    void setInserted(int inserted) { inserted_ = inserted; }

    // Replaces the current text; the group counts as edited when the new
    // text and the original text differ once leading and trailing blanks
    // are removed.
    void setText(const std::string& text);
    // Back to the original text; edited is cleared, inserted is kept.
    void revert();

private:
    std::string text_;
    bool newLine_;
    std::string originalText_;
    bool edited_;
    int inserted_;
};
