/*
 * Builds a Levels over null series and then empties its list, so only the levels a test adds are
 * there. add appends them unsorted; levels() sorts them before handing out the pointer, which
 * stays owned here.
 */
#include "HandLevels.h"

HandLevels::HandLevels()
    : levels_(new Levels(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, 1.0, 10.0, 10.0, 10.0, 10.0, false,
                         0.0, 0.0, -999.0)) {
    levels_->levels().clear();
}

Level HandLevels::make(int kind, Values values, bool flagged) {
    Level l(kind);
    for (const auto& v : values) l.setValue(v.first, v.second);
    l.setFlag(flagged);
    return l;
}

Level HandLevels::add(int kind, Values values, bool flagged) {
    Level l = make(kind, values, flagged);
    levels_->levels().push_back(l);
    return l;
}

Levels* HandLevels::levels() {
    Levels::sortLevels(levels_->levels());
    return levels_.get();
}
