#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "levels/Level.h"
#include "levels/Levels.h"

// A Levels made by hand for the coder tests: built over no series (so the
// level steps find nothing), then filled with the levels a test adds and
// sorted the way the level computation leaves them.
class HandLevels {
public:
    using Values = std::initializer_list<std::pair<int, double>>;

    HandLevels();

    // Adds a level of that kind with the values (LevelVariable id, value)
    // and returns a copy of it. Call sort() (or levels()) before coding.
    Level add(int kind, Values values, bool flagged = false);
    // A level as add makes it, not stored.
    static Level make(int kind, Values values, bool flagged = false);

    // The sorted levels.
    Levels* levels();

private:
    std::unique_ptr<Levels> levels_;
};
