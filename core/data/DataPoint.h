#pragma once

// One sample of a series: x (as a rule seconds since launch), y (the value
// in the unit of its series) and flag bits.
//
// Flag bits in use (named below; files and tests may hold the numbers):
//   1  kLaunchFlag: launch observation of a descending sounding
//   2  kSurfaceFlag: surface observation (launch point of an ascending
//      sounding, surface point of a descending sounding that reached the
//      ground)
//   4  kOverrideFlag: value set from an operator's override or by an
//      adjustment step
// Bits are only ever added, never cleared.
//
// A plain value type: series hold up to millions of these, so it carries no
// virtual table and is copied bitwise, and it is laid out on 4-byte
// alignment: 20 bytes a point instead of 24 (the doubles are then not always
// on 8-byte boundaries, which x86-64 loads at no cost worth the memory).
#pragma pack(push, 4)
class DataPoint {
public:
    static constexpr int kLaunchFlag = 1;
    static constexpr int kSurfaceFlag = 2;
    static constexpr int kOverrideFlag = 4;
    // Either observation: the launch point of a sounding whichever its
    // direction.
    static constexpr int kObservationFlags = kLaunchFlag | kSurfaceFlag;
    static constexpr int kAnyFlag = kObservationFlags | kOverrideFlag;

    DataPoint() = default;
    // Note the order: value first, then x. Flags start at 0.
    DataPoint(double y, double x) : x_(x), y_(y) {}

    double x() const { return x_; }
    double y() const { return y_; }
    int flags() const { return flags_; }
    void setY(double y) { y_ = y; }

    // Sort order of points: strictly smaller x.
    bool lessByX(const DataPoint& other) const { return x_ < other.x_; }

    void addFlags(int bits) { flags_ |= bits; }
    // True when every bit of bits is set (bits 0 gives true).
    bool testFlags(int bits) const { return (flags_ & bits) == bits; }

private:
    double x_ = 0.0;
    double y_ = 0.0;
    int flags_ = 0;
};
#pragma pack(pop)

static_assert(sizeof(DataPoint) == 20, "DataPoint: two doubles and the flags, no padding");
