/*
 * Holds a sounding's QC series and settings, derives a log-pressure series from the pressures,
 * then runs a fixed table of level steps that append to one level list, which is sorted once at
 * the end. Each step is a short-lived object built on this Levels, and later steps can read the
 * levels that earlier ones appended, so the table order matters. Once computed, the levels can be
 * selected by kind and pressure range, listed in pages of 50 rows, or turned into plot
 * annotations. The shared search and extrapolation helpers are called back by the steps.
 */
#include "levels/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DataConstants.h"
#include "data/ProgressReporter.h"
#include "levels/DataGapLevels.h"
#include "levels/EdgeLevels.h"
#include "levels/ExtrapolatedMandatoryLevels.h"
#include "levels/InversionLevels.h"
#include "levels/Level110To100mb.h"
#include "levels/MaximumWindLevel.h"
#include "levels/MeanWind62626Levels.h"
#include "levels/SignificantLevelSplit.h"
#include "levels/SignificantThermodynamicLevels.h"
#include "levels/SignificantWindLevels.h"
#include "levels/StandardLevels.h"
#include "levels/StationBasePressureLevel.h"
#include "levels/SurfacePressureExtrapolation.h"
#include "levels/SurfaceThermodynamicLevel.h"
#include "levels/SurfaceWindLevel.h"
#include "levels/TemperatureExtrapolation.h"
#include "levels/TropopauseLevels.h"
#include "report/PrintPageList.h"

namespace {

// Gap limit of every look-up of a series at a time (s).
const double kGap = kSeriesGapLimit;

// The mandatory pressures (hPa), in their table order.
const double kMandatory[21] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                               70,   50,  30,  20,  10,  7,   5,   3,   2,   1};

bool has(const Level& l, int var) { return l.hasValue(var); }

// Level time, or false when absent.
bool timeOf(const Level& l, double& t) { return l.value(LevelVariable::Time, t); }

} // namespace

// The series are held as pointers and are not copied. A surfaceAltitude equal to kMissingValue
// clears surfaceAltitudePresent_. Because compute runs inside the constructor, building a Levels
// computes every level.
Levels::Levels(ProgressReporter* reporter,
               DataSeries* pressure, DataSeries* temperature, DataSeries* rh,
               DataSeries* windSpeed, DataSeries* windDirection,
               DataSeries* u, DataSeries* v, DataSeries* altitude,
               DataSeries* latitude, DataSeries* longitude,
               DataSeries* verticalVelocity,
               double tdryDelta, double rhDelta, double wspdDelta,
               double wspd850Delta, double wdirDelta,
               bool ascending, double ptuWindTimeDiff, double tropSmoothWL,
               double surfaceAltitude)
    : pres_(pressure), tdry_(temperature), rh_(rh), wspd_(windSpeed), wdir_(windDirection),
      u_(u), v_(v), alt_(altitude), lat_(latitude), lon_(longitude), dz_(verticalVelocity),
      logPres_(NameKey("LogPres")), ascending_(ascending),
      surfaceAltitude_(surfaceAltitude), surfaceAltitudePresent_(surfaceAltitude != kMissingValue),
      mandatory_(kMandatory, kMandatory + 21), ptuWindTimeDiff_(ptuWindTimeDiff),
      tropSmoothWL_(tropSmoothWL), tdryDelta_(tdryDelta), rhDelta_(rhDelta),
      wspdDelta_(wspdDelta), wspd850Delta_(wspd850Delta), wdirDelta_(wdirDelta),
      listingColumns_{LevelVariable::Time, LevelVariable::Pressure, LevelVariable::Temperature,
                      LevelVariable::RH, LevelVariable::WindSpeed, LevelVariable::WindDirection,
                      LevelVariable::Altitude},
      listingHeader_(std::string("    Time ") + "    Pres " + "   T Dry " + "      RH " +
                     "   Speed " + "     Dir " + "     Alt " + "    Type   ")
{
    // Without a pressure series, logPres_ stays empty and the surface flags keep their initial
    // values, so the inversion step finds nothing.
    if (pres_) {
        logPres_.reserve(pres_->size());
        for (int i = 0; i < pres_->size(); ++i) {
            // A pressure that is zero or negative becomes minus infinity rather than a NaN, so the
            // point still keeps its place at its time.
            DataPoint p(pres_->y(i) > 0 ? std::log(pres_->y(i)) : -INFINITY, pres_->x(i));
            // The flags are copied so that flag tests on logPres_ agree with those on pres_.
            p.addFlags(pres_->flags(i));
            logPres_.append(p);
            // Only the first point with the surface flag sets surfacePointTime_, because once
            // hasSurfacePoint_ is true the test skips every later one.
            if (!hasSurfacePoint_ && pres_->testFlags(i, DataPoint::kSurfaceFlag)) {
                hasSurfacePoint_ = true;
                surfacePointTime_ = pres_->x(i);
            }
        }
    }
    // This call must stay last: the steps read logPres_ and the surface fields through LevelStep
    // references and copies.
    compute(reporter);
}

Levels::~Levels() = default;

// Series contents are copied into this object's own series objects, and only where both pointers
// are set and differ. A null pointer on either side leaves that series as it is, and levels_ is
// not assigned here.
Levels& Levels::operator=(const Levels& other)
{
    if (this == &other)
        return *this;
    auto assignSeries = [](DataSeries* to, const DataSeries* from) {
        if (to && from && to != from)
            *to = *from;
    };
    assignSeries(pres_, other.pres_);
    assignSeries(tdry_, other.tdry_);
    assignSeries(rh_, other.rh_);
    assignSeries(wspd_, other.wspd_);
    assignSeries(wdir_, other.wdir_);
    assignSeries(u_, other.u_);
    assignSeries(v_, other.v_);
    assignSeries(alt_, other.alt_);
    assignSeries(lat_, other.lat_);
    assignSeries(lon_, other.lon_);
    assignSeries(dz_, other.dz_);
    logPres_ = other.logPres_;
    ascending_ = other.ascending_;
    hasSurfacePoint_ = other.hasSurfacePoint_;
    surfacePointTime_ = other.surfacePointTime_;
    surfaceAltitude_ = other.surfaceAltitude_;
    surfaceAltitudePresent_ = other.surfaceAltitudePresent_;
    mandatory_ = other.mandatory_;
    ptuWindTimeDiff_ = other.ptuWindTimeDiff_;
    tropSmoothWL_ = other.tropSmoothWL_;
    tdryDelta_ = other.tdryDelta_;
    rhDelta_ = other.rhDelta_;
    wspdDelta_ = other.wspdDelta_;
    wspd850Delta_ = other.wspd850Delta_;
    wdirDelta_ = other.wdirDelta_;
    listingColumns_ = other.listingColumns_;
    listingHeader_ = other.listingHeader_;
    return *this;
}

bool Levels::surfaceAltitude(double& out) const
{
    if (!surfaceAltitudePresent_)
        return false;
    out = surfaceAltitude_;
    return true;
}

void Levels::compute(ProgressReporter* reporter)
{
    // Pairs each progress text with a member-function pointer, so the table alone fixes the run
    // order.
    struct Step {
        const char* name;
        void (Levels::*run)();
    };
    // Reordering this table changes which levels each step can see in levels_ when it runs.
    static const Step steps[] = {
        {"surfce thermodynamic", &Levels::surfaceThermodynamic},
        {"surface winds", &Levels::surfaceWinds},
        {"missing temperature", &Levels::missingTemperature},
        {"highest thermodynamic", &Levels::highestThermodynamic},
        {"110 mb thermodynamic", &Levels::thermodynamic110mb},
        {"inversions", &Levels::inversions},
        {"station base pressure", &Levels::stationBasePressure},
        {"110 mb wind", &Levels::wind110mb},
        {"highest wind", &Levels::highestWind},
        {"extrapolate mandatory altitude", &Levels::extrapolateMandatoryAltitude},
        {"GDL thermodynamic", &Levels::gdlThermodynamic},
        {"GDL winds", &Levels::gdlWinds},
        {"tropopause", &Levels::tropopause},
        {"missing RH", &Levels::missingRH},
        {"standard", &Levels::standard},
        {"maxwind", &Levels::maxWind},
        {"62626", &Levels::mean62626},
    };
    for (const Step& s : steps) {
        // Each step's name is reported before that step runs; a null reporter just skips the
        // reporting.
        if (reporter)
            reporter->progress(s.name);
        (this->*s.run)();
    }
    // Until this sort, levels_ is in the order the steps appended to it.
    sortLevels(levels_);
}

// ---------------------------------------------------------------------------
// The level steps, in compute order; each is a class of its own, named after
// the levels it finds, with its rule in its header.

void Levels::surfaceThermodynamic() { SurfaceThermodynamicLevel(*this).run(); }
void Levels::surfaceWinds() { SurfaceWindLevel(*this).run(); }
void Levels::surfaceWindsDescending() { SurfaceWindLevel(*this).descending(); }
void Levels::surfaceWindsAscending() { SurfaceWindLevel(*this).ascending(); }
void Levels::missingTemperature() { DataGapLevels(*this).temperature(); }
void Levels::highestThermodynamic()
{
    EdgeLevels(*this).thermodynamic(LevelKind::UppermostThermodynamic, false);
}
void Levels::thermodynamic110mb() { Level110To100mb(*this).thermodynamic(); }
void Levels::inversions() { InversionLevels(*this).run(); }
void Levels::stationBasePressure() { StationBasePressureLevel(*this).run(); }
void Levels::wind110mb() { Level110To100mb(*this).wind(); }
void Levels::highestWind() { EdgeLevels(*this).winds(LevelKind::UppermostWinds, false); }
void Levels::extrapolateMandatoryAltitude() { ExtrapolatedMandatoryLevels(*this).run(); }
void Levels::gdlThermodynamic() { SignificantThermodynamicLevels(*this).run(); }
void Levels::gdlWinds() { SignificantWindLevels(*this).run(); }
void Levels::tropopause() { TropopauseLevels(*this).run(); }
void Levels::missingRH() { DataGapLevels(*this).rh(); }
void Levels::standard() { StandardLevels(*this).run(); }
void Levels::maxWind() { MaximumWindLevel(*this).run(); }
void Levels::mean62626() { MeanWind62626Levels(*this).run(); }

// Operations of the steps that other steps use.

void Levels::lowermostThermodynamic()
{
    EdgeLevels(*this).thermodynamic(LevelKind::LowermostThermodynamic, true);
}
void Levels::lowermostWinds() { EdgeLevels(*this).winds(LevelKind::LowermostWinds, true); }
void Levels::missingLayers(const DataSeries* series, int variable, int topKind, int bottomKind)
{
    DataGapLevels(*this).missingLayers(series, variable, topKind, bottomKind);
}
bool Levels::find110mbPoint(const DataSeries* series, double& time, double& pressure,
                            double& value)
{
    // A temporary step object is built only to reach its search, so other steps can call it
    // through Levels.
    return Level110To100mb(*this).find110mbPoint(series, time, pressure, value);
}
void Levels::gdlPass(const DataSeries* series, int kind, int variable, double threshold,
                     int mode, const DataSeries* second, int secondVariable)
{
    SignificantLevelSplit(*this).pass(series, kind, variable, threshold, mode, second,
                                      secondVariable);
}
void Levels::wind850Level() { SignificantWindLevels(*this).wind850Level(); }

// ---------------------------------------------------------------------------
// Selection and ordering

std::vector<Level> Levels::select(const std::vector<int>& kinds, double pMin, double pMax,
                                  bool includeFlagged) const
{
    // Keeps a level when its kind is listed and it has a pressure p with pMin <= p < pMax; flagged
    // levels are kept only with includeFlagged. A NaN pressure fails the range test. With pMin 100
    // and pMax 300, a 100 hPa level is kept and a 300 hPa level is not. Results are copies, in
    // list order.
    std::vector<Level> out;
    for (const Level& l : levels_) {
        if (std::find(kinds.begin(), kinds.end(), l.kind()) == kinds.end())
            continue;
        double p;
        if (!l.value(LevelVariable::Pressure, p) || !(p >= pMin && p < pMax))
            continue;
        if (l.isFlagged() && !includeFlagged)
            continue;
        out.push_back(l);
    }
    return out;
}

std::vector<Level> Levels::selectKind(int kind, double pMin, double pMax,
                                      bool includeFlagged) const
{
    return select(std::vector<int>{kind}, pMin, pMax, includeFlagged);
}

std::vector<Level> Levels::byPressure() const
{
    // Only levels with a pressure are copied; sortLevels then orders them by pressure, smaller
    // first, with time breaking ties.
    std::vector<Level> out;
    for (const Level& l : levels_)
        if (has(l, LevelVariable::Pressure))
            out.push_back(l);
    sortLevels(out);
    return out;
}

void Levels::sortLevels(std::vector<Level>& levels)
{
    // Level::operator< compares levels with a pressure by pressure and all
    // others by time; a pressure-only level and a time-only level compare
    // equal although they order differently against a third level, so the
    // operator is no strict weak ordering and std::sort on it is undefined.
    // Here the same order is built in three consistent stages.
    std::vector<Level> withP, timeOnly, neither;
    // Moving out leaves the input's elements moved-from until levels is replaced at the end.
    for (Level& l : levels) {
        if (has(l, LevelVariable::Pressure))
            withP.push_back(std::move(l));
        else if (has(l, LevelVariable::Time))
            timeOnly.push_back(std::move(l));
        else
            neither.push_back(std::move(l));
    }
    // Every level in withP has a pressure, so pa and pb are always set before they are compared.
    std::stable_sort(withP.begin(), withP.end(), [](const Level& a, const Level& b) {
        double pa, pb, ta = 0, tb = 0;
        a.value(LevelVariable::Pressure, pa);
        b.value(LevelVariable::Pressure, pb);
        if (pa != pb)
            return pa < pb;
        bool ha = timeOf(a, ta), hb = timeOf(b, tb);
        if (ha != hb)
            return ha;              // untimed last among equal pressures
        return ha && ta < tb;
    });
    // Every level in timeOnly has a time, so ta and tb are set; stable_sort keeps list order among
    // equal times.
    std::stable_sort(timeOnly.begin(), timeOnly.end(), [](const Level& a, const Level& b) {
        double ta, tb;
        timeOf(a, ta);
        timeOf(b, tb);
        return ta < tb;
    });
    // Each time-only level goes before the first pressure level with a later
    // time. Taken in ascending time, that position never moves backwards.
    std::vector<Level> out;
    out.reserve(levels.size());
    size_t k = 0;
    // For example, pressure levels with times 10, 20 and 30 and a time-only level at 25 give the
    // order 10, 20, 25, 30. A pressure level without a time never stops the inner loop, so it
    // always goes before the next time-only level.
    for (Level& l : timeOnly) {
        double t;
        timeOf(l, t);
        while (k < withP.size()) {
            double tk;
            if (timeOf(withP[k], tk) && t < tk)
                break;
            out.push_back(std::move(withP[k++]));
        }
        out.push_back(std::move(l));
    }
    // Pressure levels later than every time-only level follow here, still in pressure order.
    while (k < withP.size())
        out.push_back(std::move(withP[k++]));
    // Levels with neither a pressure nor a time go last, in their original order.
    for (Level& l : neither)
        out.push_back(std::move(l));
    levels = std::move(out);
}

// Overwrites the variable on every level of the given kind that has a time at which the series has
// a value within the gap limit. Other levels keep whatever they had.
void Levels::fillVariable(int kind, const DataSeries* series, int variable)
{
    if (!series)
        return;
    for (Level& l : levels_) {
        double t, y;
        if (l.kind() == kind && timeOf(l, t) && series->yAt(t, kGap, y))
            l.setValue(variable, y);
    }
}

// Gives one point per level that has both variables, in list order, so points and labels stay
// index-aligned. The pressure is added to the label only when it lies strictly between 0 and 2000,
// for example "Tropopause at 215.3 mb".
void Levels::annotations(int xVariable, int yVariable, std::vector<DataPoint>& points,
                         std::vector<std::string>& labels) const
{
    points.clear();
    labels.clear();
    for (const Level& l : levels_) {
        double x, y, p;
        if (!l.value(xVariable, x) || !l.value(yVariable, y))
            continue;
        points.push_back(DataPoint(y, x));
        std::string label = l.kindName();
        if (l.value(LevelVariable::Pressure, p) && p > 0 && p < 2000) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " at %.1f mb", p);
            label += buf;
        }
        labels.push_back(label);
    }
}

// An index out of range gives an empty string. Each column is 9 characters wide: an 850 hPa
// pressure prints as "   850.0 ", and an absent value, or one of magnitude 1e12 or more, prints as
// 9 blanks. The kind text ends the row.
std::string Levels::printRow(int i) const
{
    if (i < 0 || i >= size())
        return std::string();
    std::string row;
    for (int var : listingColumns_) {
        double v;
        if (levels_[i].value(var, v) && std::fabs(v) < 1e12) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%8.1f ", v);
            row += buf;
        } else {
            row += "         ";
        }
    }
    return row + levels_[i].kindName();
}

// The list is allocated with new and handed to the caller. A page with the title, the header and a
// blank line starts at rows 0, 50, 100 and so on, so 120 levels give pages of 50, 50 and 20 rows,
// and no levels give an empty list.
PrintPageList* Levels::printPages() const
{
    PrintPageList* list = new PrintPageList;
    PrintPage* page = nullptr;
    for (int i = 0; i < size(); ++i) {
        if (i % 50 == 0) {
            page = list->append(new PrintPage);
            page->setTitle("Levels");
            page->lines.push_back(listingHeader_);
            page->lines.push_back(" ");
        }
        page->lines.push_back(printRow(i));
    }
    return list;
}

// ---------------------------------------------------------------------------
// Search and extrapolation operations shared by the steps

bool Levels::at(const DataSeries* s, double t, double& out)
{
    // A null series gives false, and out is left untouched.
    return s && s->yAt(t, kGap, out);
}

// Walks the series from one end until it reaches a point whose time has a pressure within the gap
// limit. The walk starts from the last point when exactly one of ascending_ and otherEnd is true.
// For example, an ascent with otherEnd false walks backwards from the last point. The value
// returned is the series' own sample at that index.
bool Levels::edgePoint(const DataSeries* series, double& time, double& pressure, double& value,
                       bool otherEnd) const
{
    if (!series || series->empty())
        return false;
    bool backwards = ascending_ != otherEnd;
    int n = series->size();
    for (int k = 0; k < n; ++k) {
        int i = backwards ? n - 1 - k : k;
        double p;
        if (pressureAt(series->x(i), p)) {
            time = series->x(i);
            pressure = p;
            value = series->y(i);
            return true;
        }
    }
    return false;
}

bool Levels::edgePointPair(const DataSeries* a, const DataSeries* b, double& time,
                           double& pressure, double& aValue, double& bValue,
                           bool otherEnd) const
{
    if (!a || !b || a->empty() || b->empty())
        return false;
    bool backwards = ascending_ != otherEnd;
    int n = a->size();
    for (int k = 0; k < n; ++k) {
        int i = backwards ? n - 1 - k : k;
        double p, bv;
        // Both the pressure and series b must have a value at a's time; a gives its own sample,
        // while b is read through yAt.
        if (pressureAt(a->x(i), p) && b->yAt(a->x(i), kGap, bv)) {
            time = a->x(i);
            pressure = p;
            aValue = a->y(i);
            bValue = bv;
            return true;
        }
    }
    return false;
}

bool Levels::extrapolationStep(double p1, double t1, double p2, double& t2) const
{
    // A temporary TemperatureExtrapolation over the pressure and temperature series does the work.
    return TemperatureExtrapolation(pres_, tdry_).step(p1, t1, p2, t2);
}

bool Levels::extrapolateSurfacePressure(double& pressure) const
{
    // Without a surface altitude this returns false and the extrapolation is never built.
    return surfaceAltitudePresent_ &&
           SurfacePressureExtrapolation(pres_, tdry_, rh_, alt_)
               .pressureAt(surfaceAltitude_, pressure);
}
