#pragma once

#include <string>

#include "data/NameKey.h"
#include "qc/SeriesGroup.h"

class ConfigSet;
class DataSeries;
class QCEngine;
class SeriesCollection;
class SoundingHeader;

// What one QC step works on: the series, the options, the header and the
// reports of the QCEngine it runs for. Each step of QCEngine::process is a
// class of its own deriving from this one, named after what it finds or
// does, with its rule and the rule's source in its header; it is built on
// the stack by its QCEngine member, run once and dropped. A step works in
// place on the QC series the steps before it left, looking them up by name
// (SeriesName), and applies the stateless operators (QCOp*) to them. Each
// does nothing when nothing is loaded (every series is then null).
//
// Units as in QCEngine.h: time s since launch, pressure hPa, temperature
// deg C, RH %, wind m/s and degrees, altitude m, position degrees, vertical
// velocity m/s (positive upwards). Every look-up of a series at a time
// bridges gaps of at most kSeriesGapLimit (60 s) unless a step says
// otherwise.
class QCStep {
public:
    explicit QCStep(QCEngine& owner);
    virtual ~QCStep() = default;
    QCStep(const QCStep&) = delete;
    QCStep& operator=(const QCStep&) = delete;

    // An option value truncated toward zero to an int; a value beyond the
    // int range (a configuration file may hold 1e300) is clamped, one that
    // is not a number gives 0.
    static int truncatedOption(double v);

protected:
    // The engine the step runs for.
    QCEngine& owner_;
    // Its series collection; null when nothing is loaded.
    SeriesCollection* const collection_;
    // The configuration set (not owned; may be null).
    ConfigSet* const config_;
    // The header as read from the file (no overrides).
    const SoundingHeader& header_;
    // The header's ascending flag.
    const bool ascending_;

    // The series of that name, null when absent (or nothing loaded).
    DataSeries* series(const NameKey& name) const;
    // A defined option's value within its override range (QCEngine::
    // overrideInRange); undefined run-time options give false.
    bool optionValue(const char* name, double& out) const;
    // A standard option's value; its built-in default (StandardConfigSet)
    // covers a set that lacks it.
    double standardOption(const char* name) const;
    bool optionIsTrue(const char* name) const;
    // Appends a line to the run's failure text and sets its failed flag.
    void addFailure(const char* line);
    // A line of the message log under the category (QCLogCategory).
    void logLine(const char* category, const std::string& line);
    // A line of the log that is also a warning of the run.
    void warn(const char* category, const std::string& line);

    // The surface decision of the run (QCEngine::hitSurface): the steps
    // that find that a drop did not reach the ground say so.
    bool surfaceReached() const;
    void surfaceNotReached();

    // The four wind series ("QCWspd", "QCWdir", "QCU", "QCV") in the order
    // of a group judged on the named one ("QCWspd" or "QCWdir").
    SeriesGroup windGroup(const char* first) const;
    // Every series of the group exists.
    static bool groupComplete(const SeriesGroup& group);
    // Speed and direction rebuilt from the components, index by index,
    // over the indexes all four series have.
    static void rebuildSpeedDirection(const DataSeries* u, const DataSeries* v, DataSeries* spd,
                                      DataSeries* dir);
    // Steps on separate series run at the same time up to
    // TaskGroup::kMostPointsTogether points in the largest: each holds a
    // copy of its series and its spline.
    bool smallEnoughToRunTogether() const;
};
