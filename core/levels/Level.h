#pragma once

#include <map>
#include <string>

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"

// One significant or standard level of a sounding: its kind (a LevelKind
// value), its values by LevelVariable id (units in LevelVariable.h) and the
// disabled flag that the operator sets to leave it out of the message.
class Level {
public:
    explicit Level(int kind);
    virtual ~Level() = default;
    Level(const Level&) = default;
    Level& operator=(const Level&) = default;
    // Moves, so that the level lists grow and sort without copying values.
    Level(Level&&) noexcept = default;
    Level& operator=(Level&&) noexcept = default;

    int kind() const { return kind_; }
    bool isFlagged() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }

    // false when the variable was never set (out untouched).
    bool value(int variable, double& out) const;
    bool hasValue(int variable) const { return values_.count(variable) != 0; }
    // Inserts or replaces.
    void setValue(int variable, double v) { values_[variable] = v; }
    const std::map<int, double>& values() const { return values_; }

    // LevelKind::text of the kind ("Unknown" outside 0..33).
    std::string kindName() const;

    // Both with a pressure: the smaller pressure first, equal pressures by
    // the earlier time (false when either has no time). Either without a
    // pressure: the earlier time first (false when either has no time).
    // This is NOT a strict weak ordering when levels without a pressure or
    // a time are present: never hand it to std::sort; use
    // Levels::sortLevels, which orders consistently.
    bool operator<(const Level& other) const;

private:
    int kind_;
    std::map<int, double> values_;
    bool flag_ = false;
};
