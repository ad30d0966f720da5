#pragma once
// Shared scaffolding of the QC tests: an engine on an in-memory sounding
// file with the built-in options, and small helpers to fill series.

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigOption.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/MessageLog.h"
#include "data/ProgressReporter.h"
#include "qc/QCEngine.h"
#include "input/SoundingFile.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"

struct Pt {
    double x, y;
    int flags = 0;
};

inline void fill(DataSeries* s, std::initializer_list<Pt> pts)
{
    s->clear();
    for (const Pt& p : pts) {
        DataPoint d(p.y, p.x);
        d.addFlags(p.flags);
        s->append(d);
    }
}

inline std::vector<double> xs(const DataSeries* s)
{
    std::vector<double> v;
    for (int i = 0; i < s->size(); ++i) v.push_back(s->x(i));
    return v;
}

inline std::vector<double> ys(const DataSeries* s)
{
    std::vector<double> v;
    for (int i = 0; i < s->size(); ++i) v.push_back(s->y(i));
    return v;
}

class RecordingReporter : public ProgressReporter {
public:
    void progress(std::string text) override { steps.push_back(text); }
    std::vector<std::string> steps;
};

struct QCRig {
    Registry registry;
    StandardConfigSet config{&registry};
    MessageLog log;
    std::istringstream input;
    std::unique_ptr<QCEngine> engine;

    explicit QCRig(const std::string& text, const std::string& name = "synthetic.csv")
        : input(text)
    {
        engine = std::make_unique<QCEngine>(SoundingFile::open(name, input), &config, &log);
    }
    // A run-time option (override, "SfcAltitude", ...), as the front ends
    // define them.
    void define(const std::string& name, double value)
    {
        config.defineNumeric(name, value, -1e12, 1e12, false, false);
    }
    void set(const std::string& name, double value) { config.option(name)->setNumeric(value); }
    DataSeries* s(const char* name) const { return engine->series(name); }
    std::vector<std::string> lines(const char* category) const { return log.lines(category); }
};

// A small CSV sounding: one data line per entry of times, all fields
// given, descending unless asked.
inline std::string tinyCsv(bool ascending, std::initializer_list<double> times,
                           bool launchObs = true)
{
    std::string out = "FileFormat,CSV\nYear,2006\nMonth,5\nDay,24\nHour,1\nMinute,2\nSecond,3\n";
    out += ascending ? "Ascending,true\n" : "Ascending,false\n";
    if (launchObs)
        out += "Pressure,500\nTemperature,-20\nRH,40\nSpeed,5\nDirection,90\n"
               "Latitude,10\nLongitude,20\nAltitude,5500\n";
    out += "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Ascent,Sats\n";
    double p = 600;
    for (double t : times) {
        out += "Data," + std::to_string(t) + "," + std::to_string(p) + ",-10,50,5,90,-12,8\n";
        p += 1;
    }
    return out;
}

// A loaded engine with initialised QC series, for the steps one by one (a
// tinyCsv of four records, 0 to 3 s).
struct StepRig : QCRig {
    explicit StepRig(bool ascending = false, bool launchObs = true)
        : QCRig(tinyCsv(ascending, {0, 1, 2, 3}, launchObs))
    {
        EXPECT_TRUE(engine->isLoaded());
        engine->initializeQC();
    }
};
