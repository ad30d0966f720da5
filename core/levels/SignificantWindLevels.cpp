/*
 * Finds the significant wind levels: speed levels by a mode-0 split over the speed series, then
 * direction levels by a mode-1 split over u and v. A descending sounding first gets an 850 hPa
 * speed level, then splits the layers below and above 850 hPa separately, each with its own
 * threshold. Speed levels get u, v and direction before the direction pass, so they serve as its
 * anchors; the direction levels then take speed and direction from their u and v.
 */
#include "levels/SignificantWindLevels.h"

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "levels/Levels.h"
#include "levels/SignificantLevelSplit.h"

namespace {

// One knot in m/s (the system's conversion factor 1 / 1.94).
const double kKnot = 1.0 / kKnotsPerMetrePerSecond;

} // namespace

void SignificantWindLevels::wind850Level()
{
    double t850;
    // Without a time where the pressure passes 850 hPa, no level is made.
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
    // When u and v have no values within 5 s of t850, the u points on either side of the index
    // firstAfter gives are used instead.
    int i = firstAfter(*u_, t850);
    auto addAt = [&](int k) {
        double t = u_->x(k), p, vv;
        if (!pressureAt(t, p))
            return;
        // v is read at the same index when it has that many points; otherwise it is looked up at
        // u's time.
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

void SignificantWindLevels::run()
{
    SignificantLevelSplit split(owner_);
    if (ascending_) {
        split.pass(wspd_, LevelKind::GDLWindSpeed, LevelVariable::WindSpeed, wspdDelta_ * kKnot, 0);
    } else {
        wind850Level();
        // A pass on the part below 850 hPa with its own threshold, then one
        // on the part above; the levels beyond each part are set aside
        // meanwhile and put back at the end of the list.
        auto passOn = [&](bool lowerPart, double threshold) {
            std::vector<Level> kept, aside;
            for (Level& l : levels_) {
                double p;
                // Levels without a pressure are kept in both passes, as are those at exactly 850
                // hPa.
                bool out = l.value(LevelVariable::Pressure, p) &&
                           (lowerPart ? p < 850.0 : p > 850.0);
                (out ? aside : kept).push_back(std::move(l));
            }
            levels_ = std::move(kept);
            split.pass(wspd_, LevelKind::GDLWindSpeed, LevelVariable::WindSpeed, threshold, 0);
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
    // The u and v set just above are what make the speed levels anchors of this pass.
    split.pass(u_, LevelKind::GDLWindDirection, LevelVariable::U, wdirDelta_, 1, v_,
               LevelVariable::V);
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
