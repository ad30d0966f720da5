/*
 * Gives each QC step its engine's series, options, logging and surface decision by forwarding to
 * the QCEngine. It also adds helpers shared by the steps: option truncation, the four-series wind
 * group, and a speed and direction rebuild that may split its work over two threads.
 */
#include "qc/QCStep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "process/TaskGroup.h"
#include "qc/QCEngine.h"
#include "sounding/SeriesName.h"

QCStep::QCStep(QCEngine& owner)
    : owner_(owner), collection_(owner.series_), config_(owner.config_), header_(owner.header_),
      ascending_(owner.header_.ascending)
{
}

DataSeries* QCStep::series(const NameKey& name) const { return owner_.series(name); }

bool QCStep::optionValue(const char* name, double& out) const
{
    return owner_.optionValue(name, out);
}

double QCStep::standardOption(const char* name) const { return owner_.standardOption(name); }

bool QCStep::optionIsTrue(const char* name) const { return owner_.optionIsTrue(name); }

// NaN fails v == v and gives 0; otherwise the value is cut toward zero and clamped, so 1e300 gives
// 2147483647, -3.7 gives -3 and -1e300 gives the int minimum.
int QCStep::truncatedOption(double v)
{
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

void QCStep::addFailure(const char* line) { owner_.addFailure(line); }

void QCStep::logLine(const char* category, const std::string& line)
{
    owner_.logLine(category, line);
}

void QCStep::warn(const char* category, const std::string& line) { owner_.warn(category, line); }

bool QCStep::surfaceReached() const { return owner_.surfaceReached_; }

void QCStep::surfaceNotReached() { owner_.surfaceReached_ = false; }

SeriesGroup QCStep::windGroup(const char* first) const
{
    DataSeries* spd = series(SeriesName::QCWspd);
    DataSeries* dir = series(SeriesName::QCWdir);
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    // The named series comes first because checks judge a group's first series; the components
    // follow in the same order either way.
    if (std::string(first) == SeriesName::QCWdir) return SeriesGroup{dir, spd, u, v};
    return SeriesGroup{spd, dir, u, v};
}

bool QCStep::groupComplete(const SeriesGroup& g)
{
    for (DataSeries* s : g)
        if (!s) return false;
    return true;
}

void QCStep::rebuildSpeedDirection(const DataSeries* u, const DataSeries* v, DataSeries* spd,
                                   DataSeries* dir)
{
    // The shortest of the four series bounds the rebuild; points past it in the longer series stay
    // as they were.
    const int n = std::min({u->size(), v->size(), spd->size(), dir->size()});
    const auto rebuild = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            double s = 0.0, d = 0.0;
            windSpeedDirection(u->y(i), v->y(i), s, d);
            spd->setY(i, s);
            dir->setY(i, d);
        }
    };
    // Fewer points than this are not worth a thread.
    constexpr int fewestApart = 4096;
    // Fewer than 8192 points would leave a half under 4096, and more than kMostPointsTogether also
    // stays serial; e.g. n = 10000 splits at middle 5000, with the first half written in place and
    // the later one into the two vectors.
    if (n < 2 * fewestApart || n > TaskGroup::kMostPointsTogether) {
        rebuild(0, n);
        return;
    }
    // The later half's speeds and directions are worked out at the same
    // time (into lists of their own: only one thread edits a series) and
    // set afterwards.
    const int middle = n / 2;
    std::vector<double> laterSpeed(static_cast<std::size_t>(n - middle));
    std::vector<double> laterDirection(laterSpeed.size());
    TaskGroup halves;
    halves.add([&] { rebuild(0, middle); });
    halves.add([&] {
        for (int i = middle; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - middle);
            windSpeedDirection(u->y(i), v->y(i), laterSpeed[k], laterDirection[k]);
        }
    });
    halves.run();
    // The later half is written into the series only after halves.run() returns, so the series are
    // edited from this thread alone.
    for (int i = middle; i < n; ++i) {
        spd->setY(i, laterSpeed[i - middle]);
        dir->setY(i, laterDirection[i - middle]);
    }
}

bool QCStep::smallEnoughToRunTogether() const { return owner_.smallEnoughToRunTogether(); }
