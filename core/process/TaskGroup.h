#pragma once
// A few independent pieces of work run at the same time: the first on the
// calling thread, each other on a thread of its own (one after another when
// no thread can be had, or when the caller asks for it: pieces that each
// hold large working copies raise the peak memory by all of them together).
// run() returns when every piece has ended, and then throws again the first
// exception a piece threw (in the order they were added). The pieces must
// not share anything they write.

#include <functional>
#include <vector>

class TaskGroup {
public:
    // The largest sounding, in points of its largest series or rows of its
    // time-aligned table, for which pieces that each hold working copies of
    // it run together: the QC's concurrent smoothings and filter checks, and
    // TreskQC's levels and message made alongside its file writers. Larger
    // soundings run them one after another, so that the peak memory stays
    // that of one piece at a time. Measured: TreskQC writing -w, -c, -n
    // and -e of a synthetic sounding (bench/process_synthetic), peak
    // resident set with this limit and with none (everything together):
    //   CSV dropsonde, 10^6 records:    709 against 789 MB
    //   CLASS ascent, 10^6 records:     692 against 741 MB
    // with the run's time the same within its noise (4.0 to 4.5 s). Below
    // the limit the pieces' copies fit in what the reading of the file
    // freed: at 10^5 records the peak is the same either way.
    static constexpr int kMostPointsTogether = 200000;

    void add(std::function<void()> task) { tasks_.push_back(std::move(task)); }
    void run(bool together = true);

private:
    std::vector<std::function<void()>> tasks_;
};
