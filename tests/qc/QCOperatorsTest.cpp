// The QC operators on small series made here.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "process/TaskGroup.h"
#include "qc/QCOpAltitude.h"
#include "qc/QCOpBuddyCheck.h"
#include "qc/QCOpFallRate.h"
#include "qc/QCOpFilterCheck.h"
#include "qc/QCOpLimits.h"
#include "qc/QCOpOffset.h"
#include "qc/QCOpOutlierCheck.h"
#include "qc/QCOpPosition.h"
#include "qc/QCOpSmooth.h"
#include "qc/QCOpTdryDynCor.h"
#include "qc/QCOpWindDynCor.h"
#include "qc/SeriesSpline.h"
#include "qc/TimeCurve.h"
#include "QCTestRig.h"

namespace {

DataSeries seq(std::initializer_list<double> values, double dt = 1.0)
{
    DataSeries s("S");
    double t = 0;
    for (double v : values) {
        s.append(v, t);
        t += dt;
    }
    return s;
}

DataSeries ramp(int n, double dt, double a, double b, const char* name = "S")
{
    DataSeries s(name);
    for (int i = 0; i < n; ++i) s.append(a + b * i * dt, i * dt);
    return s;
}

class ConstantCurve : public TimeCurve {
public:
    explicit ConstantCurve(double v) : v_(v) {}
    bool value(double, double& out) const override
    {
        out = v_;
        return true;
    }

private:
    double v_;
};

}  // namespace

TEST(BuddyCheck, RemovesLoneJumpsButNeverTheEnds)
{
    struct Case {
        std::initializer_list<double> in;
        std::vector<double> kept;
    };
    const Case cases[] = {
        {{0, 0, 10, 0, 0, 0}, {0, 0, 0, 0, 0}},   // third point: slopes 10 and -10
        {{0, 0, 0, 10, 0}, {0, 0, 0, 10, 0}},      // fourth point is one of the last two
        {{0, 10, 0}, {0, 10, 0}},                  // three points or fewer: unchanged
        {{10, 0, 0, 0, 0}, {10, 0, 0, 0, 0}},      // the first point is never marked
    };
    QCOpBuddyCheck op;
    for (const Case& c : cases) {
        DataSeries s = seq(c.in);
        op.applyOne(&s, 5.0);
        EXPECT_EQ(ys(&s), c.kept);
    }
}

TEST(BuddyCheck, TwoPointsAtOneTimeAreNotJudgedOthersStillAre)
{
    // Two frames stamped with one second (5 and 9 at 1 s) have no slope
    // between them; the spike at 4 s is still removed.
    DataSeries s("S");
    for (Pt p : {Pt{0, 0}, Pt{1, 5}, Pt{1, 9}, Pt{2, 5}, Pt{3, 5}, Pt{4, 20}, Pt{5, 5}, Pt{6, 5},
                 Pt{7, 5}})
        s.append(p.y, p.x);
    QCOpBuddyCheck().applyOne(&s, 3);
    EXPECT_EQ(xs(&s), (std::vector<double>{0, 1, 1, 2, 3, 5, 6, 7}));
}

TEST(BuddyCheck, RemovesFromEveryGroupMemberInStep)
{
    DataSeries a = seq({0, 0, 10, 0, 0, 0});
    DataSeries b = seq({1, 2, 3, 4, 5, 6});
    QCOpBuddyCheck().apply(SeriesGroup{&a, &b}, 5.0);
    EXPECT_EQ(ys(&b), (std::vector<double>{1, 2, 4, 5, 6}));
    EXPECT_EQ(xs(&a), xs(&b));
}

TEST(OutlierCheck, OneFitRemovesFarPointsFromTheGroupButNeverIndexZero)
{
    QCOpOutlierCheck op;
    DataSeries onLine = seq({0, 2, 4, 6, 8});
    op.applyOne(&onLine, 10);   // rms 0: nothing on the line is removed
    EXPECT_EQ(onLine.size(), 5);

    DataSeries s = ramp(20, 1.0, 0.0, 1.0), other = ramp(20, 1.0, 7.0, 0.0);
    s.setY(10, s.y(10) + 10.0);
    op.apply(SeriesGroup{&s, &other}, 3.0);
    std::vector<double> expect;
    for (int i = 0; i < 20; ++i)
        if (i != 10) expect.push_back(i);
    EXPECT_EQ(xs(&s), expect);
    EXPECT_EQ(xs(&other), expect);

    DataSeries first = ramp(20, 1.0, 0.0, 1.0);
    first.setY(0, 10.0);
    op.applyOne(&first, 0.1);
    EXPECT_EQ(first.y(0), 10.0) << "index 0 is never tested";
    EXPECT_LT(first.size(), 20);
}

TEST(FilterCheck, RemovesSpikeKeepsFlaggedEndsAndSkipsShortSeries)
{
    QCOpFilterCheck op;
    bool failed = true;
    DataSeries two = seq({0, 100});
    op.applyOne(&two, 10, 3, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(two.size(), 2);

    DataSeries s = ramp(60, 1.0, 0.0, 0.1);
    s.setY(30, s.y(30) + 20.0);
    s.setY(0, 50.0);
    s.addFlags(0, 1);        // a launch observation far off the curve stays
    s.setY(59, -50.0);
    s.addFlags(59, 2);       // and so does a surface observation
    op.applyOne(&s, 10, 3, failed);
    EXPECT_FALSE(failed);
    double v = 0;
    EXPECT_FALSE(s.yAt(30, 0, v)) << "spike at 30 s removed";
    EXPECT_EQ(s.y(0), 50.0);
    EXPECT_EQ(s.y(s.lastIndex()), -50.0);

    DataSeries bad = ramp(10, 1.0, 0.0, 1.0);
    bad.setY(4, std::numeric_limits<double>::quiet_NaN());
    op.applyOne(&bad, 10, 3, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(bad.size(), 10) << "a failed filter check changes nothing";
}

TEST(Smooth, ShortSeriesAreNoOpsAndFirstValueStays)
{
    QCOpSmooth op;
    for (int n : {0, 1}) {
        DataSeries s = ramp(n, 1.0, 3.0, 0.0);
        bool failed = true;
        op.apply(&s, 5.0, failed);
        EXPECT_FALSE(failed) << n << " points: nothing to smooth, no failure";
        EXPECT_EQ(s.size(), n);
    }
    DataSeries s = ramp(100, 0.5, 0.0, 0.0);
    for (int i = 0; i < 100; ++i) s.setY(i, (i % 2) ? 1.0 : -1.0);
    s.setY(0, 42.0);
    bool failed = true;
    op.apply(&s, 5.0, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(s.y(0), 42.0);
    EXPECT_LT(std::fabs(s.y(50)), 0.2) << "a 1 s oscillation is damped by a 5 s smoother";

    DataSeries bad = ramp(10, 1.0, 0.0, 1.0);
    bad.setY(3, std::numeric_limits<double>::infinity());
    op.apply(&bad, 5.0, failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(std::isinf(bad.y(3)));
}

TEST(Offset, ZeroIsNoOpAndLaunchValueIsKept)
{
    QCOpOffset op;
    DataSeries s = seq({10, 20, 30});
    s.addFlags(0, 1);
    op.apply(&s, 0.5);
    EXPECT_EQ(ys(&s), (std::vector<double>{10, 20.5, 30.5}));
    DataSeries t = seq({10, 20});
    op.apply(&t, 0.5);
    EXPECT_EQ(ys(&t), (std::vector<double>{10.5, 20.5}));
    op.apply(&t, 0.0);
    EXPECT_EQ(ys(&t), (std::vector<double>{10.5, 20.5}));
}

TEST(Limits, FloorAndRangeChecksRemoveBadValuesKeepFlaggedOnes)
{
    QCOpLimits op;
    DataSeries rh = seq({0.1, -5, 50});
    op.raiseToFloor(&rh, 0.2);
    EXPECT_EQ(ys(&rh), (std::vector<double>{0.2, 0.2, 50}));

    DataSeries t = seq({80, 20, 51, std::numeric_limits<double>::quiet_NaN(), -120, -100});
    t.addFlags(0, 1);   // launch observation: kept even out of range
    EXPECT_EQ(op.rangeCheck(&t, -100, 50), 3);
    EXPECT_EQ(ys(&t), (std::vector<double>{80, 20, -100}));

    DataSeries spd = seq({10, 200, 20, -1});
    DataSeries dir = seq({90, 90, 90, 90});
    DataSeries u = seq({1, 2, 3, 4}), v = seq({5, 6, 7, 8});
    EXPECT_EQ(op.rangeCheckGroup(SeriesGroup{&spd, &dir, &u, &v}, 150), 2);
    EXPECT_EQ(ys(&u), (std::vector<double>{1, 3}));
    EXPECT_EQ(ys(&v), (std::vector<double>{5, 7}));
    EXPECT_EQ(xs(&dir), (std::vector<double>{0, 2}));
}

TEST(FallRate, VerticalVelocityFromPressureTendency)
{
    QCOpFallRate op;
    DataSeries dz("QCDz");
    dz.append(1, 1);
    DataSeries two = ramp(2, 1.0, 500, 1.0);
    DataSeries temp = ramp(400, 1.0, -10, 0.0);
    DataSeries rh = ramp(400, 1.0, 50, 0.0);
    op.apply(&two, &temp, &rh, &dz, 10);
    EXPECT_EQ(dz.size(), 0) << "two pressures: no vertical velocity";

    // Pressure rising 1 hPa/s at 500 hPa: a fall of about R Tv / (g p) m/s.
    DataSeries p = ramp(400, 1.0, 500, 1.0);
    DataSeries gapT("T");
    for (int i = 0; i < 400; ++i)
        if (i < 100 || i > 200) gapT.append(-10, i);   // 100 s gap
    op.apply(&p, &gapT, &rh, &dz, 10);
    const double tv = virtualTemperature(p.y(50), -10, 50);
    double w = 0;
    ASSERT_TRUE(dz.yAt(50, 0, w));
    EXPECT_NEAR(w, -287.04 * tv / (9.80665 * p.y(50)), 1e-3);
    EXPECT_FALSE(dz.yAt(150, 0, w)) << "no temperature within 60 s: skipped";
    EXPECT_EQ(dz.size(), 400 - 101);
}

// The vertical velocity from a kept pressure spline is the one built afresh
// while the pressure is unchanged; the kept spline knows itself stale after
// any change of a point (also a sign of zero), an added point or another
// wavelength.
TEST(FallRate, KeptPressureSplineServesOnlyTheSeriesItWasBuiltFrom)
{
    DataSeries p("P");
    for (int i = 0; i < 300; ++i) p.append(1000.0 - 0.5 * i + 0.3 * std::sin(0.2 * i), i);
    p.setY(100, 0.0);
    const DataSeries temp = ramp(300, 1.0, 20, -0.01);
    const DataSeries rh = ramp(300, 1.0, 80, -0.05);
    const SeriesSpline kept(p, 10.0);
    ASSERT_TRUE(kept.builtFrom(p, 10.0));

    QCOpFallRate op;
    DataSeries fresh("QCDz"), reused("QCDz");
    op.apply(&p, &temp, &rh, &fresh, 10.0);
    op.apply(&p, &temp, &rh, &reused, kept);
    ASSERT_EQ(fresh.size(), 299);
    ASSERT_EQ(reused.size(), fresh.size());
    for (int i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(reused.x(i), fresh.x(i));
        EXPECT_EQ(reused.y(i), fresh.y(i)) << "at " << i;
    }

    EXPECT_FALSE(kept.builtFrom(p, 20.0)) << "another wavelength";
    struct Change {
        const char* what;
        void (*apply)(DataSeries&);
    };
    const Change changes[] = {
        {"a value moved by its last bit",
         [](DataSeries& s) { s.setY(200, std::nextafter(s.y(200), 0.0)); }},
        {"zero turned into negative zero", [](DataSeries& s) { s.setY(100, -0.0); }},
        {"a point added", [](DataSeries& s) { s.append(800.0, 300.0); }},
        {"a point removed", [](DataSeries& s) { s.erase(50); }},
    };
    for (const Change& c : changes) {
        DataSeries changed = p;
        ASSERT_TRUE(kept.builtFrom(changed, 10.0));
        c.apply(changed);
        EXPECT_FALSE(kept.builtFrom(changed, 10.0)) << c.what;
    }
}

// A long sounding's fall rates are worked out in two halves at the same
// time; they are the rates of one pass over every sample, bit for bit and
// in order, wherever the halves meet (a gap in the temperature across the
// middle, a flagged first point). The twin's humidity has more points than
// are worked on together, so it takes the one pass: a constant 50 %
// interpolates to the same 50 % as the short one.
TEST(FallRate, RatesWorkedOutInHalvesAreThoseOfOnePass)
{
    struct Case {
        int n;
        bool gapAcrossMiddle;
        bool flaggedFirst;
    } cases[] = {{8193, false, false}, {8194, true, true}, {20001, true, false},
                 {30000, false, true}};
    for (const Case& c : cases) {
        const double dt = 0.5;
        DataSeries p("P"), temp("T"), rhShort("RH"), rhLong("RH");
        for (int i = 0; i < c.n; ++i) {
            const double t = dt * i;
            p.append(1000.0 - 0.05 * i + 0.2 * std::sin(0.3 * i), t);
            const bool inGap = c.gapAcrossMiddle && std::fabs(i - c.n / 2) < 70;
            if (!inGap) temp.append(20.0 - 0.003 * i + 0.1 * std::cos(i), t);
            rhShort.append(50.0, t);
        }
        if (c.flaggedFirst) p.addFlags(0, DataPoint::kLaunchFlag);
        const int longCount = TaskGroup::kMostPointsTogether + 1;
        const double span = dt * (c.n - 1);
        for (int k = 0; k < longCount; ++k) rhLong.append(50.0, span * k / (longCount - 1));

        QCOpFallRate op;
        DataSeries halves("QCDz"), onePass("QCDz");
        op.apply(&p, &temp, &rhShort, &halves, 10.0);
        op.apply(&p, &temp, &rhLong, &onePass, 10.0);
        const int first = c.flaggedFirst ? 1 : 0;
        const int skipped = c.gapAcrossMiddle ? 139 : 0;   // inside the 70 s gap
        EXPECT_EQ(onePass.size(), c.n - first - skipped) << "n " << c.n;
        ASSERT_EQ(halves.size(), onePass.size()) << "n " << c.n;
        for (int i = 0; i < onePass.size(); ++i) {
            ASSERT_EQ(halves.x(i), onePass.x(i)) << "n " << c.n << " at " << i;
            ASSERT_EQ(halves.y(i), onePass.y(i)) << "n " << c.n << " at " << i;
        }
    }
}

TEST(DynamicCorrections, FlaggedEndsStayAndInteriorIsCorrected)
{
    DataSeries t = ramp(100, 1.0, 0.0, 0.1);
    t.addFlags(0, 1);
    t.addFlags(99, 2);
    const std::vector<double> before = ys(&t);
    QCOpTdryDynCor().apply(&t, ConstantCurve(2.0), 60);
    EXPECT_EQ(t.y(0), before[0]);
    EXPECT_EQ(t.y(99), before[99]);
    EXPECT_NEAR(t.y(50), before[50] + 2.0 * 0.1, 1e-6) << "T + tau dT/dt";

    DataSeries c = ramp(100, 1.0, 0.0, 0.5, "QCu");
    c.addFlags(0, 4);
    c.addFlags(99, 2);
    DataSeries w = ramp(100, 1.0, -9.80665, 0.0, "QCDz");
    const std::vector<double> cb = ys(&c);
    QCOpWindDynCor().apply(&w, &c, 60);
    EXPECT_EQ(c.y(0), cb[0]);
    EXPECT_EQ(c.y(99), cb[99]);
    EXPECT_NEAR(c.y(40), cb[40] + 0.5, 1e-6) << "c - (w/g) dc/dt with w = -g";
}

TEST(Altitude, HypsometricUpwardAndDownwardWithGapBridging)
{
    // A layer from 1000 to 900 hPa, T 10 deg C, sampled each 10 s.
    DataSeries p("P"), t("T"), rh("RH");
    for (int i = 0; i <= 200; ++i) p.append(1000 - 0.5 * i, 10.0 * i);
    for (int i = 0; i <= 200; ++i)
        if (i < 100 || i > 108) t.append(10, 10.0 * i);   // a 90 s temperature gap
    for (int i = 0; i <= 200; ++i) rh.append(50, 10.0 * i);

    DataSeries up(p, NameKey("QCAltUp"));
    QCOpAltitude().apply(&up, &p, &t, &rh, 100.0, false);
    ASSERT_EQ(up.size(), p.size()) << "the gap is bridged by the span retry";
    EXPECT_EQ(up.y(0), 100.0);
    const double thickness = layerThickness(1000, 900, 10, 10, 50, 50);
    EXPECT_NEAR(up.y(200), 100.0 + thickness, 0.01);
    for (int i = 1; i <= 200; ++i) ASSERT_GT(up.y(i), up.y(i - 1));

    // A dropsonde: pressure rising with time, integrated up from the end.
    DataSeries dp("P");
    for (int i = 0; i <= 200; ++i) dp.append(900 + 0.5 * i, 10.0 * i);
    DataSeries down(dp, NameKey("QCAltUp"));
    QCOpAltitude().apply(&down, &dp, &t, &rh, 0.0, true);
    ASSERT_EQ(down.size(), dp.size());
    EXPECT_EQ(down.y(200), 0.0);
    EXPECT_NEAR(down.y(0), thickness, 0.01);

    // Before the first temperature a layer end takes that temperature for
    // up to 30 s, so no layer is left out and the top is the same; further
    // away the walk stops: the points beyond are erased, not offset.
    struct Late {
        int firstT;          // index of the first temperature (10 s steps)
        int reached;         // points kept
    };
    for (const Late c : {Late{3, 201}, Late{4, 1}}) {
        DataSeries lateT("T");
        for (int i = c.firstT; i <= 200; ++i) lateT.append(10, 10.0 * i);
        DataSeries part(p, NameKey("QCAltUp"));
        QCOpAltitude().apply(&part, &p, &lateT, &rh, 0.0, false);
        ASSERT_EQ(part.size(), c.reached) << c.firstT;
        EXPECT_EQ(part.y(0), 0.0);
        if (c.reached == p.size()) { EXPECT_NEAR(part.y(200), thickness, 0.01); }
    }
    DataSeries lateT("T");
    for (int i = 4; i <= 200; ++i) lateT.append(10, 10.0 * i);
    DataSeries fromSfc(dp, NameKey("QCAltUp"));
    QCOpAltitude().apply(&fromSfc, &dp, &lateT, &rh, 0.0, true);
    ASSERT_EQ(fromSfc.size(), dp.size() - 1) << "only the top layer is out of reach";
    EXPECT_EQ(fromSfc.x(0), 10.0);

    // Fewer than two temperatures: no profile, only the start point stays,
    // holding the start altitude (not a pressure).
    DataSeries oneT("T");
    oneT.append(10, 0.0);
    for (bool fromEnd : {false, true}) {
        DataSeries alt(p, NameKey("QCAltUp"));
        QCOpAltitude().apply(&alt, &p, &oneT, &rh, 345.0, fromEnd);
        ASSERT_EQ(alt.size(), 1);
        EXPECT_EQ(alt.x(0), fromEnd ? p.x(200) : p.x(0));
        EXPECT_EQ(alt.y(0), 345.0);
        DataSeries none(p, NameKey("QCAltUp"));
        QCOpAltitude().apply(&none, &p, nullptr, &rh, 345.0, fromEnd);
        ASSERT_EQ(none.size(), 1);
        EXPECT_EQ(none.y(0), 345.0);
    }
}

// A long walk up the layers works out its later half's thicknesses at the
// same time as it climbs the earlier half; the altitudes are those of one
// walk, bit for bit, upward and downward, whole or ended by a layer with no
// pressure in either half. The twin's humidity has more points than are
// worked on together, so it takes the one walk: a constant 50 %
// interpolates to the same 50 % as the short one.
TEST(Altitude, LayersWorkedOutInHalvesGiveTheAltitudesOfOneWalk)
{
    struct Case {
        int n;
        bool fromEnd;
        int stopAt;   // walk point with no pressure (-1: none), as a share of n in 1/10
    } cases[] = {{8193, false, -1}, {8194, true, -1}, {20001, false, 3}, {20001, true, 3},
                 {20001, false, 8}, {20001, true, 8}};
    for (const Case& c : cases) {
        const double dt = 0.5;
        DataSeries p("P"), temp("T"), rhShort("RH"), rhLong("RH");
        for (int i = 0; i < c.n; ++i) {
            const double t = dt * i;
            p.append(1000.0 - 0.04 * i + 0.05 * std::sin(0.3 * i), t);
            temp.append(20.0 - 0.004 * i + 0.1 * std::cos(i), t);
            rhShort.append(50.0, t);
        }
        const int walkStop = c.stopAt < 0 ? -1 : c.n * c.stopAt / 10;
        if (walkStop >= 0) p.setY(c.fromEnd ? c.n - 1 - walkStop : walkStop, -1.0);
        const int longCount = TaskGroup::kMostPointsTogether + 1;
        const double span = dt * (c.n - 1);
        for (int k = 0; k < longCount; ++k) rhLong.append(50.0, span * k / (longCount - 1));

        QCOpAltitude op;
        DataSeries halves(p, NameKey("Alt")), oneWalk(p, NameKey("Alt"));
        op.apply(&halves, &p, &temp, &rhShort, 100.0, c.fromEnd);
        op.apply(&oneWalk, &p, &temp, &rhLong, 100.0, c.fromEnd);
        const std::string label =
            "n " + std::to_string(c.n) + (c.fromEnd ? " from the end" : " from the start");
        EXPECT_EQ(oneWalk.size(), walkStop < 0 ? c.n : walkStop) << label;
        ASSERT_EQ(halves.size(), oneWalk.size()) << label;
        for (int i = 0; i < oneWalk.size(); ++i) {
            ASSERT_EQ(halves.x(i), oneWalk.x(i)) << label << " at " << i;
            ASSERT_EQ(halves.y(i), oneWalk.y(i)) << label << " at " << i;
        }
    }
}

TEST(Position, ConstantSouthWindMovesNorthOneKilometre)
{
    DataSeries u("QCu"), v("QCv"), lat("QCLat"), lon("QCLon");
    for (int i = 0; i <= 100; ++i) {
        u.append(0, i);
        v.append(10, i);   // wind from the south, 10 m/s
    }
    lat.append(20, 0);
    lon.append(30, 0);
    for (int i = 1; i <= 100; ++i) {
        lat.append(-999, i);
        lon.append(-999, i);
    }
    QCOpPosition().apply(&u, &v, &lat, &lon, 60);
    double k = kmPerDegreeLatitude(20);
    EXPECT_NEAR(lat.y(100), 20 + 1.0 / k, 1e-4);
    EXPECT_DOUBLE_EQ(lon.y(100), 30);
}

TEST(Position, LongitudeHasTheLatitudeGuardAndGapsEndTheWalk)
{
    // Past the pole a degree of longitude has a negative length: the
    // longitude must stay rather than jump the wrong way.
    DataSeries u("QCu"), v("QCv"), lat("QCLat"), lon("QCLon");
    for (int i = 0; i <= 10; ++i) {
        u.append(10, i);
        v.append(0, i);
    }
    lat.append(95, 0);
    lon.append(30, 0);
    for (int i = 1; i <= 10; ++i) {
        lat.append(-999, i);
        lon.append(-999, i);
    }
    ASSERT_LT(kmPerDegreeLongitude(95), 0.0);
    QCOpPosition().apply(&u, &v, &lat, &lon, 60);
    EXPECT_EQ(lon.y(10), 30);

    DataSeries u2("QCu"), v2("QCv"), lat2("QCLat"), lon2("QCLon");
    for (int i : {0, 1, 2, 100}) {
        u2.append(1, i);
        v2.append(1, i);
    }
    lat2.append(0, 0);
    lon2.append(0, 0);
    for (int i : {1, 2, 3, 100}) {
        lat2.append(-999, i);
        lon2.append(-999, i);
    }
    QCOpPosition().apply(&u2, &v2, &lat2, &lon2, 60);
    EXPECT_EQ(lat2.size(), 3) << "no v within 60 s at 3 s: points from there on erased";
    EXPECT_EQ(lon2.size(), 3);
}
