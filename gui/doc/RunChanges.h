#pragma once
// The parts of a sounding's processing run that were made anew, as the
// pages that show them need to know: the raw series (a change of the RH
// sensor used), the QC series, the levels and the coded WMO message. The
// document works them out from the run's generation counters after each
// processing and tells its pages once (DocChanges::runChanged).

class ProcessingRun;

class RunChanges {
public:
    enum Part { RawSeries = 1, QCSeries = 2, LevelList = 4, Message = 8 };

    // Nothing made anew.
    RunChanges() = default;
    // Every part made anew: what a page that has shown nothing yet needs.
    static RunChanges all() { return RunChanges(RawSeries | QCSeries | LevelList | Message); }

    bool has(Part part) const { return (parts_ & part) != 0; }
    bool empty() const { return parts_ == 0; }
    int parts() const { return parts_; }

    // The run's generation counters at one moment; all -1 before any run.
    struct Generations {
        int rhSensor = -1;
        int qc = -1;
        int levels = -1;
        int message = -1;
        bool operator==(const Generations&) const = default;
    };
    // The counters of the run now.
    static Generations of(const ProcessingRun& run);
    // The parts whose counter differs between the two moments.
    static RunChanges between(const Generations& before, const Generations& after);

private:
    explicit RunChanges(int parts) : parts_(parts) {}

    int parts_ = 0;
};
