/*
 * Decides which records of a sounding can be placed in time. The constructor does all the work, in
 * one walk over the time column and one over the records whose time is in range. It stores one
 * dropped mark per record, with a count and the first example for each way a record is dropped.
 * placedTimes and notes only read that state, so after construction they can be called in any
 * order. Records without a time are counted for notes but are never marked as dropped.
 */
#include "sounding/RecordTimeRule.h"

#include <cmath>

#include "data/DataConstants.h"
#include "data/TextHelpers.h"

namespace {

bool hasTime(double t)
{
    return t > kMissingValue;   // false for -999 and for a value that is no number
}

std::string seconds(double t)
{
    // Times below 1e7 s print with one decimal (21600 gives "21600.0 s"); larger ones, such as a
    // time of 1e15, use %.6g so the note stays short.
    return formatDouble(std::fabs(t) < 1e7 ? "%.1f" : "%.6g", t) + " s";
}

std::string records(int n)
{
    // Chooses singular or plural, so 1 gives "1 data record" and 3 gives "3 data records".
    return formatInt("%d", n) + (n == 1 ? " data record" : " data records");
}

}  // namespace

RecordTimeRule::RecordTimeRule(const std::vector<double>& times) : dropped_(times.size(), false)
{
    // 1. Beyond any sounding's duration.
    std::vector<std::size_t> inRange;
    inRange.reserve(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double t = times[i];
        if (!hasTime(t)) {
            // The post-increment keeps the index only for the first untimed record; the same
            // pattern records the first example of each way below.
            if (untimed_++ == 0) firstUntimed_ = i;
            continue;
        }
        if (std::fabs(t) > longestSounding) {
            if (outOfRange_++ == 0) {
                firstOutOfRange_ = i;
                outOfRangeTime_ = t;
            }
            dropped_[i] = true;
            continue;
        }
        // Only these records can serve as neighbours in step 2, so a missing or out-of-range time
        // never decides whether another time stands alone.
        inRange.push_back(i);
    }

    // 2. A time that stands alone between neighbours that agree.
    const std::size_t m = inRange.size();
    std::vector<bool> alone(m, false);
    // The first record has only one neighbour: it stands alone only when it lies more than
    // localSwap after the second, for example 500 followed by 10.
    if (m >= 2 && times[inRange[0]] - times[inRange[1]] > localSwap) alone[0] = true;
    for (std::size_t k = 1; k + 1 < m; ++k) {
        const double a = times[inRange[k - 1]], b = times[inRange[k]], c = times[inRange[k + 1]];
        // Neighbours that disagree show no lone value: with 10, 80, 150, a and c differ by 140, so
        // the middle value is kept as a steady rise.
        if (std::fabs(c - a) > localSwap) continue;
        // Example: with 10, 11, 500, 12, a and c differ by 1 while 500 lies 489 and 488 above them
        // on the same side, so 500 stands alone.
        if ((b - a > localSwap && b - c > localSwap) || (a - b > localSwap && c - b > localSwap))
            alone[k] = true;
    }
    for (std::size_t k = 0; k < m; ++k) {
        if (!alone[k]) continue;
        if (alone_++ == 0) {
            firstAlone_ = inRange[k];
            aloneTime_ = times[inRange[k]];
        }
        dropped_[inRange[k]] = true;
    }

    // 3. The clock goes back: the sounding ends before that record.
    bool any = false;
    double latest = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        // Lone times are skipped and never raise latest, so one corrupted time cannot cause a
        // false jump for the records after it.
        if (alone[k]) continue;
        const std::size_t i = inRange[k];
        const double t = times[i];
        // Example: with 100, 200, 300, 150, the value 150 lies below 300 - 60, so the jump is at
        // that record. With 300 followed by 250 the step back is within localSwap and both records
        // are kept.
        if (any && t < latest - localSwap) {
            jumpRecord_ = i;
            jumpFrom_ = latest;
            jumpTo_ = t;
            for (std::size_t j = i; j < times.size(); ++j) {
                // Records already dropped as out of range or alone keep their own count, so
                // droppedCount never counts a record twice; untimed records stay unmarked.
                if (!hasTime(times[j]) || dropped_[j]) continue;
                dropped_[j] = true;
                ++afterJump_;
            }
            break;
        }
        // latest is the running maximum, not the previous time, so a small swap such as 300, 250,
        // 290 still measures each step back from 300.
        if (!any || t > latest) latest = t;
        any = true;
    }
}

std::vector<double> RecordTimeRule::placedTimes(const std::vector<double>& times) const
{
    std::vector<double> out(times);
    // Both sizes bound the loop, so a column longer than the rule's marks is masked only where a
    // mark exists.
    for (std::size_t i = 0; i < out.size() && i < dropped_.size(); ++i)
        if (dropped_[i]) out[i] = kMissingValue;
    return out;
}

std::vector<std::string> RecordTimeRule::notes() const
{
    std::vector<std::string> lines;
    if (untimed_ > 0)
        lines.push_back(records(untimed_) +
                        " dropped: they have no time (their time is missing or names no moment "
                        "of a clock; the first: data record " +
                        formatInt("%d", static_cast<int>(firstUntimed_) + 1) + ")");
    if (outOfRange_ > 0)
        lines.push_back(records(outOfRange_) + " dropped: time more than " +
                        seconds(longestSounding) +
                        " from the launch, longer than any sounding lasts (the first: data record " +
                        formatInt("%d", static_cast<int>(firstOutOfRange_) + 1) + ", " +
                        seconds(outOfRangeTime_) + ")");
    if (alone_ > 0)
        lines.push_back(records(alone_) + " dropped: time more than " + seconds(localSwap) +
                        " away from both neighbouring records (the first: data record " +
                        formatInt("%d", static_cast<int>(firstAlone_) + 1) + ", " +
                        seconds(aloneTime_) + ")");
    if (afterJump_ > 0)
        lines.push_back("The time goes back from " + seconds(jumpFrom_) + " to " +
                        seconds(jumpTo_) + " at data record " +
                        formatInt("%d", static_cast<int>(jumpRecord_) + 1) +
                        ": the sounding ends before it; " + records(afterJump_) +
                        " from there on cannot be placed in time and are dropped");
    return lines;
}
