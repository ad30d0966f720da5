/*
 * A key matches only when both key characters and the label are equal, so an empty label matches
 * only an empty one.
 */
#include "input/LineKey.h"

LineKey::LineKey(char key1, char key2, const std::string& text)
    : key1_(key1), key2_(key2), text_(text)
{
}

LineKey::~LineKey() = default;

bool LineKey::matches(const LineKey& other) const
{
    return key1_ == other.key1_ && key2_ == other.key2_ && text_ == other.text_;
}
