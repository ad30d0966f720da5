/*
 * Checks the level model: the display text of each kind, a Level's values, flag and ordering,
 * Levels::sortLevels on levels that lack pressure or time, and the selection, annotation, print
 * rows, surface altitude, null series and assignment of Levels. Most tests take a Levels from a
 * full ProfileSounding run, then clear its list and push known levels, so that select, byPressure,
 * annotations and printRow are checked on contents fixed by hand. One run with a RecordingReporter
 * pins the order in which the steps report their names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Level.h"
#include "levels/Levels.h"
#include "data/ProgressReporter.h"
#include "ProfileSounding.h"

namespace {

// A NaN argument leaves that variable unset, so one helper makes pressure-only, time-only and
// neither-value levels; the sort tests below rely on these gaps.
Level make(int kind, double p, double t)
{
    Level l(kind);
    if (!std::isnan(p))
        l.setValue(LevelVariable::Pressure, p);
    if (!std::isnan(t))
        l.setValue(LevelVariable::Time, t);
    return l;
}

// Keeps every progress text in the order it arrives, so the test at the end of the dropsonde run
// can compare the whole sequence at once.
class RecordingReporter : public ProgressReporter {
public:
    std::vector<std::string> steps;
    void progress(std::string text) override { steps.push_back(text); }
};

} // namespace

// The exact display strings are pinned as they stand; kinds outside the table, here 34 and -1,
// both give "Unknown", and kindName gives the same text as text() for the level's kind.
TEST(LevelKindTest, DisplayTextsKeepTheirSpelling)
{
    EXPECT_EQ(LevelKind::text(0), "Standard");
    EXPECT_EQ(LevelKind::text(19), "Extrapolated Sfc Pressure");
    EXPECT_EQ(LevelKind::text(26), "Maximim Wind");
    EXPECT_EQ(LevelKind::text(33), "62626 Deep Layer Mean Wind");
    EXPECT_EQ(LevelKind::text(34), "Unknown");
    EXPECT_EQ(LevelKind::text(-1), "Unknown");
    EXPECT_EQ(Level(LevelKind::MaximumWind).kindName(), "Maximim Wind");
}

TEST(LevelTest, ValuesAreAbsentUntilSetAndReplaced)
{
    Level l(LevelKind::Tropopause);
    double out = 42;
    // A missing value returns false and leaves the output untouched: 42 is still there afterwards.
    EXPECT_FALSE(l.value(LevelVariable::Pressure, out));
    EXPECT_EQ(out, 42);
    l.setValue(LevelVariable::Pressure, 250);
    l.setValue(LevelVariable::Pressure, 240);
    ASSERT_TRUE(l.value(LevelVariable::Pressure, out));
    EXPECT_EQ(out, 240);
    EXPECT_FALSE(l.isFlagged());
    l.setFlag(true);
    EXPECT_TRUE(l.isFlagged());
}

TEST(LevelTest, OperatorLessComparesPressureThenTime)
{
    // Pressure decides first: 500 hPa comes before 600 hPa even though its time, 10, is later than
    // 5.
    EXPECT_TRUE(make(0, 500, 10) < make(0, 600, 5));
    EXPECT_TRUE(make(0, 500, 5) < make(0, 500, 10));
    EXPECT_FALSE(make(0, 500, 10) < make(0, 500, 5));
    // When either side lacks the deciding value the pair counts as not less; with both pressure on
    // one side and time on the other missing, neither orders before the other.
    EXPECT_FALSE(make(0, 500, NAN) < make(0, 500, 5));       // no time: equal
    EXPECT_TRUE(make(1, NAN, 5) < make(0, 500, 10));          // by time alone
    EXPECT_FALSE(make(1, NAN, 5) < make(0, 500, NAN));         // incomparable
}

// Trace of the expected order: pressured levels by rising pressure (200, 500, 700, the two 850s by
// time 150 then 200, 925, 1000), then the time-only kind 1, then kind 16 with neither value.
TEST(LevelOrderingTest, SortIsConsistentWithPlaceholdersAndTimeOnlyLevels)
{
    // The mix of a dropsonde that stopped aloft: pressure-only placeholders
    // and a time-only surface level, which Level::operator< cannot order.
    std::vector<Level> v = {make(1, NAN, 300),  make(0, 1000, NAN), make(0, 850, 200),
                            make(0, 925, NAN),  make(9, 200, 40),   make(22, 850, 150),
                            make(0, 700, 120),  make(16, NAN, NAN), make(0, 500, 80)};
    Levels::sortLevels(v);
    std::vector<std::pair<double, double>> got;
    for (const Level& l : v)
        got.push_back({val(l, LevelVariable::Pressure), val(l, LevelVariable::Time)});
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[0].kind(), 9);
    EXPECT_EQ(val(v[1], LevelVariable::Pressure), 500);
    EXPECT_EQ(val(v[2], LevelVariable::Pressure), 700);
    EXPECT_EQ(val(v[3], LevelVariable::Time), 150);   // equal pressures by time
    EXPECT_EQ(val(v[4], LevelVariable::Time), 200);
    EXPECT_EQ(val(v[5], LevelVariable::Pressure), 925);
    EXPECT_EQ(val(v[6], LevelVariable::Pressure), 1000);
    EXPECT_EQ(v[7].kind(), 1);                        // the time-only level after them
    EXPECT_EQ(v[8].kind(), 16);                       // neither: last
    // No later level is less than an earlier one.
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            EXPECT_FALSE(v[j] < v[i]) << i << " " << j;
}

// The time-only level at 15 s lands after the 200 hPa level at 10 s and before the 300 hPa level
// at 30 s, the first one whose time is later.
TEST(LevelOrderingTest, TimeOnlyLevelGoesBeforeTheFirstLaterLevel)
{
    std::vector<Level> v = {make(0, 300, 30), make(3, NAN, 15), make(0, 200, 10),
                            make(0, 400, 40)};
    Levels::sortLevels(v);
    EXPECT_EQ(val(v[0], LevelVariable::Pressure), 200);
    EXPECT_EQ(v[1].kind(), 3);
    EXPECT_EQ(val(v[2], LevelVariable::Pressure), 300);
}

TEST(LevelsModelTest, DropsondeThatStopsAloftSortsSafelyAndConsistently)
{
    ProfileSounding s;
    s.zStart = 6000;
    // The flight ends at 150 m while the surface altitude is 0, so the sonde never reaches the
    // surface and the surface level can carry a time but no pressure.
    s.zEnd = 150;     // stops about 995 hPa, in the air
    s.launchPoint = true;
    s.sfcAlt = 0;
    s.build();
    RecordingReporter rep;
    auto lv = s.levels(&rep);
    const auto& all = lv->levels();
    ASSERT_FALSE(ofKind(*lv, LevelKind::SurfaceThermodynamic).empty());
    Level sfc = ofKind(*lv, LevelKind::SurfaceThermodynamic)[0];
    EXPECT_FALSE(sfc.hasValue(LevelVariable::Pressure));
    EXPECT_TRUE(sfc.hasValue(LevelVariable::Time));
    // A pressure-only 1000 hPa placeholder exists.
    bool placeholder = false;
    for (const Level& l : ofKind(*lv, LevelKind::Standard))
        placeholder |= val(l, LevelVariable::Pressure) == 1000 && !l.hasValue(LevelVariable::Time);
    EXPECT_TRUE(placeholder);
    // Levels from a real run mixing time-only and pressure-only kinds must still come out with no
    // inverted pair.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(all[j] < all[i]) << i << " " << j;

    // Steps reported in their fixed order.
    std::vector<std::string> expected = {
        "surfce thermodynamic", "surface winds", "missing temperature",
        "highest thermodynamic", "110 mb thermodynamic", "inversions",
        "station base pressure", "110 mb wind", "highest wind",
        "extrapolate mandatory altitude", "GDL thermodynamic", "GDL winds", "tropopause",
        "missing RH", "standard", "maxwind", "62626"};
    EXPECT_EQ(rep.steps, expected);
}

TEST(LevelsModelTest, SelectUsesHalfOpenWindowAndFlags)
{
    ProfileSounding s;
    s.zStart = 3000;
    s.build();
    auto lv = s.levels();
    // Put three known levels in front.
    lv->levels().clear();
    lv->levels().push_back(make(0, 100, 1));
    lv->levels().push_back(make(0, 2000, 2));
    lv->levels().push_back(make(0, 500, 3));
    // Contents for the window checks: kind 0 at 100, 2000 and 500 hPa (the last flagged below),
    // kind 9 at 300 hPa, and a kind 0 level with no pressure.
    lv->levels().push_back(make(9, 300, 4));
    lv->levels().push_back(make(0, NAN, 5));
    lv->level(2).setFlag(true);
    // Only 100 hPa passes: 2000 falls on the excluded upper end, 500 is flagged and flags are off,
    // and the level without pressure never matches.
    auto a = lv->selectKind(0, 100, 2000, false);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(val(a[0], LevelVariable::Pressure), 100);
    // With flags allowed 500 hPa joins and the results keep list order, so it is second.
    auto b = lv->selectKind(0, 100, 2000, true);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(val(b[1], LevelVariable::Pressure), 500);
    // Kinds 0 and 9 give 100 and 300 hPa; byPressure counts the four levels that have a pressure,
    // flagged or not.
    EXPECT_EQ(lv->select({0, 9}, 0, 2000, false).size(), 2u);
    EXPECT_EQ(lv->byPressure().size(), 4u);
}

TEST(LevelsModelTest, AnnotationsAndPrintRows)
{
    ProfileSounding s;
    s.zStart = 3000;
    s.build();
    auto lv = s.levels();
    lv->levels().clear();
    Level a = make(LevelKind::MaximumWind, 250.04, 10);
    a.setValue(LevelVariable::WindSpeed, 40);
    lv->levels().push_back(a);
    lv->levels().push_back(make(LevelKind::Standard, NAN, 20));
    std::vector<DataPoint> pts = {DataPoint(1, 1)};
    std::vector<std::string> labels = {"old"};
    // The old point and label are replaced: only the level holding both wind speed and pressure
    // yields a point, with speed on x and pressure on y.
    lv->annotations(LevelVariable::WindSpeed, LevelVariable::Pressure, pts, labels);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].x(), 40);
    EXPECT_EQ(pts[0].y(), 250.04);
    // The pressure is printed to one decimal, so 250.04 shows as 250.0.
    EXPECT_EQ(labels[0], "Maximim Wind at 250.0 mb");
    // Each value fills a nine-character right-aligned field; each of the two missing values leaves
    // 18 blanks, and the kind name ends the row.
    EXPECT_EQ(lv->printRow(0), std::string("    10.0 ") + "   250.0 " + std::string(18, ' ') +
                                   "    40.0 " + std::string(18, ' ') + "Maximim Wind");
    // An index past the end of the list gives an empty row.
    EXPECT_EQ(lv->printRow(5), "");
}

TEST(LevelsModelTest, SurfaceAltitudeMinus999IsMissingAndZeroIsUsed)
{
    // The station base pressure level needs a surface altitude.
    for (double sfc : {-999.0, 0.0}) {
        ProfileSounding s;
        s.zStart = 3000;
        s.sfcAlt = sfc;
        s.build();
        auto lv = s.levels();
        double out;
        // -999 reads as no surface altitude, while 0 is a real one; the station base pressure
        // level exists only when the altitude is known.
        EXPECT_EQ(lv->surfaceAltitude(out), sfc == 0.0);
        EXPECT_EQ(ofKind(*lv, LevelKind::StationBasePressure).size(), sfc == 0.0 ? 1u : 0u);
    }
}

TEST(LevelsModelTest, NullSeriesGiveNoCrash)
{
    // With every series null, only the surface thermodynamic and surface wind levels may appear,
    // and they are expected to be empty.
    Levels lv(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, 1, 10, 10, 2.5, 10, false, 0, 60, 0);
    // Only the empty surface levels remain.
    for (const Level& l : lv.levels())
        EXPECT_TRUE(l.kind() == LevelKind::SurfaceThermodynamic ||
                    l.kind() == LevelKind::SurfaceWinds)
            << l.kindName();
}

TEST(LevelsModelTest, AssignmentCopiesSeriesContentsButNotLevels)
{
    ProfileSounding a, b;
    a.zStart = 3000;
    b.zStart = 2000;
    a.build();
    b.build();
    auto la = a.levels();
    auto lb = b.levels();
    size_t before = la->levels().size();
    int bPoints = b.pres.size();
    *la = *la;                               // changes nothing
    EXPECT_EQ(la->levels().size(), before);
    EXPECT_EQ(a.pres.size(), 301);
    *la = *lb;
    EXPECT_EQ(la->levels().size(), before);  // the levels stay
    EXPECT_EQ(a.pres.size(), bPoints);       // the series take b's points
    EXPECT_EQ(a.tdry.y(0), b.tdry.y(0));
}
