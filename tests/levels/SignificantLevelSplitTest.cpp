// The split that finds the significant levels (levels/SignificantLevelSplit.h),
// through the steps "GDL thermodynamic" and "GDL winds".

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "levels/Levels.h"
#include "ProfileSounding.h"

namespace {

// A 60 s dropsonde from 600 m to the ground (surface point flagged) whose
// temperature series is replaced by the given (time, value) points.
ProfileSounding shortDropWithTemps(const std::vector<std::pair<double, double>>& temps)
{
    ProfileSounding s;
    s.zStart = 600;
    s.surfacePoint = true;
    s.build();
    s.tdry.clear();
    for (auto [t, y] : temps) {
        DataPoint p(y, t);
        if (t == 60)
            p.addFlags(2);
        s.tdry.append(p);
    }
    return s;
}

} // namespace

TEST(GdlLevelsTest, TemperatureLinearInPressureGivesNoLevel)
{
    ProfileSounding s;
    s.zStart = 3000;
    s.surfacePoint = true;
    s.tdryDelta = 0.001;
    s.build();
    for (int i = 0; i < s.tdry.size(); ++i)
        s.tdry.setY(i, -10.0 + 0.05 * (s.pres.y(i) - 700.0));
    auto lv = s.levels();
    EXPECT_TRUE(ofKind(*lv, LevelKind::GDLTemperature).empty());

    // A 0.5 K spike halfway is one (and makes its neighbours significant).
    int mid = s.tdry.size() / 2;
    s.tdry.setY(mid, s.tdry.y(mid) - 0.5);
    auto lv2 = s.levels();
    auto g = ofKind(*lv2, LevelKind::GDLTemperature);
    bool atMid = false;
    for (const Level& l : g)
        atMid |= val(l, LevelVariable::Time) == s.tdry.x(mid);
    EXPECT_TRUE(atMid);
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(val(g[0], LevelVariable::RH), 50.0);   // filled from the RH series
}

TEST(GdlLevelsTest, ASinglePointBetweenTwoLevelsIsNeverALevel)
{
    // Surface 10 deg C, top 0 deg C: the line through them is 5 deg C at 30 s.
    auto one = shortDropWithTemps({{0, 0.0}, {30, 1.0}, {60, 10.0}});
    auto lv1 = one.levels();
    EXPECT_TRUE(ofKind(*lv1, LevelKind::GDLTemperature).empty());

    auto two = shortDropWithTemps({{0, 0.0}, {20, 1.0}, {40, 6.5}, {60, 10.0}});
    auto lv2 = two.levels();
    auto g = ofKind(*lv2, LevelKind::GDLTemperature);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(val(g[0], LevelVariable::Time), 20.0);
    EXPECT_EQ(val(g[0], LevelVariable::Temperature), 1.0);
}

TEST(GdlLevelsTest, TwoReferenceLevelsAtOnePressure)
{
    // The pressure stands at 900 hPa from 100 to 200 s, wobbling 0.1 hPa
    // in between; temperature gaps around that stretch leave gap levels at
    // both of its ends, at exactly 900 hPa.
    ProfileSounding s;
    s.zStart = 3000;
    s.dt = 1;
    s.speed = 10;
    s.build();
    s.pres.clear();
    s.tdry.clear();
    for (int t = 0; t <= 300; ++t) {
        double p = t < 100 ? 850 + 0.5 * t
                 : t <= 200 ? 900 + 0.1 * (t - 100) * (200 - t) / 2500.0
                            : 900 + 0.5 * (t - 200);
        s.pres.append(p, t);
        double temp = t < 100 ? 9 + 0.01 * t : t <= 200 ? 10 + 0.005 * (t - 100)
                                                        : 10.5 + 0.01 * (t - 200);
        if (!(t > 30 && t < 100) && !(t > 200 && t < 270))
            s.tdry.append(temp, t);
    }
    auto lv = s.levels();
    auto at900 = [&](int kind) {
        auto v = lv->selectKind(kind, 899.99, 900.01, true);
        return v.size();
    };
    ASSERT_EQ(at900(LevelKind::MissingTemperatureBottom), 1u);   // 100 s
    ASSERT_EQ(at900(LevelKind::MissingTemperatureTop), 1u);      // 200 s
    // Between them the temperature stays within 0.5 K of the first one.
    EXPECT_TRUE(ofKind(*lv, LevelKind::GDLTemperature).empty());
}

TEST(GdlLevelsTest, ZigZagProfileSplitsDeeplyWithoutRecursion)
{
    ProfileSounding s;
    s.zStart = 6000;
    s.dt = 0.2;
    s.speed = 10;
    s.surfacePoint = true;
    s.tdryDelta = 0.5;
    s.build();
    for (int i = 1; i < s.tdry.size() - 1; ++i)
        s.tdry.setY(i, s.tdry.y(i) + (i % 2 ? 1.0 : -1.0));
    auto lv = s.levels();
    // Nearly every point departs from the line through its neighbours'
    // levels by more than the threshold.
    EXPECT_GT(ofKind(*lv, LevelKind::GDLTemperature).size(), 1000u);
}

TEST(GdlLevelsTest, CalmWindsNeverGiveDirectionLevels)
{
    for (double speed : {4.0, 8.0}) {
        ProfileSounding s;
        s.zStart = 3000;
        s.surfacePoint = true;
        s.sfcAlt = 0;
        // The wind turns through 270 degrees on the way down.
        s.uOf = [speed](double z) { return speed * std::cos(4.712385 * z / 3000); };
        s.vOf = [speed](double z) { return speed * std::sin(4.712385 * z / 3000); };
        s.build();
        auto lv = s.levels();
        auto d = ofKind(*lv, LevelKind::GDLWindDirection);
        if (speed < 5.154639175257732) {
            EXPECT_TRUE(d.empty());
        } else {
            ASSERT_FALSE(d.empty());
            EXPECT_NEAR(val(d[0], LevelVariable::WindSpeed), speed, 1e-6);
            EXPECT_TRUE(d[0].hasValue(LevelVariable::WindDirection));
        }
    }
}

TEST(GdlLevelsTest, ProfileWhereNearlyEveryPointIsALevelIsReproducedWithinTheThreshold)
{
    // 30 000 points above 300 hPa (no inversion levels), the temperature of
    // the lower half zigzagging by 4 deg C from point to point: there nearly
    // every point departs by more than the threshold, so the split runs out
    // of its budget and halves its ranges. Linear interpolation in pressure
    // between the levels of the pass must still reproduce every point within
    // the threshold.
    ProfileSounding s;
    s.zStart = 10000;
    s.zEnd = 13000;
    s.speed = 0.1;
    s.build();
    for (int i = 0; i < s.tdry.size() / 2; ++i)
        s.tdry.setY(i, s.tdry.y(i) + (i % 2 ? 2.0 : -2.0));
    auto lv = s.levels();
    EXPECT_GT(ofKind(*lv, LevelKind::GDLTemperature).size(), 1000u);

    // The references of the temperature pass: every level with a temperature
    // made before or by it (not the RH levels and those of later steps).
    std::vector<std::pair<double, double>> refs;   // (time, pressure) by time
    std::vector<double> refT;
    std::vector<Level> all = lv->levels();
    std::sort(all.begin(), all.end(), [](const Level& a, const Level& b) {
        return val(a, LevelVariable::Time) < val(b, LevelVariable::Time);
    });
    for (const Level& l : all) {
        const int k = l.kind();
        if (k == LevelKind::Standard || k == LevelKind::Tropopause || k == LevelKind::GDLRH ||
            k == LevelKind::MissingRHTop || k == LevelKind::MissingRHBottom)
            continue;
        if (!l.hasValue(LevelVariable::Temperature) || !l.hasValue(LevelVariable::Time) ||
            !l.hasValue(LevelVariable::Pressure))
            continue;
        refs.push_back({val(l, LevelVariable::Time), val(l, LevelVariable::Pressure)});
        refT.push_back(val(l, LevelVariable::Temperature));
    }
    ASSERT_GT(refs.size(), 2u);
    // Every point between two references, where at least two lie between
    // them (a single point is never examined).
    int checked = 0;
    int i = 0;
    for (size_t r = 0; r + 1 < refs.size(); ++r) {
        while (i < s.tdry.size() && !(s.tdry.x(i) > refs[r].first))
            ++i;
        int end = i;
        while (end < s.tdry.size() && s.tdry.x(end) < refs[r + 1].first)
            ++end;
        if (end - i < 2)
            continue;
        const double pA = refs[r].second, pB = refs[r + 1].second;
        for (int k = i; k < end; ++k) {
            const double ref = refT[r] + (s.pres.y(k) - pA) * (refT[r + 1] - refT[r]) / (pB - pA);
            ASSERT_LE(std::fabs(s.tdry.y(k) - ref), s.tdryDelta + 1e-9) << k;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(GdlLevelsTest, OneWindTurnedJustPastTheThresholdIsADirectionLevel)
{
    // A steady 10 m/s wind with the one point at 1500 m turned by a little
    // more or a little less than the 10 deg threshold, on either side of
    // the directions' wrap at 270 and 360 deg as well as away from them: the
    // turned point alone is a direction level, and only past the threshold.
    struct Case {
        double base, turn;
        bool level;
    };
    const Case cases[] = {
        {90.0, 10.01, true},    {90.0, 9.99, false},   {90.0, -10.01, true},
        {270.0, 10.01, true},   {270.0, -10.01, true}, {270.0, 9.99, false},
        {270.0, -9.99, false},  {355.0, 10.01, true},  {5.0, -10.01, true},
        {355.0, 9.99, false},
    };
    for (const Case& c : cases) {
        ProfileSounding s;
        s.zStart = 3000;
        s.surfacePoint = true;
        s.sfcAlt = 0;
        auto dirAt = [c](double z) { return std::fabs(z - 1500) < 0.5 ? c.base + c.turn : c.base; };
        s.uOf = [dirAt](double z) {
            double u, v;
            windComponents(10.0, dirAt(z), u, v);
            return u;
        };
        s.vOf = [dirAt](double z) {
            double u, v;
            windComponents(10.0, dirAt(z), u, v);
            return v;
        };
        s.build();
        auto lv = s.levels();
        auto d = ofKind(*lv, LevelKind::GDLWindDirection);
        SCOPED_TRACE(testing::Message() << c.base << " turned by " << c.turn);
        if (!c.level) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        ASSERT_EQ(d.size(), 1u);
        EXPECT_DOUBLE_EQ(val(d[0], LevelVariable::Time), 150.0);
    }
}
