#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Which records of a sounding file can be placed in time: the one rule by
// which records are kept out of every series of the sounding because their
// time (s since launch) cannot be right. A record is dropped when
//
//  1. its time lies more than longestSounding from the launch: no sounding
//     lasts that long (a row at 1e5 s or at 1e15 s);
//  2. its time stands alone: it lies more than localSwap away from both of
//     its neighbours, on the same side, while they lie within localSwap of
//     each other (one corrupted time in a steady clock); the first record
//     stands alone when the second lies more than localSwap before it;
//  3. it lies more than localSwap before the latest time of the records
//     placed before it: the clock went back. From that record on no
//     record can be put among the others (those after the jump would be
//     mixed with the ones before at the same times): the sounding ends
//     before it, and it and every record after it are dropped.
//
// Neighbours are the records before and after with a time within
// longestSounding. Records whose times are out of order by at most
// localSwap (two blocks of frames sent in the wrong order) are placed as
// they stand. Records without a time (-999: the reader found none, or a
// time word that names no moment of a clock) are no point of any series
// anyway; they are not counted in droppedCount(), but notes() says how many
// there were. Two walks over the records: O(n).
class RecordTimeRule {
public:
    // Longer than any sounding lasts (s): a radiosonde rises at about 5 m/s
    // to its burst near 35 km, some two hours, and may be tracked for as
    // long again while it falls; a dropsonde falls from 20 km in about a
    // quarter of an hour.
    static constexpr double longestSounding = 6.0 * 3600.0;
    // The widest step back of records sent out of order (s); also the
    // widest gap across which the processing interpolates a series.
    static constexpr double localSwap = 60.0;

    // times: the time column of the file, one value per record (s since
    // launch; -999 or below: no time).
    explicit RecordTimeRule(const std::vector<double>& times);

    // False for a record dropped by the rule (true for a record without a
    // time: the rule leaves it alone).
    bool placed(std::size_t record) const { return !dropped_[record]; }
    // Number of records dropped, all three ways together.
    int droppedCount() const { return outOfRange_ + alone_ + afterJump_; }
    // The clock went back (way 3): the sounding ends before the records
    // of the file end.
    bool endsAtAJump() const { return afterJump_ > 0; }
    // The time column with the dropped records' times set to -999.
    std::vector<double> placedTimes(const std::vector<double>& times) const;
    // One line per way that dropped a record, naming the first record
    // (counted from 1) it dropped, and one for the records without a time;
    // empty when every record has a time and was placed.
    std::vector<std::string> notes() const;

private:
    std::vector<bool> dropped_;
    int outOfRange_ = 0, alone_ = 0, afterJump_ = 0, untimed_ = 0;
    std::size_t firstUntimed_ = 0, firstOutOfRange_ = 0, firstAlone_ = 0, jumpRecord_ = 0;
    double outOfRangeTime_ = 0.0, aloneTime_ = 0.0;
    double jumpFrom_ = 0.0, jumpTo_ = 0.0;
};
