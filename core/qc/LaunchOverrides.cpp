/*
 * Applies the operator's launch overrides to the first point of each QC series. run handles the
 * scalar series, then wind speed and direction, and finally writes the matching u and v
 * components, all by the same replace-or-insert rule. Nothing is done without a collection.
 */
#include "qc/LaunchOverrides.h"

#include <utility>

#include "config/OptionName.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "sounding/SeriesName.h"

int LaunchOverrides::firstValue(const std::string& option, const NameKey& seriesName, int bits,
                                int index, double time)
{
    double value = 0.0;
    if (!optionValue(option.c_str(), value)) return -1;
    DataSeries* s = series(seriesName);
    if (!s) return -1;
    // An index past the end adds a point only when the series is empty; a series with data but no
    // point there returns -1.
    if (index >= s->size()) {
        if (s->size() != 0) return -1;
        DataPoint p(value, time);
        p.addFlags(bits | DataPoint::kOverrideFlag);
        return s->insertSorted(p);
    }
    // Only an existing point carrying the launch bits is overwritten: its time stays, its value
    // changes, and kOverrideFlag is added.
    if (index < 0 || !s->testFlags(index, bits)) return -1;
    s->setY(index, value);
    s->addFlags(index, DataPoint::kOverrideFlag);
    return index;
}

void LaunchOverrides::run()
{
    if (!collection_) return;
    // An ascent's first point carries kSurfaceFlag and a drop's carries kLaunchFlag, so the bits
    // tested and set follow the direction of the sounding.
    const int bits = ascending_ ? DataPoint::kSurfaceFlag : DataPoint::kLaunchFlag;
    firstValue(OptionName::launchPresOverride, SeriesName::QCPres, bits, 0, -1.0);
    firstValue(OptionName::launchTdryOverride, SeriesName::QCTdry, bits, 0, -1.0);
    firstValue(OptionName::launchRhOverride, SeriesName::QCRH, bits, 0, -1.0);
    firstValue(OptionName::launchLatOverride, SeriesName::QCLat, bits, 0, -1.0);
    firstValue(OptionName::launchLonOverride, SeriesName::QCLon, bits, 0, -1.0);

    // The four wind series stay in step: on a sounding without winds a
    // launch wind point is made only when both speed and direction are
    // given (it then goes into all four series).
    double speed = 0.0, dir = 0.0;
    const bool haveSpeed = optionValue(OptionName::launchWspdOverride, speed);
    const bool haveDir = optionValue(OptionName::launchWdirOverride, dir);
    const DataSeries* spd = series(SeriesName::QCWspd);
    const DataSeries* wdir = series(SeriesName::QCWdir);
    const bool noWinds = (!spd || spd->size() == 0) && (!wdir || wdir->size() == 0);
    if (noWinds && !(haveSpeed && haveDir)) return;
    const int is = firstValue(OptionName::launchWspdOverride, SeriesName::QCWspd, bits, 0, -1.0);
    const int id = firstValue(OptionName::launchWdirOverride, SeriesName::QCWdir, bits, 0, -1.0);
    // u and v are written only when both values exist and both series took them. For example, a
    // speed given without a direction on a sounding with winds sets the speed alone and leaves u
    // and v as they were.
    if (!(haveSpeed && haveDir) || is == -1 || id == -1) return;
    double u = 0.0, v = 0.0;
    windComponents(speed, dir, u, v);
    for (auto [name, value] : {std::pair<const char*, double>{SeriesName::QCU, u},
         {SeriesName::QCV, v}}) {
        DataSeries* s = series(name);
        if (!s) continue;
        if (s->size() > 0 && s->testFlags(0, bits)) {
            s->setY(0, value);
            s->addFlags(0, DataPoint::kOverrideFlag);
        } else {
            DataPoint p(value, -1.0);
            p.addFlags(bits | DataPoint::kOverrideFlag);
            s->insertSorted(p);
        }
    }
}
