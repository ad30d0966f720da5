/*
 * Keeps a group's current and original text apart so that setText and revert can track whether the
 * group is edited.
 */
#include "wmo/WMOGroup.h"

#include "data/TextHelpers.h"

WMOGroup::WMOGroup(const std::string& text, bool newLine)
    : text_(text), newLine_(newLine), originalText_(text), edited_(false), inserted_(0) {}

WMOGroup::~WMOGroup() {}

void WMOGroup::setText(const std::string& text) {
    text_ = text;
    // Restoring the original text, even with other leading or trailing blanks, clears the edited
    // flag.
    edited_ = trim(originalText_) != trim(text);
}

void WMOGroup::revert() {
    text_ = originalText_;
    edited_ = false;
}
