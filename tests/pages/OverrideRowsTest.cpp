// The decisions of the Main page's override rows, apart from its widgets:
// the check of a typed text, the options RECOMPUTE defines, the height
// choices' options, the overrides the processing could not apply and the
// launch time text.

#include "PageFixture.h"
#include "../support/HeaderFields.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/Registry.h"
#include "pages/OverrideRows.h"
#include "qc/QCEngine.h"
#include "sounding/SoundingHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One call of OverrideRows::error: the row index, which may lie outside 0..RowCount-1, the text as
// typed, and the exact message expected back.
struct ErrorCase {
    int row;
    const char* typed;
    const char* said;   // the whole error; empty: the text is taken
};

// Blank or whitespace-only text is taken, and taking it clears the override. The bounds are
// inclusive (0 and 86400 pass, 86400.5 fails). Spaces round the text are trimmed before the check
// and the quoted text is shown trimmed (" -5 " appears as "-5"). A trailing unit, a comma decimal,
// "nan", an exponent far past the range, or a letter O among digits are all refused. Rows outside
// the table give no error whatever the text.
TEST(OverrideRowsTest, ATypedTextIsTakenOnlyWhenWhollyANumberInItsRange)
{
    // Each message is built as the row's label, " override: ", the trimmed text in quotes, then
    // "is not a number from low to high."
    const ErrorCase cases[] = {
        {OverrideRows::EndOfDrop, "", ""},
        {OverrideRows::EndOfDrop, " \t ", ""},
        {OverrideRows::EndOfDrop, "0", ""},
        {OverrideRows::EndOfDrop, "86400", ""},
        {OverrideRows::EndOfDrop, "86400.5",
         "End of drop time (s) override: \"86400.5\" is not a number from 0 to 86400."},
        {OverrideRows::EndOfDrop, " -5 ",
         "End of drop time (s) override: \"-5\" is not a number from 0 to 86400."},
        {OverrideRows::LaunchPressure, " 1013.5 ", ""},
        {OverrideRows::LaunchPressure, "1013.5hPa",
         "Launch Pressure (mb) override: \"1013.5hPa\" is not a number from 1 to 1200."},
        {OverrideRows::LaunchTemperature, "12,5",
         "Launch Temperature (deg C) override: \"12,5\" is not a number from -100 to 50."},
        {OverrideRows::LaunchRH, "100", ""},
        {OverrideRows::LaunchRH, "2.6e207",
         "Launch RH (%) override: \"2.6e207\" is not a number from 0 to 100."},
        {OverrideRows::LaunchWindSpeed, "150.01",
         "Launch Wind Speed (m/s) override: \"150.01\" is not a number from 0 to 150."},
        {OverrideRows::LaunchWindDirection, "360", ""},
        {OverrideRows::LaunchLatitude, "-90", ""},
        {OverrideRows::LaunchLongitude, "nan",
         "Launch Longitude (deg) override: \"nan\" is not a number from -180 to 180."},
        {OverrideRows::LaunchAltitude, "50001",
         "Launch Altitude (m) override: \"50001\" is not a number from -1000 to 50000."},
        {OverrideRows::SurfacePressure, "1O12",
         "Surface Pressure (mb) override: \"1O12\" is not a number from 1 to 1200."},
        {OverrideRows::SurfaceAltitude, "-1000", ""},
        {-1, "junk", ""},
        {OverrideRows::RowCount, "junk", ""},
    };
    // Each case is checked on its own, so one failure does not hide the rest.
    for (const ErrorCase& c : cases) {
        // The trace puts the row index and typed text into any failure, so the failing entry can
        // be found in the table.
        SCOPED_TRACE(std::to_string(c.row) + " \"" + c.typed + "\"");
        EXPECT_EQ(OverrideRows::error(c.row, c.typed), c.said);
    }
}

// Checks the row table against the options the engine knows and checks each row's flags.
TEST(OverrideRowsTest, EveryRowFeedsItsOwnOptionWithARange)
{
    // The options are collected in a set, so the size check after the loop passes only if no two
    // rows share an option name.
    std::set<std::string> options;
    for (int r = 0; r < OverrideRows::RowCount; ++r) {
        SCOPED_TRACE(r);
        const OverrideRows::RowInfo& row = OverrideRows::row(r);
        EXPECT_STREQ(OverrideRows::overrideOption(r), row.option);
        options.insert(row.option);
        // A misspelt option would have no range in QC and never reach it.
        double low = 0.0, high = 0.0;
        // QCEngine has a range for the option of every row except EndOfDrop. If a row's option
        // name were misspelt, this lookup would return false for it.
        EXPECT_EQ(QCEngine::overrideRange(row.option, low, high), r != OverrideRows::EndOfDrop);
        // This is the row's own range, the one quoted in error messages. It must be a finite
        // interval with low strictly below high.
        OverrideRows::range(r, low, high);
        EXPECT_LT(low, high);
        EXPECT_TRUE(std::isfinite(low) && std::isfinite(high));
        // Only the surface rows are a dropsonde's alone.
        EXPECT_EQ(row.dropsondeOnly,
                  r == OverrideRows::SurfacePressure || r == OverrideRows::SurfaceAltitude);
    }
    // Equal to RowCount only if every row's option name is distinct.
    EXPECT_EQ(options.size(), static_cast<size_t>(OverrideRows::RowCount));
    // An index outside the table gives a non-null empty string, not nullptr, because STREQ treats
    // nullptr and "" as different.
    EXPECT_STREQ(OverrideRows::overrideOption(-1), "");
    EXPECT_STREQ(OverrideRows::overrideOption(OverrideRows::RowCount), "");

    // The launch values whose effect shows on the QC series' first point.
    const char* const series[OverrideRows::RowCount] = {
        nullptr, "QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir",
        nullptr, nullptr,  nullptr,  nullptr, nullptr};
    // The expected table is indexed by row number, so it depends on the rows' enum order. A null
    // on either side is compared as "" so that null and empty count alike.
    for (int r = 0; r < OverrideRows::RowCount; ++r) {
        const char* s = OverrideRows::row(r).launchSeries;
        EXPECT_EQ(std::string(s ? s : ""), std::string(series[r] ? series[r] : "")) << r;
    }
}

// ascending is true for an ascent and false for a drop. The same struct serves the row table and
// the box table.
struct UseCase {
    bool ascending;
    int index;   // a row or a box
    bool enabled;
};

// What an ascent leaves unused: the surface rows' overrides, "Hit surface?"
// and "Surface Altitude Unknown"; a drop uses every row and box.
TEST(OverrideRowsTest, AnAscentLeavesOnlyTheDropsondesOwnRowsAndBoxesUnused)
{
    using R = OverrideRows;
    // On a drop every row is enabled. On an ascent only SurfacePressure and SurfaceAltitude are
    // off. An index outside the table is disabled in both cases.
    const UseCase rows[] = {
        {false, R::EndOfDrop, true},           {true, R::EndOfDrop, true},
        {false, R::LaunchPressure, true},      {true, R::LaunchPressure, true},
        {false, R::LaunchTemperature, true},   {true, R::LaunchTemperature, true},
        {false, R::LaunchRH, true},            {true, R::LaunchRH, true},
        {false, R::LaunchWindSpeed, true},     {true, R::LaunchWindSpeed, true},
        {false, R::LaunchWindDirection, true}, {true, R::LaunchWindDirection, true},
        {false, R::LaunchLatitude, true},      {true, R::LaunchLatitude, true},
        {false, R::LaunchLongitude, true},     {true, R::LaunchLongitude, true},
        {false, R::LaunchAltitude, true},      {true, R::LaunchAltitude, true},
        {false, R::SurfacePressure, true},     {true, R::SurfacePressure, false},
        {false, R::SurfaceAltitude, true},     {true, R::SurfaceAltitude, false},
        {false, -1, false},                    {true, R::RowCount, false},
    };
    for (const UseCase& c : rows) {
        SCOPED_TRACE(std::string(c.ascending ? "ascent" : "drop") + ", row " +
                     std::to_string(c.index));
        EXPECT_EQ(R::rowEnabled(c.index, c.ascending), c.enabled);
    }
    // On an ascent HitSurfaceBox and SurfaceAltitudeUnknownBox are off, while HeightsMissingBox
    // stays on. Indices -1 and BoxCount are never enabled.
    const UseCase boxes[] = {
        {false, R::HitSurfaceBox, true},
        {true, R::HitSurfaceBox, false},
        {false, R::HeightsMissingBox, true},
        {true, R::HeightsMissingBox, true},
        {false, R::SurfaceAltitudeUnknownBox, true},
        {true, R::SurfaceAltitudeUnknownBox, false},
        {false, -1, false},
        {true, R::BoxCount, false},
    };
    for (const UseCase& c : boxes) {
        SCOPED_TRACE(std::string(c.ascending ? "ascent" : "drop") + ", box " +
                     std::to_string(c.index));
        EXPECT_EQ(R::boxEnabled(c.index, c.ascending), c.enabled);
    }
    // The labels are listed in box index order, so box(b) is checked for each b from 0 to
    // BoxCount-1.
    const char* const labels[R::BoxCount] = {"Hit surface?", "Set heights missing?",
                                             "Surface Altitude Unknown (Dropsonde over land)"};
    for (int b = 0; b < R::BoxCount; ++b) EXPECT_STREQ(R::box(b).label, labels[b]) << b;
}

// The surface rows show what the processing found, the others what the
// file reported.
TEST(OverrideRowsTest, OnlyTheSurfaceRowsShowTheProcessingsResult)
{
    using R = OverrideRows;
    // Each pair is a row and the showsResult value expected for it.
    const std::pair<int, bool> rows[] = {
        {R::EndOfDrop, false},       {R::LaunchPressure, false},      {R::LaunchTemperature, false},
        {R::LaunchRH, false},        {R::LaunchWindSpeed, false},     {R::LaunchWindDirection, false},
        {R::LaunchLatitude, false},  {R::LaunchLongitude, false},     {R::LaunchAltitude, false},
        {R::SurfacePressure, true},  {R::SurfaceAltitude, true},
    };
    // The table must cover every row, so adding a row without an entry here fails the test.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(R::RowCount));
    for (const auto& [row, result] : rows) EXPECT_EQ(R::row(row).showsResult, result) << row;
}

// Texts starts with every entry empty, so there is no refusal: firstRow is -1 and the message is
// empty.
TEST(OverrideRowsTest, RefusalNamesEveryBadRowAndTheFirstToMend)
{
    OverrideRows::Texts texts;
    EXPECT_EQ(OverrideRows::refusal(texts).firstRow, -1);
    EXPECT_EQ(OverrideRows::refusal(texts).message, "");

    // The bad texts are set out of row order on purpose.
    texts[OverrideRows::LaunchRH] = "101";
    texts[OverrideRows::LaunchPressure] = "1013";   // taken
    texts[OverrideRows::SurfacePressure] = "x";
    texts[OverrideRows::LaunchTemperature] = "-101";
    // The message lists the bad rows in row order, not in the order they were set: Temperature,
    // then RH, then Surface Pressure. Each line ends with a newline, and a blank line comes before
    // "Nothing was recomputed." LaunchPressure's "1013" is in range, so it is not named.
    const OverrideRows::Refusal refused = OverrideRows::refusal(texts);
    // firstRow is the earliest bad row in row order, LaunchTemperature, even though LaunchRH was
    // set first.
    EXPECT_EQ(refused.firstRow, OverrideRows::LaunchTemperature);
    EXPECT_EQ(refused.message,
              "Launch Temperature (deg C) override: \"-101\" is not a number from -100 to 50.\n"
              "Launch RH (%) override: \"101\" is not a number from 0 to 100.\n"
              "Surface Pressure (mb) override: \"x\" is not a number from 1 to 1200.\n"
              "\nNothing was recomputed.");
}

// The text given to apply, whether the option exists afterwards, and the value it then holds.
struct ApplyCase {
    const char* text;
    bool defined;
    double value;
};

// apply reads only the leading number and ignores what follows: " +7kg " gives 7 and "-3e2x" gives
// -300. A text with no leading number ("abc") gives 0, and so does the overflowing "1e999". This
// is more lenient than error(), which refuses all of these. Blank text removes the option.
TEST(OverrideRowsTest, ATextDefinesItsOptionFromItsLeadingNumberOrRemovesIt)
{
    const ApplyCase cases[] = {
        {"12.5", true, 12.5},   {" +7kg ", true, 7.0}, {"-3e2x", true, -300.0},
        {"abc", true, 0.0},     {"1e999", true, 0.0},  {"", false, 0.0},
        {" \t", false, 0.0},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh registry for each case, so a removal in one case cannot affect the next.
        Registry registry;
        ConfigSet config(&registry);
        // The option starts at 5 with range 0..10. apply must replace it outright: -300 lies
        // outside 0..10 and is still stored.
        config.defineNumeric("launchPresOverride", 5.0, 0.0, 10.0, true, false);
        OverrideRows::apply(config, "launchPresOverride", c.text);
        ConfigOption* option = config.option("launchPresOverride");
        ASSERT_EQ(option != nullptr, c.defined);
        if (!option) continue;
        // Value, default, minimum and maximum all become the one applied number, so the option is
        // pinned to it.
        EXPECT_EQ(option->numericValue(), c.value);
        EXPECT_EQ(option->defaultNumeric(), c.value);
        EXPECT_EQ(option->minimum(), c.value);
        EXPECT_EQ(option->maximum(), c.value);
        EXPECT_FALSE(option->isPersistent());
    }
}

// Checks that the order RECOMPUTE applies the rows in is a permutation of all rows, and that
// applyAll applies each text.
TEST(OverrideRowsTest, RecomputeDefinesEveryRowsOptionOnce)
{
    const std::array<int, OverrideRows::RowCount>& order = OverrideRows::applyOrder();
    std::array<int, OverrideRows::RowCount> sorted = order;
    // Sorting a permutation of 0..RowCount-1 gives 0, 1, 2, …, so any repeated or missing row
    // breaks the check that follows.
    std::sort(sorted.begin(), sorted.end());
    for (int r = 0; r < OverrideRows::RowCount; ++r) EXPECT_EQ(sorted[r], r);
    // The launch altitude first, the end of the drop last.
    EXPECT_EQ(order.front(), OverrideRows::LaunchAltitude);
    EXPECT_EQ(order.back(), OverrideRows::EndOfDrop);

    Registry registry;
    ConfigSet config(&registry);
    OverrideRows::Texts texts;
    // Each option is predefined at 99. Row r gets the text r+1 (row 3 gets "4"), so a read of r+1
    // proves the text replaced the 99.
    for (int r = 0; r < OverrideRows::RowCount; ++r) {
        texts[r] = std::to_string(r + 1);
        config.defineNumeric(OverrideRows::row(r).option, 99.0, 0.0, 100.0, true, false);
    }
    // A blank text, so applyAll must remove LaunchRH's option instead of defining it.
    texts[OverrideRows::LaunchRH] = "";
    OverrideRows::applyAll(config, texts);
    for (int r = 0; r < OverrideRows::RowCount; ++r) {
        SCOPED_TRACE(r);
        double value = 0.0;
        const bool defined = config.getNumeric(OverrideRows::row(r).option, value);
        // getNumeric returns false for the removed option only.
        EXPECT_EQ(defined, r != OverrideRows::LaunchRH);
        if (defined) {
            EXPECT_EQ(value, r + 1.0);
        }
    }
}

// A fresh HeightChoices has hitSurface true and the other two choices false.
TEST(OverrideRowsTest, HeightChoicesGoToTheirOptionsAndARefusedOneIsSaid)
{
    Registry registry;
    ConfigSet config(&registry);
    OverrideRows::HeightChoices choices;
    // Nothing defined: nothing changes, nothing refused.
    OverrideRows::loadChoices(config, choices);
    EXPECT_TRUE(choices.hitSurface);
    EXPECT_FALSE(choices.heightsMissing);
    EXPECT_FALSE(choices.surfaceAltitudeUnknown);
    // A missing option is not counted as a refusal, so storeChoices still returns true.
    EXPECT_TRUE(OverrideRows::storeChoices(config, choices));

    // DropsondeHitSfc carries hitSurface, SetHtsMissing carries heightsMissing and SfcAltUnknown
    // carries surfaceAltitudeUnknown. Choices are stored as 1 for true and 0 for false.
    config.defineNumeric("DropsondeHitSfc", 1.0, 0.0, 1.0, true, false);
    config.defineNumeric("SetHtsMissing", 0.0, 0.0, 1.0, true, false);
    // Only 0 is in this one's range.
    config.defineNumeric("SfcAltUnknown", 0.0, 0.0, 0.0, true, false);
    choices.hitSurface = false;
    choices.heightsMissing = true;
    EXPECT_TRUE(OverrideRows::storeChoices(config, choices));
    double value = -1.0;
    ASSERT_TRUE(config.getNumeric("DropsondeHitSfc", value));
    EXPECT_EQ(value, 0.0);
    ASSERT_TRUE(config.getNumeric("SetHtsMissing", value));
    EXPECT_EQ(value, 1.0);

    choices.surfaceAltitudeUnknown = true;
    // Storing true means 1, which is outside SfcAltUnknown's range of 0..0. storeChoices returns
    // false and the option keeps 0.
    EXPECT_FALSE(OverrideRows::storeChoices(config, choices));
    ASSERT_TRUE(config.getNumeric("SfcAltUnknown", value));
    EXPECT_EQ(value, 0.0);
    OverrideRows::HeightChoices loaded;
    // This true is preset so that the load below visibly overwrites it with the stored 0.
    loaded.surfaceAltitudeUnknown = true;
    OverrideRows::loadChoices(config, loaded);
    EXPECT_FALSE(loaded.hitSurface);
    EXPECT_TRUE(loaded.heightsMissing);
    EXPECT_FALSE(loaded.surfaceAltitudeUnknown);
}

// The clock fields given to setClock and the text expected back.
struct TimeCase {
    int year, month, day, hour, minute, second;
    const char* shown;
};

// The expected text is "HH:MM:SS", four spaces, then "DD-Mon-YYYY". Fields past their range roll
// over: second 60 at 23:59 on 31 Dec 2023 becomes 00:00:00 on 01 Jan 2024. Day 30 of February
// 2024, a leap year with 29 days, becomes 01 Mar.
TEST(OverrideRowsTest, LaunchTimeIsShownNormalisedInUtc)
{
    const TimeCase cases[] = {
        {2024, 9, 12, 17, 45, 0, "17:45:00    12-Sep-2024"},
        {2023, 12, 31, 23, 59, 60, "00:00:00    01-Jan-2024"},
        {2024, 2, 30, 6, 5, 4, "06:05:04    01-Mar-2024"},
        {1999, 1, 1, 0, 0, 0, "00:00:00    01-Jan-1999"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.shown);
        SoundingHeader header;
        HeaderFields::setClock(header, c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(OverrideRows::launchTimeText(header), c.shown);
    }
}

// noticeText ends every notice with a newline, so two notices give "a\nb\n" and none gives "".
// oneDecimal keeps the sign of a value that rounds to zero (-0.04 gives "-0.0"), and 965.05 shows
// as "965.0", not "965.1".
TEST(OverrideRowsTest, NoticesEndEachLine)
{
    EXPECT_EQ(OverrideRows::noticeText({}), "");
    EXPECT_EQ(OverrideRows::noticeText({"a", "b"}), "a\nb\n");
    EXPECT_EQ(OverrideRows::oneDecimal(-0.04), "-0.0");
    EXPECT_EQ(OverrideRows::oneDecimal(965.05), "965.0");
}

// The overrides the processing of an example sounding could not apply.
class OverrideRowsRunTest : public PageFixture {};

// A case name for the trace, the row and text pairs to apply, whether QC is switched off, and the
// notices expected.
struct IneffectiveCase {
    const char* name;
    std::vector<std::pair<int, const char*>> given;
    bool qcOff;
    std::vector<std::string> said;
};

// A speed or a direction given alone is named as having had no effect; the two together give no
// notice. With QC off, one notice covers all the given overrides instead of one per row. With QC
// off and nothing given, there is no notice.
TEST_F(OverrideRowsRunTest, AnOverrideThatDidNotReachTheSoundingIsSaidWithItsReason)
{
    const IneffectiveCase cases[] = {
        {"none", {}, false, {}},
        {"pressure taken", {{OverrideRows::LaunchPressure, "121"}}, false, {}},
        {"speed alone",
         {{OverrideRows::LaunchWindSpeed, "4"}},
         false,
         {"The Launch Wind Speed (m/s) override had no effect: a launch wind is taken only from "
          "both a speed and a direction."}},
        {"direction alone",
         {{OverrideRows::LaunchWindDirection, "90"}},
         false,
         {"The Launch Wind Direction (deg) override had no effect: a launch wind is taken only "
          "from both a speed and a direction."}},
        {"speed and direction", {{OverrideRows::LaunchWindSpeed, "12"},
                                 {OverrideRows::LaunchWindDirection, "100"}}, false, {}},
        {"QC off",
         {{OverrideRows::LaunchPressure, "121"}, {OverrideRows::SurfaceAltitude, "3"}},
         true,
         {"The overrides had no effect: QC is switched off (\"DoQC\" is 0)."}},
        {"QC off, none given", {}, true, {}},
    };
    for (const IneffectiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // open replaces doc_, so each case starts again from the example file's own configuration.
        CLoftaEdDoc* doc = open(dropsonde());
        ConfigSet& config = *doc->configSet();
        for (const auto& [row, text] : c.given)
            OverrideRows::apply(config, OverrideRows::row(row).option, text);
        // DoQC must be defined in the document's configuration, because the pointer returned by
        // option() is used without a check.
        if (c.qcOff) config.option("DoQC")->setNumeric(0.0);
        doc->process();
        // ineffective is asked only after process(), since it reads the run that process()
        // produced.
        EXPECT_EQ(OverrideRows::ineffective(config, *doc->processingRun()), c.said);
    }
}

} // namespace
