#pragma once
#include "data/DataSeries.h"

// A look-up position of its own in one DataSeries: yAt gives exactly what
// DataSeries::yAt gives for the same arguments (the same bracketing pair,
// the same interpolation), while remembering where its last answer was.
//
// A series remembers one position for all its callers; a step that looks
// up the same series at two or more times per sample (the two ends of a
// window around each sample, say) sends it back and forth across the
// window at every call. One cursor per such stream of times keeps each
// stream's position: times that grow from call to call cost O(1) each,
// a jump of d points O(log d) (a gallop from the last answer, either way).
//
// The series must outlive the cursor and keep its points while the cursor
// is in use (an edit between calls is allowed: the position is only a
// starting point, checked at every call). A series not known to be in
// non-decreasing x is looked up by the series itself. Not for concurrent
// use.
class SeriesCursor {
public:
    explicit SeriesCursor(const DataSeries& series) : series_(series) {}

    // Value at x (x in the series' x units, maxGap too): DataSeries::yAt.
    bool yAt(double x, double maxGap, double& out);

private:
    // First index with !(x(i) < x), size() when none: DataSeries::lowerBound.
    int lowerBound(double x);

    const DataSeries& series_;
    int at_ = 0;   // last lower bound found
};
