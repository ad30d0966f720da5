#include "levels/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "data/ProgressReporter.h"
#include "levels/TropopauseFinder.h"
#include "qc/PhysicalConstants.h"
#include "report/PrintPageList.h"

namespace {

// Gap limit of every look-up of a series at a time (s).
const double kGap = kSeriesGapLimit;
// One knot in m/s (the system's conversion factor 1 / 1.94).
const double kKnot = 1.0 / kKnotsPerMetrePerSecond;
// 10 knots in m/s: below it a wind direction is not judged.
const double kCalm = 10.0 / kKnotsPerMetrePerSecond;
// 60.5 knots in m/s: the least wind speed of a maximum-wind level.
const double kMaxWindSpeed = 60.5 / kKnotsPerMetrePerSecond;
// RH (%) taken for the hypsometric steps below the sounding's last point
// where it has none there: the QC's guess for the surface.
const double kSurfaceRH = PhysicalConstants::surfaceHumidity;
// Pressure interval (hPa) below which extrapolationStep does not
// extrapolate: the mirrored temperature difference over so short an
// interval is noise, and dividing by it makes the result explode.
const double kMinExtrapolationInterval = 0.01;

const double kMandatory[21] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                               70,   50,  30,  20,  10,  7,   5,   3,   2,   1};

bool has(const Level& l, int var) { return l.hasValue(var); }

// Level time, or false when absent.
bool timeOf(const Level& l, double& t) { return l.value(LevelVariable::Time, t); }

// First index of s with x > t (binary search while sorted, scan otherwise).
int firstAfter(const DataSeries& s, double t)
{
    if (s.isSorted())
        return s.upperBound(t);
    for (int i = 0; i < s.size(); ++i)
        if (s.x(i) > t)
            return i;
    return s.size();
}

// First index of s with x >= t.
int firstAtOrAfter(const DataSeries& s, double t)
{
    if (s.isSorted())
        return s.lowerBound(t);
    for (int i = 0; i < s.size(); ++i)
        if (s.x(i) >= t)
            return i;
    return s.size();
}

bool xAtOf(const DataSeries* s, double y, double& out)
{
    return s && s->xAt(y, out);
}

// Direction (deg) of the wind (u, v).
double directionOf(double u, double v)
{
    double spd, dir;
    windSpeedDirection(u, v, spd, dir);
    return dir;
}

// A wind (u, v in m/s) that the message codes as calm: below half a knot
// (kKnotsPerMetrePerSecond, as WMOSection::codeWindSpeed converts), which
// has no direction.
bool calmWind(double u, double v)
{
    return std::hypot(u, v) * kKnotsPerMetrePerSecond < 0.5;
}

// Smallest angle (deg, 0..180) between two directions.
double angleBetween(double a, double b)
{
    double d = std::fabs(std::fmod(a - b, 360.0));
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

} // namespace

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
    if (pres_) {
        logPres_.reserve(pres_->size());
        for (int i = 0; i < pres_->size(); ++i) {
            DataPoint p(pres_->y(i) > 0 ? std::log(pres_->y(i)) : -INFINITY, pres_->x(i));
            p.addFlags(pres_->flags(i));
            logPres_.append(p);
            if (!hasSurfacePoint_ && pres_->testFlags(i, DataPoint::kSurfaceFlag)) {
                hasSurfacePoint_ = true;
                surfacePointTime_ = pres_->x(i);
            }
        }
    }
    compute(reporter);
}

Levels::~Levels() = default;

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
    struct Step {
        const char* name;
        void (Levels::*run)();
    };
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
        if (reporter)
            reporter->progress(s.name);
        (this->*s.run)();
    }
    sortLevels(levels_);
}

// ---------------------------------------------------------------------------
// Selection and ordering

std::vector<Level> Levels::select(const std::vector<int>& kinds, double pMin, double pMax,
                                  bool includeFlagged) const
{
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
    for (Level& l : levels) {
        if (has(l, LevelVariable::Pressure))
            withP.push_back(std::move(l));
        else if (has(l, LevelVariable::Time))
            timeOnly.push_back(std::move(l));
        else
            neither.push_back(std::move(l));
    }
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
    while (k < withP.size())
        out.push_back(std::move(withP[k++]));
    for (Level& l : neither)
        out.push_back(std::move(l));
    levels = std::move(out);
}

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
// Shared helpers

bool Levels::at(const DataSeries* s, double t, double& out)
{
    return s && s->yAt(t, kGap, out);
}

bool Levels::pressureKnownAt(double t) const
{
    double p;
    return at(pres_, t, p);
}

void Levels::addWind(Level& level, double u, double v) const
{
    double spd, dir;
    windSpeedDirection(u, v, spd, dir);
    level.setValue(LevelVariable::U, u);
    level.setValue(LevelVariable::V, v);
    level.setValue(LevelVariable::WindSpeed, spd);
    level.setValue(LevelVariable::WindDirection, dir);
}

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
    if (std::fabs(p2 - p1) < kMinExtrapolationInterval) {
        t2 = t1;
        return true;
    }
    double tm, tempM;
    if (!xAtOf(pres_, p1 - (p2 - p1), tm) || !at(tdry_, tm, tempM))
        return false;
    t2 = t1 + (t1 - tempM) / (p2 - p1);
    return std::isfinite(t2);
}

bool Levels::extrapolateSurfacePressure(double& pressure) const
{
    if (!surfaceAltitudePresent_ || count(pres_) <= 1)
        return false;
    int last = pres_->lastIndex();
    double t = pres_->x(last), p = pres_->y(last);
    double rh, temp, z;
    if (!at(rh_, t, rh))
        rh = kSurfaceRH;
    if (!at(tdry_, t, temp) || !at(alt_, t, z) || z < surfaceAltitude_)
        return false;
    // Hypsometric equation, isothermal first guess, then with the
    // temperature extrapolated down to that pressure.
    double p1 = pressureAtHeight(p, temp, temp, rh, rh, z, surfaceAltitude_);
    if (p1 == kMissingValue)
        return false;
    double t2;
    if (!extrapolationStep(p, temp, p1, t2))
        return false;
    double ps = pressureAtHeight(p, temp, t2, rh, rh, z, surfaceAltitude_);
    if (ps == kMissingValue || !std::isfinite(ps))
        return false;
    pressure = ps;
    return true;
}

// ---------------------------------------------------------------------------
// Surface and lowermost levels

void Levels::surfaceThermodynamic()
{
    Level sfc(LevelKind::SurfaceThermodynamic);
    if (hasSurfacePoint_) {
        double ts = surfacePointTime_;
        sfc.setValue(LevelVariable::Time, ts);
        double p, t, rh, z, la, lo;
        bool hasP = pressureAt(ts, p), hasT = false, hasRH = false;
        if (hasP) {
            sfc.setValue(LevelVariable::Pressure, p);
            if ((hasT = at(tdry_, ts, t)))
                sfc.setValue(LevelVariable::Temperature, t);
            if ((hasRH = at(rh_, ts, rh)))
                sfc.setValue(LevelVariable::RH, rh);
            if (at(alt_, ts, z))
                sfc.setValue(LevelVariable::Altitude, z);
            if (at(lat_, ts, la) && at(lon_, ts, lo)) {
                sfc.setValue(LevelVariable::Latitude, la);
                sfc.setValue(LevelVariable::Longitude, lo);
            } else if (count(lat_) > 1 && count(lon_) > 1 &&
                       ts < lat_->x(lat_->lastIndex()) + 107.0 &&
                       ts < lon_->x(lon_->lastIndex()) + 107.0) {
                sfc.setValue(LevelVariable::Latitude, lat_->y(lat_->lastIndex()));
                sfc.setValue(LevelVariable::Longitude, lon_->y(lon_->lastIndex()));
            }
        }
        levels_.push_back(sfc);
        if (!hasP || !hasT || !hasRH)
            lowermostThermodynamic();
        return;
    }
    if (count(pres_) > 0)
        sfc.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
    levels_.push_back(sfc);
    lowermostThermodynamic();
    double ps;
    if (!ascending_ && count(pres_) > 0 && extrapolateSurfacePressure(ps)) {
        Level ex(LevelKind::ExtrapolatedSfcPressure);
        ex.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
        ex.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(ex);
    }
}

void Levels::edgeThermodynamic(int kind, bool otherEnd)
{
    double t, p, temp, rh;
    if (edgePoint(tdry_, t, p, temp, otherEnd)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        l.setValue(LevelVariable::Temperature, temp);
        bool hasRH = at(rh_, t, rh);
        if (hasRH)
            l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
        if (hasRH)
            return;
    }
    if (edgePointPair(rh_, tdry_, t, p, rh, temp, otherEnd)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        l.setValue(LevelVariable::Temperature, temp);
        l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
    }
}

void Levels::lowermostThermodynamic()
{
    edgeThermodynamic(LevelKind::LowermostThermodynamic, true);
}

void Levels::edgeWinds(int kind, bool otherEnd)
{
    if (count(u_) == 1 && u_->testFlags(0, DataPoint::kLaunchFlag))
        return;
    double t, p, u, v;
    if (edgePoint(u_, t, p, u, otherEnd) && at(v_, t, v)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        addWind(l, u, v);
        levels_.push_back(l);
    }
}

void Levels::lowermostWinds()
{
    edgeWinds(LevelKind::LowermostWinds, true);
}

void Levels::surfaceWinds()
{
    if (ascending_)
        surfaceWindsAscending();
    else
        surfaceWindsDescending();
}

void Levels::surfaceWindsDescending()
{
    double z = surfaceAltitudePresent_ ? surfaceAltitude_ + 10.0 : 10.0;
    // The ground the 10 m target refers to: the surface altitude, or 0 when
    // it is unknown.
    double ground = surfaceAltitudePresent_ ? surfaceAltitude_ : 0.0;

    double ps = 0, ts = 0;
    bool hasPs = false;
    std::vector<Level> sfc = selectKind(LevelKind::SurfaceThermodynamic, 1, 2000, true);
    if (!sfc.empty() && sfc.front().value(LevelVariable::Pressure, ps)) {
        hasPs = timeOf(sfc.front(), ts);
        if (!hasPs)
            ps = 0;
    }

    double o = 0.0;          // height offset of the wind lag (m)
    bool haveO = false;
    auto offsetAt = [&](double t) {
        double w;
        o = at(dz_, t, w) ? w * ptuWindTimeDiff_ : 0.0;
        haveO = true;
    };
    bool found = false;
    double tw = 0, u = 0, v = 0;
    auto lookUp = [&](double height) {
        double t;
        if (xAtOf(alt_, height, t) && at(u_, t, u) && at(v_, t, v)) {
            tw = t;
            found = true;
        }
    };

    double t1;
    if (xAtOf(alt_, ground, t1)) {
        offsetAt(t1);
        lookUp(z - o);
    }
    double t2;
    if (xAtOf(alt_, z + 2.0, t2)) {
        offsetAt(t2);
        if (!found) {
            z += 2.0;
            lookUp(z - o);
        }
    }

    if (hasSurfacePoint_ && found) {
        Level w(LevelKind::SurfaceWinds);
        w.setValue(LevelVariable::Time, tw);
        w.setValue(LevelVariable::Altitude, z);
        addWind(w, u, v);
        if (hasPs)
            w.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(w);
        if (z != surfaceAltitude_ + 10.0 && z != surfaceAltitude_ + 12.0) {
            Level lw(LevelKind::LastWindAltitude62626);
            lw.setValue(LevelVariable::Time, tw);
            lw.setValue(LevelVariable::Altitude, z);
            if (hasPs)
                lw.setValue(LevelVariable::Pressure, ps);
            levels_.push_back(lw);
        }
        return;
    }

    Level w(LevelKind::SurfaceWinds);
    if (hasPs) {
        w.setValue(LevelVariable::Time, ts);
        w.setValue(LevelVariable::Pressure, ps);
    } else if (count(pres_) > 0) {
        w.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
    }
    levels_.push_back(w);
    lowermostWinds();
    std::vector<Level> low = selectKind(LevelKind::LowermostWinds, 0, 2000, true);
    double t4, a4;
    if (!low.empty() && timeOf(low.front(), t4) && at(alt_, t4, a4)) {
        Level lw(LevelKind::LastWindAltitude62626);
        lw.setValue(LevelVariable::Time, t4);
        lw.setValue(LevelVariable::Altitude, a4 + (haveO ? o : 0.0));
        double p4;
        if (low.front().value(LevelVariable::Pressure, p4))
            lw.setValue(LevelVariable::Pressure, p4);
        levels_.push_back(lw);
    }
}

void Levels::surfaceWindsAscending()
{
    Level w(LevelKind::SurfaceWinds);
    if (count(u_) > 0 && count(v_) > 0 && count(pres_) > 0 &&
        u_->testFlags(0, DataPoint::kSurfaceFlag) && pres_->testFlags(0, DataPoint::kSurfaceFlag) &&
        count(alt_) > 0) {
        w.setValue(LevelVariable::Time, pres_->x(0));
        w.setValue(LevelVariable::Pressure, pres_->y(0));
        w.setValue(LevelVariable::Altitude, alt_->y(0));
        addWind(w, u_->y(0), v_->y(0));
        levels_.push_back(w);
        return;
    }
    if (count(pres_) > 0) {
        w.setValue(LevelVariable::Time, pres_->x(0));
        w.setValue(LevelVariable::Pressure, pres_->y(0));
    }
    levels_.push_back(w);
    lowermostWinds();
}

// ---------------------------------------------------------------------------
// Data-gap, uppermost, 110 hPa, inversion and station levels

void Levels::missingLayers(const DataSeries* series, int variable, int topKind, int bottomKind)
{
    if (count(series) < 2)
        return;
    for (int i = 1; i < series->size(); ++i) {
        double ta = series->x(i - 1), tb = series->x(i);
        if (!(tb - ta > kGap))
            continue;
        double pa, pb;
        if (!pressureAt(ta, pa) || !pressureAt(tb, pb))
            continue;
        // Each bound gets the pressure at its own time: the earlier point is
        // the top of the gap of a dropsonde and the bottom of an upsonde's.
        Level first(ascending_ ? bottomKind : topKind);
        first.setValue(LevelVariable::Time, ta);
        first.setValue(LevelVariable::Pressure, pa);
        first.setValue(variable, series->y(i - 1));
        Level second(ascending_ ? topKind : bottomKind);
        second.setValue(LevelVariable::Time, tb);
        second.setValue(LevelVariable::Pressure, pb);
        second.setValue(variable, series->y(i));
        levels_.push_back(first);
        levels_.push_back(second);
    }
}

void Levels::missingTemperature()
{
    missingLayers(tdry_, LevelVariable::Temperature, LevelKind::MissingTemperatureTop,
                  LevelKind::MissingTemperatureBottom);
    for (Level& l : levels_) {
        double t, rh;
        if ((l.kind() == LevelKind::MissingTemperatureTop ||
             l.kind() == LevelKind::MissingTemperatureBottom) &&
            timeOf(l, t) && at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
    }
}

void Levels::missingRH()
{
    missingLayers(rh_, LevelVariable::RH, LevelKind::MissingRHTop, LevelKind::MissingRHBottom);
    for (Level& l : levels_) {
        double t, temp;
        if ((l.kind() == LevelKind::MissingRHTop || l.kind() == LevelKind::MissingRHBottom) &&
            timeOf(l, t) && at(tdry_, t, temp))
            l.setValue(LevelVariable::Temperature, temp);
    }
}

void Levels::highestThermodynamic()
{
    edgeThermodynamic(LevelKind::UppermostThermodynamic, false);
}

void Levels::highestWind()
{
    edgeWinds(LevelKind::UppermostWinds, false);
}

bool Levels::find110mbPoint(const DataSeries* series, double& time, double& pressure,
                            double& value) const
{
    double tc;
    if (count(series) == 0 || !xAtOf(pres_, 110.0, tc))
        return false;
    int after = firstAfter(*series, tc);     // first point later than tc
    if (after == 0 || after >= series->size())
        return false;                        // no point on one side of tc
    int i = ascending_ ? after : after - 1;
    double p;
    if (!pressureAt(series->x(i), p) || p < 100.0 || p > 110.0)
        return false;
    time = series->x(i);
    pressure = p;
    value = series->y(i);
    return true;
}

void Levels::thermodynamic110mb()
{
    double t, p, temp, rh;
    if (!find110mbPoint(tdry_, t, p, temp))
        return;
    Level l(LevelKind::Temperature110mb);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, p);
    l.setValue(LevelVariable::Temperature, temp);
    if (at(rh_, t, rh))
        l.setValue(LevelVariable::RH, rh);
    levels_.push_back(l);
}

void Levels::wind110mb()
{
    double t, p, u, v;
    if (count(u_) == 0 || !find110mbPoint(u_, t, p, u) || !at(v_, t, v))
        return;
    Level l(LevelKind::Winds110mb);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, p);
    addWind(l, u, v);
    levels_.push_back(l);
}

void Levels::inversions()
{
    if (!tdry_)
        return;
    DataSeries lnp, temp;
    logPres_.commonPoints(*tdry_, lnp, temp);
    if (lnp.empty() || temp.empty())
        return;

    // Only the part of the profile at 300 hPa or more is searched.
    int last = lnp.lastIndex();
    double pl = std::exp(ascending_ ? lnp.y(0) : lnp.y(last));
    double pu = std::exp(ascending_ ? lnp.y(last) : lnp.y(0));
    if (pl < 300.0)
        return;
    if (pu < 300.0) {
        double tc;
        if (lnp.xAt(std::log(300.0), tc)) {
            if (ascending_) {
                lnp.removeAfter(tc);
                temp.removeAfter(tc);
            } else {
                lnp.removeBefore(tc);
                temp.removeBefore(tc);
            }
        }
    }

    int n = std::min(lnp.size(), temp.size());
    auto inverted = [&](int i, bool& flat) {
        double dT = temp.y(i + 1) - temp.y(i);
        double dL = lnp.y(i + 1) - lnp.y(i);
        flat = !(std::fabs(dL) > 1e-10);
        return !flat && dT / dL <= 0;       // temperature not falling with height
    };
    auto addLevel = [&](int kind, int i) {
        Level l(kind);
        double t = lnp.x(i), rh;
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, std::exp(lnp.y(i)));
        l.setValue(LevelVariable::Temperature, temp.y(i));
        if (at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
    };

    int i = 0;
    while (i + 1 < n) {
        bool flat;
        if (!inverted(i, flat)) {
            ++i;
            continue;
        }
        // The inversion runs on while the next layer is inverted too.
        int j = i + 1;
        while (j + 1 < n - 1 && inverted(j, flat))
            ++j;
        double pStart = std::exp(lnp.y(i)), pEnd = std::exp(lnp.y(j));
        // Temperature just beyond the end (the end itself at the top of the
        // data, where there is nothing beyond).
        double tBeyond = j + 1 < n ? temp.y(j + 1) : temp.y(j);
        // Deep enough (either direction of the walk) or strong enough.
        if (std::fabs(pEnd - pStart) > 20.0 || std::fabs(temp.y(i) - tBeyond) > 2.5) {
            addLevel(ascending_ ? LevelKind::InversionBottom : LevelKind::InversionTop, i);
            addLevel(ascending_ ? LevelKind::InversionTop : LevelKind::InversionBottom, j);
        }
        i = j + 1;
    }
}

void Levels::stationBasePressure()
{
    if (!surfaceAltitudePresent_)
        return;
    double base;
    if (surfaceAltitude_ < 1000.0)
        base = 850.0;
    else if (surfaceAltitude_ <= 1400.0)
        base = 800.0;
    else if (surfaceAltitude_ <= 2000.0)
        base = 750.0;
    else
        return;
    double t, temp, rh;
    if (!xAtOf(pres_, base, t))
        return;
    Level l(LevelKind::StationBasePressure);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, base);
    // Across a pressure gap the time is a guess: no values at it.
    const bool measured = pressureKnownAt(t);
    if (measured && at(tdry_, t, temp))
        l.setValue(LevelVariable::Temperature, temp);
    if (measured && at(rh_, t, rh))
        l.setValue(LevelVariable::RH, rh);
    levels_.push_back(l);
}

void Levels::extrapolatedMandatoryLevel(int index, double t, double p)
{
    double pm = mandatory_[index];
    double temp, z, rh, tm;
    if (!at(tdry_, t, temp) || !at(alt_, t, z))
        return;
    if (!at(rh_, t, rh))
        rh = kSurfaceRH;
    if (!extrapolationStep(p, temp, pm, tm))
        return;
    // Hypsometric equation over the extrapolated layer.
    double dz = layerThickness(p, pm, temp, tm, rh, rh);
    if (dz == kMissingValue)
        return;
    Level l(LevelKind::ExtrapolatedAltitude);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, pm);
    l.setValue(LevelVariable::Altitude, z + dz);
    levels_.push_back(l);
}

void Levels::extrapolateMandatoryAltitude()
{
    if (count(pres_) == 0)
        return;
    int top = ascending_ ? pres_->lastIndex() : 0;
    double t = pres_->x(top), p = pres_->y(top);
    for (int k = 0; k < (int)mandatory_.size(); ++k) {
        double d = mandatory_[k] - p;
        if (d >= -25.0 && d <= -0.01) {
            // A surface within the pressure code's 0.1 hPa of the top is
            // reached there (a standard level), not extrapolated.
            if (roundHalfUp(p * 10.0) != roundHalfUp(mandatory_[k] * 10.0))
                extrapolatedMandatoryLevel(k, t, p);
            break;
        }
    }
    if (ascending_ || hasSurfacePoint_)
        return;
    int last = pres_->lastIndex();
    t = pres_->x(last);
    p = pres_->y(last);
    for (int k = 0; k < (int)mandatory_.size(); ++k) {
        double d = mandatory_[k] - p;
        if (d > 1.0 && d <= 25.0) {
            extrapolatedMandatoryLevel(k, t, p);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Significant (GDL) levels

void Levels::gdlPass(const DataSeries* series, int kind, int variable, double threshold,
                     int mode, const DataSeries* second, int secondVariable)
{
    // The second series and variable take part in the wind direction mode
    // only.
    if (mode != 1) {
        second = nullptr;
        secondVariable = -1;
    }
    if (count(series) == 0 || (mode == 1 && count(second) == 0))
        return;
    const std::vector<Level> anchors = gdlAnchors(variable, secondVariable);
    if (anchors.size() < 2)
        return;
    const GdlPoints pts = gdlPoints(series, second);
    gdlSplitLayers(pts, anchors, kind, variable, threshold, secondVariable);
}

std::vector<Level> Levels::gdlAnchors(int variable, int secondVariable) const
{
    std::vector<Level> list = byPressure();
    if (ascending_)
        std::reverse(list.begin(), list.end());
    std::vector<Level> anchors;
    for (Level& l : list) {
        if (!has(l, variable) || !has(l, LevelVariable::Time))
            continue;
        if (secondVariable >= 0 && !has(l, secondVariable))
            continue;
        anchors.push_back(std::move(l));
    }
    return anchors;
}

Levels::GdlPoints Levels::gdlPoints(const DataSeries* series, const DataSeries* second) const
{
    GdlPoints pts;
    pts.series = series;
    pts.second = second;
    const DataSeries& s = *series;
    const int n = s.size();
    // The pressure at every point, once per pass (NaN where there is none).
    pts.pres.resize(n);
    for (int i = 0; i < n; ++i) {
        double p;
        pts.pres[i] = pressureAt(s.x(i), p) ? p : NAN;
    }
    // Wind direction mode: direction and speed of every point.
    if (second) {
        pts.dirs.resize(n);
        pts.spds.resize(n);
        for (int i = 0; i < n; ++i) {
            double sv = i < second->size() ? second->y(i) : NAN;
            windSpeedDirection(s.y(i), sv, pts.spds[i], pts.dirs[i]);
        }
    }
    return pts;
}

bool Levels::GdlPoints::usable(int i, const GdlRange& r) const
{
    return i >= r.first && i <= r.last && !std::isnan(pres[i]) && std::isfinite(series->y(i)) &&
           (!second || (i < second->size() && std::isfinite(second->y(i))));
}

int Levels::gdlFarthest(const GdlPoints& pts, const GdlRange& r, double& best)
{
    const DataSeries& s = *pts.series;
    double dirA = 0, uA = 0, vA = 0, uB = 0, vB = 0;
    bool noReference = false;
    if (pts.second) {
        // Unit vectors of the two reference directions. A calm level
        // (coded 00000) has no direction: between it and the other
        // level the wind interpolated as a vector keeps the other
        // one's direction, so that one is the reference throughout;
        // between two calm levels there is none, and every wind of
        // 10 knots or more departs from it.
        const bool calmA = calmWind(r.a, r.a2), calmB = calmWind(r.b, r.b2);
        noReference = calmA && calmB;
        windComponents(1.0, directionOf(calmA ? r.b : r.a, calmA ? r.b2 : r.a2), uA, vA);
        windComponents(1.0, directionOf(calmB ? r.a : r.b, calmB ? r.a2 : r.b2), uB, vB);
        dirA = directionOf(uA, vA);
    }
    best = 0.0;
    int bestI = -1;
    for (int i = r.first; i <= r.last; ++i) {
        double p = pts.pres[i];
        if (std::isnan(p))
            continue;
        double dev;
        if (!pts.second) {
            // Linear interpolation in pressure; two references at one
            // pressure give the value of the first.
            double ref = r.pB == r.pA ? r.a : r.a + (p - r.pA) * (r.b - r.a) / (r.pB - r.pA);
            dev = std::fabs(s.y(i) - ref);
        } else {
            if (!(pts.spds[i] >= kCalm)) {
                dev = 0.0;
            } else if (noReference) {
                dev = 180.0;
            } else {
                double refDir = dirA;
                if (r.pB != r.pA) {
                    double f = (p - r.pA) / (r.pB - r.pA);
                    refDir = directionOf(uA + f * (uB - uA), vA + f * (vB - vA));
                }
                dev = angleBetween(pts.dirs[i], refDir);
            }
        }
        if (dev > best) {
            best = dev;
            bestI = i;
        }
    }
    return bestI;
}

void Levels::gdlSplitLayers(const GdlPoints& pts, const std::vector<Level>& anchors, int kind,
                            int variable, double threshold, int secondVariable)
{
    const DataSeries& s = *pts.series;
    const DataSeries* second = pts.second;
    const std::vector<double>& pres = pts.pres;
    const int n = s.size();
    std::vector<GdlRange> stack;

    // The farthest point of a range is often at one of its ends (a profile
    // in which nearly every point becomes a level), which makes the split
    // O(n k) for k levels. The points examined are counted; beyond a budget
    // that real soundings (depth in the tens) never reach, ranges are halved
    // instead, which bounds the pass to O(n log n).
    long long work = 0;
    int log2n = 1;
    while ((1LL << log2n) < n)
        ++log2n;
    const long long budget = static_cast<long long>(n) * (64 + 2 * log2n);

    auto split = [&](const GdlRange& r) {
        if (r.last - r.first < 1)
            return;           // a single point is never examined
        double best = 0.0;
        int bestI = gdlFarthest(pts, r, best);
        work += r.last - r.first + 1;
        if (bestI < 0 || !(best > threshold))
            return;
        if (work > budget) {
            // Past the budget the range is halved at its middle point (the
            // nearest one with a pressure and a value) instead of at the
            // farthest one: the depth stays log n, and the split still ends
            // only where every point lies within the threshold.
            const int mid = r.first + (r.last - r.first) / 2;
            for (int d = 0; mid - d >= r.first || mid + d <= r.last; ++d) {
                if (pts.usable(mid - d, r)) {
                    bestI = mid - d;
                    break;
                }
                if (pts.usable(mid + d, r)) {
                    bestI = mid + d;
                    break;
                }
            }
        }
        Level l(kind);
        l.setValue(LevelVariable::Time, s.x(bestI));
        l.setValue(LevelVariable::Pressure, pres[bestI]);
        l.setValue(variable, s.y(bestI));
        double y2 = 0;
        if (second) {
            y2 = bestI < second->size() ? second->y(bestI) : NAN;
            l.setValue(secondVariable, y2);
        }
        levels_.push_back(l);
        // The right part first, so that the left part is split next: the
        // levels come out in the order of a depth-first recursion.
        stack.push_back(GdlRange{pres[bestI], s.y(bestI), y2, r.pB, r.b, r.b2, bestI + 1, r.last});
        stack.push_back(GdlRange{r.pA, r.a, r.a2, pres[bestI], s.y(bestI), y2, r.first, bestI - 1});
    };

    int j = 0;
    for (size_t k = 0; k + 1 < anchors.size(); ++k) {
        const Level& A = anchors[k];
        const Level& B = anchors[k + 1];
        double tA, tB;
        timeOf(A, tA);
        timeOf(B, tB);
        while (j < n && s.x(j) <= tA)
            ++j;
        int m = firstAtOrAfter(s, tB);
        if (m >= n)
            continue;     // no point at or after tB
        int last = m - 1;
        if (last < j)
            continue;
        GdlRange r;
        A.value(LevelVariable::Pressure, r.pA);
        A.value(variable, r.a);
        B.value(LevelVariable::Pressure, r.pB);
        B.value(variable, r.b);
        r.a2 = r.b2 = 0;
        if (second) {
            A.value(secondVariable, r.a2);
            B.value(secondVariable, r.b2);
        }
        r.first = j;
        r.last = last;
        stack.push_back(r);
        while (!stack.empty()) {
            GdlRange top = stack.back();
            stack.pop_back();
            split(top);
        }
    }
}

void Levels::gdlThermodynamic()
{
    gdlPass(tdry_, LevelKind::GDLTemperature, LevelVariable::Temperature, tdryDelta_, 0);
    fillVariable(LevelKind::GDLTemperature, rh_, LevelVariable::RH);
    gdlPass(rh_, LevelKind::GDLRH, LevelVariable::RH, rhDelta_, 0);
    fillVariable(LevelKind::GDLRH, tdry_, LevelVariable::Temperature);
}

void Levels::wind850Level()
{
    double t850;
    if (!xAtOf(pres_, 850.0, t850))
        return;
    double u, v;
    if (u_ && v_ && u_->yAt(t850, 5.0, u) && v_->yAt(t850, 5.0, v)) {
        Level l(LevelKind::GDLWindSpeed);
        l.setValue(LevelVariable::Time, t850);
        l.setValue(LevelVariable::Pressure, 850.0);
        addWind(l, u, v);
        levels_.push_back(l);
        return;
    }
    if (count(u_) == 0)
        return;
    int i = firstAfter(*u_, t850);
    auto addAt = [&](int k) {
        double t = u_->x(k), p, vv;
        if (!pressureAt(t, p))
            return;
        if (k < count(v_))
            vv = v_->y(k);
        else if (!at(v_, t, vv))
            return;
        Level l(LevelKind::GDLWindSpeed);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        addWind(l, u_->y(k), vv);
        levels_.push_back(l);
    };
    if (i - 1 >= 1)
        addAt(i - 1);
    if (i < u_->size())
        addAt(i);
}

void Levels::gdlWinds()
{
    if (ascending_) {
        gdlPass(wspd_, LevelKind::GDLWindSpeed, LevelVariable::WindSpeed, wspdDelta_ * kKnot, 0);
    } else {
        wind850Level();
        // A pass on the part below 850 hPa with its own threshold, then one
        // on the part above; the levels beyond each part are set aside
        // meanwhile and put back at the end of the list.
        auto passOn = [&](bool lowerPart, double threshold) {
            std::vector<Level> kept, aside;
            for (Level& l : levels_) {
                double p;
                bool out = l.value(LevelVariable::Pressure, p) && (lowerPart ? p < 850.0 : p > 850.0);
                (out ? aside : kept).push_back(std::move(l));
            }
            levels_ = std::move(kept);
            gdlPass(wspd_, LevelKind::GDLWindSpeed, LevelVariable::WindSpeed, threshold, 0);
            for (Level& l : aside)
                levels_.push_back(std::move(l));
        };
        passOn(true, wspd850Delta_ * kKnot);
        passOn(false, wspdDelta_ * kKnot);
    }
    for (Level& l : levels_) {
        double t, u, v;
        if (l.kind() == LevelKind::GDLWindSpeed && timeOf(l, t) && at(u_, t, u) && at(v_, t, v)) {
            l.setValue(LevelVariable::U, u);
            l.setValue(LevelVariable::V, v);
            l.setValue(LevelVariable::WindDirection, directionOf(u, v));
        }
    }
    gdlPass(u_, LevelKind::GDLWindDirection, LevelVariable::U, wdirDelta_, 1, v_, LevelVariable::V);
    for (Level& l : levels_) {
        double u, v;
        if (l.kind() == LevelKind::GDLWindDirection && l.value(LevelVariable::U, u) &&
            l.value(LevelVariable::V, v)) {
            double spd, dir;
            windSpeedDirection(u, v, spd, dir);
            l.setValue(LevelVariable::WindSpeed, spd);
            l.setValue(LevelVariable::WindDirection, dir);
        }
    }
}

// ---------------------------------------------------------------------------
// Tropopause

void Levels::tropopause()
{
    TropopauseFinder finder(tdry_, alt_, pres_, tropSmoothWL_, ascending_);
    for (double t : finder.tropopauses()) {
        double p, z, temp, rh, u, v;
        if (!pressureAt(t, p))
            continue;
        Level l(LevelKind::Tropopause);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        if (at(alt_, t, z))
            l.setValue(LevelVariable::Altitude, z);
        if (at(tdry_, t, temp))
            l.setValue(LevelVariable::Temperature, temp);
        if (at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
        if (at(u_, t, u) && at(v_, t, v))
            addWind(l, u, v);
        levels_.push_back(l);
    }
}

// ---------------------------------------------------------------------------
// Standard, maximum-wind and mean-wind levels

void Levels::standard()
{
    // The surface level, when there is exactly one with pressure, altitude
    // and temperature.
    std::vector<Level> sfc = selectKind(LevelKind::SurfaceThermodynamic, 0, 1200, true);
    double ps = 0, zs = 0, tsfc = 0, rhs = 50.0;
    bool usable = sfc.size() == 1 && sfc[0].value(LevelVariable::Pressure, ps) &&
                  sfc[0].value(LevelVariable::Altitude, zs) &&
                  sfc[0].value(LevelVariable::Temperature, tsfc);
    if (usable && !sfc[0].value(LevelVariable::RH, rhs))
        rhs = 50.0;

    // The top of the data (the last pressure point of an ascent, the first
    // of a descent): a standard surface it stops short of by less than the
    // 0.1 hPa resolution of the pressure code counts as reached there. The
    // QC leaves an ascent that ends at 100 hPa at, say, 100.000076 hPa.
    auto reachedAtTop = [&](double pm, double& t) {
        if (count(pres_) == 0)
            return false;
        int top = ascending_ ? pres_->lastIndex() : 0;
        double p = pres_->y(top);
        if (!(p >= pm) || roundHalfUp(p * 10.0) != roundHalfUp(pm * 10.0))
            return false;
        t = pres_->x(top);
        return true;
    };

    for (double pm : mandatory_) {
        double t;
        if (xAtOf(pres_, pm, t) || reachedAtTop(pm, t)) {
            Level l(LevelKind::Standard);
            l.setValue(LevelVariable::Time, t);
            l.setValue(LevelVariable::Pressure, pm);
            // Where the pressure series passes pm across a gap wider than
            // the look-ups bridge (a telemetry gap, a pressure sensor that
            // stopped while the others went on), the time is a guess from
            // the pressures on either side: the other values there are not
            // those at pm, and the level holds its pressure alone.
            double temp, rh, u, v;
            const bool measured = pressureKnownAt(t);
            if (measured && at(tdry_, t, temp))
                l.setValue(LevelVariable::Temperature, temp);
            if (measured && at(rh_, t, rh))
                l.setValue(LevelVariable::RH, rh);
            if (measured && at(u_, t, u) && at(v_, t, v))
                addWind(l, u, v);
            levels_.push_back(l);
        } else if (pm == 1000.0 && usable && ps >= 949.5 && ps < 1000.0) {
            // The 1000 hPa surface below the ground: hypsometric thickness
            // of the layer from the surface pressure down to 1000 hPa
            // (negative), below the surface altitude.
            double dz = layerThickness(ps, 1000.0, tsfc, tsfc, rhs, rhs);
            if (dz != kMissingValue) {
                Level l(LevelKind::Standard);
                l.setValue(LevelVariable::Pressure, 1000.0);
                l.setValue(LevelVariable::Altitude, zs + dz);
                levels_.push_back(l);
            }
        }
    }

    if (!ascending_) {
        // The highest standard level of a dropsonde launched just above it
        // takes the launch wind.
        int best = -1;
        double bestP = 0;
        for (int i = 1; i < size(); ++i) {
            double p;
            if (levels_[i].kind() == LevelKind::Standard &&
                levels_[i].value(LevelVariable::Pressure, p) && (best < 0 || p < bestP)) {
                best = i;
                bestP = p;
            }
        }
        if (best >= 0 && !has(levels_[best], LevelVariable::WindSpeed) && count(wspd_) > 0 &&
            count(pres_) > 0 && wspd_->testFlags(0, DataPoint::kLaunchFlag) &&
            pres_->testFlags(0, DataPoint::kLaunchFlag) && count(wdir_) > 0 && count(u_) > 0 &&
            count(v_) > 0) {
            double d = bestP - pres_->y(0);
            if (d >= 0 && d <= 2.0) {
                Level& l = levels_[best];
                l.setValue(LevelVariable::WindSpeed, wspd_->y(0));
                l.setValue(LevelVariable::WindDirection, wdir_->y(0));
                l.setValue(LevelVariable::U, u_->y(0));
                l.setValue(LevelVariable::V, v_->y(0));
            }
        }
    }

    fillVariable(LevelKind::Standard, alt_, LevelVariable::Altitude);

    // Placeholders for the mandatory pressures between 1000 hPa and the
    // highest standard level found that no standard level has.
    std::vector<Level> found = selectKind(LevelKind::Standard, 0, 1200, true);
    if (found.empty())
        return;
    double pt;
    found.back().value(LevelVariable::Pressure, pt);
    for (double pm : mandatory_) {
        if (pm < pt)
            break;
        bool present = false;
        for (const Level& l : found) {
            double p;
            if (l.value(LevelVariable::Pressure, p) && p == pm) {
                present = true;
                break;
            }
        }
        if (!present) {
            Level l(LevelKind::Standard);
            l.setValue(LevelVariable::Pressure, pm);
            levels_.push_back(l);
        }
    }
}

void Levels::maxWind()
{
    int best = -1;
    double maxSpeed = 0.0;
    for (int i = 0; i < size(); ++i) {
        double s;
        if (levels_[i].value(LevelVariable::WindSpeed, s) && s > maxSpeed) {
            maxSpeed = s;
            best = i;
        }
    }
    double p;
    if (best < 0 || !(maxSpeed >= kMaxWindSpeed) ||
        !levels_[best].value(LevelVariable::Pressure, p) || !(p <= 500.0))
        return;
    Level cand = levels_[best];
    double t, z;
    bool altFound = timeOf(cand, t) && at(alt_, t, z);
    if (altFound)
        cand.setValue(LevelVariable::Altitude, z);

    Level mw(LevelKind::MaximumWind);
    for (int var : {LevelVariable::Time, LevelVariable::WindSpeed, LevelVariable::WindDirection,
                    LevelVariable::U, LevelVariable::V, LevelVariable::Pressure,
                    LevelVariable::Altitude}) {
        double v;
        if (cand.value(var, v))
            mw.setValue(var, v);
    }
    levels_.push_back(mw);
    if (!altFound)
        return;

    // Wind shear 914 m (3000 ft) above and below the maximum.
    const int kinds[2] = {LevelKind::WindShearAbove, LevelKind::WindShearBelow};
    const double heights[2] = {z + 914.0, z - 914.0};
    for (int k = 0; k < 2; ++k) {
        double ts, u, v, ps;
        if (!xAtOf(alt_, heights[k], ts) || !at(u_, ts, u) || !at(v_, ts, v))
            continue;
        Level l(kinds[k]);
        l.setValue(LevelVariable::Time, ts);
        l.setValue(LevelVariable::Altitude, heights[k]);
        addWind(l, u, v);
        if (pressureAt(ts, ps))
            l.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(l);
    }
}

void Levels::mean62626()
{
    if (ascending_ || count(wspd_) == 0 || !u_ || !v_)
        return;
    const DataSeries& ws = *wspd_;
    // The wind series stay in step; guard against any that do not.
    const int n = std::min({ws.size(), u_->size(), v_->size()});
    if (n == 0)
        return;
    // Arithmetic mean of u and v over indexes first..last.
    auto meanWind = [&](int first, int last, double& um, double& vm) {
        double su = 0, sv = 0;
        for (int i = first; i <= last; ++i) {
            su += u_->y(i);
            sv += v_->y(i);
        }
        int c = last - first + 1;
        um = su / c;
        vm = sv / c;
    };

    // Boundary-layer mean: from 500 m down to the last wind.
    double t500;
    if (xAtOf(alt_, 500.0, t500)) {
        int first = firstAfter(ws, t500);
        int last = n - 1;
        if (first <= last && last - first + 1 >= 35) {
            double um, vm, p;
            meanWind(first, last, um, vm);
            Level l(LevelKind::MeanBLWind62626);
            l.setValue(LevelVariable::Time, t500);
            l.setValue(LevelVariable::Altitude, 500.0);
            addWind(l, um, vm);
            if (pressureAt(t500, p))
                l.setValue(LevelVariable::Pressure, p);
            levels_.push_back(l);
        }
    }

    int start = ws.testFlags(0, DataPoint::kLaunchFlag) ? 1 : 0;

    // Deep-layer mean: every wind but the launch observation.
    if (ws.size() >= 3 && start <= n - 1) {
        int last = n - 1;
        double um, vm, p;
        meanWind(start, last, um, vm);
        Level l(LevelKind::DeepLayerMeanWind62626);
        l.setValue(LevelVariable::Time, ws.x(last));
        addWind(l, um, vm);
        if (pressureAt(ws.x(start), p))
            l.setValue(LevelVariable::LayerFirstPressure, p);
        if (pressureAt(ws.x(last), p)) {
            l.setValue(LevelVariable::LayerLastPressure, p);
            l.setValue(LevelVariable::Pressure, p);
        }
        levels_.push_back(l);
    }

    // Mean over the lowest 150 m.
    if (ws.size() >= 4) {
        int b = n - 1;
        if (ws.testFlags(b, DataPoint::kSurfaceFlag))
            --b;
        double tb = ws.x(b), ab;
        if (!at(alt_, tb, ab) || !(ab <= 125.0))
            return;
        double w;
        double h = at(dz_, tb, w) ? w * ptuWindTimeDiff_ : 0.0;
        double t150;
        if (!xAtOf(alt_, ab + 150.0, t150))
            return;
        int first = std::max(start, firstAtOrAfter(ws, t150));
        if (first >= b)
            return;
        double um, vm, p;
        meanWind(first, b, um, vm);
        Level l(LevelKind::Layer150mMeanWind62626);
        l.setValue(LevelVariable::Time, tb);
        addWind(l, um, vm);
        l.setValue(LevelVariable::Altitude, ab + 75.0 + h);
        if (pressureAt(tb, p))
            l.setValue(LevelVariable::Pressure, p);
        levels_.push_back(l);
    }
}
