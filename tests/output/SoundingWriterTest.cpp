/*
 * Tests the formatting helpers of SoundingWriter and how each writer reports failure. The stream
 * writers are run against a good string stream, a stream whose open failed, and /dev/full. The
 * netCDF writer, which opens its file by name, is given a path in a directory that does not exist.
 * A writer's result is read through ok() and errorText() after construction.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"
#include "output/NetcdfWriter.h"
#include "output/SoundingWriter.h"
#include "OutputTestSupport.h"

using namespace outtest;

// Only a value equal to exactly -999.0 (or -999 for the integer form) is replaced. -999.0001 still
// prints, rounding to " -999.0". formatChoice prints the first value when the flag is true and the
// second when it is false.
TEST(SoundingWriter, FormatOrReplacesExactlyMissingOnly)
{
    SoundingWriter w("x");
    EXPECT_EQ(w.formatOr(" %6.1f", -999.0, 9999.0), " 9999.0");
    EXPECT_EQ(w.formatOr(" %6.1f", -999.0001, 9999.0), " -999.0");
    EXPECT_EQ(w.formatOr("%.2f", 12.345, 0.0), "12.35");
    EXPECT_EQ(w.formatIntOr("%d", -999, 7), "7");
    EXPECT_EQ(w.formatIntOr("%d", -998, 7), "-998");
    EXPECT_EQ(w.formatChoice("%.0f", 1.0, 2.0, true), "1");
    EXPECT_EQ(w.formatChoice("%.0f", 1.0, 2.0, false), "2");
}

TEST(SoundingWriter, DegreesMinutes)
{
    SoundingWriter w("x");
    // The result is whole degrees, a space, then minutes with two decimals. For example, 105.1234
    // gives 0.1234 × 60 = 7.404 minutes, shown as "07.40".
    const std::pair<double, const char*> cases[] = {
        {105.1234, "105 07.40"},
        {0.5, "0 30.00"},
        {10.99999, "10 60.00"},  // rounded minutes are not carried
        {-105.5, "105 30.00"},   // sign dropped
        {40.25, "40 15.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w.degreesMinutes(c.first), c.second) << c.first;
}

// Each writer tells whether its file was written whole: into a good stream
// yes; into a stream that failed to open, or onto a full device, no.
TEST(SoundingWriter, StreamWritersReportWhetherTheFileWasWrittenWhole)
{
    const Table t = threeRows();
    const SoundingHeader h = sampleHeader(true);
    // Each entry builds its writer on the given stream and returns ok(), passing errorText() back
    // through error.
    typedef std::function<bool(std::ostream&, std::string*)> Write;
    const std::pair<const char*, Write> writers[] = {
        {"CLASS", [&](std::ostream& out, std::string* error) {
             // The attributes are empty, and every column is present because threeRows fills them
             // all.
             ClassWriter w("f", out, t.rows(), h, {}, t.time.data(), t.pres.data(),
                           t.tdry.data(), t.rh.data(), t.wspd.data(), t.wdir.data(),
                           t.u.data(), t.v.data(), t.lat.data(), t.lon.data(),
                           t.alt.data(), t.dz.data());
             *error = w.errorText();
             return w.ok();
         }},
        {"CSV", [&](std::ostream& out, std::string* error) {
             CsvWriter w("f", out, t.rows(), h, {}, t.time.data(), t.pres.data(),
                         t.tdry.data(), t.rh.data(), t.wspd.data(), t.wdir.data(),
                         t.u.data(), t.v.data(), t.lat.data(), t.lon.data(),
                         t.alt.data(), t.gpsAlt.data(), t.dz.data(), true, false);
             *error = w.errorText();
             return w.ok();
         }},
        {"IXO", [&](std::ostream& out, std::string* error) {
             IxoWriter w("f", out, t.rows(), h, {}, t.time.data(), t.pres.data(),
                         t.tdry.data(), t.rh.data(), t.wspd.data(), t.wdir.data(),
                         t.u.data(), t.v.data(), t.lat.data(), t.lon.data(),
                         t.alt.data(), t.gpsAlt.data(), t.dz.data());
             *error = w.errorText();
             return w.ok();
         }},
    };
    for (const auto& w : writers) {
        std::string error;
        std::ostringstream good;
        EXPECT_TRUE(w.second(good, &error)) << w.first;
        EXPECT_EQ(error, "") << w.first;
        // A header plus three rows is expected to exceed 500 bytes, so a writer that stops after
        // its header fails here.
        EXPECT_GT(good.str().size(), 500u) << w.first;

        // Opening a file in a missing directory leaves the stream failed. error still holds ""
        // from the good run, so a non-empty text shows that this call set it.
        std::ofstream badPath("/nonexistent-dir/sounding.out");
        EXPECT_FALSE(w.second(badPath, &error)) << w.first;
        EXPECT_NE(error, "") << w.first;

        // /dev/full takes the open but refuses every byte (a full disk).
        std::ofstream full("/dev/full");
        // Without an open /dev/full, the full-device check below would only repeat the failed-open
        // case.
        ASSERT_TRUE(full.is_open());
        EXPECT_FALSE(w.second(full, &error)) << w.first;
        EXPECT_NE(error, "") << w.first;
    }
}

TEST(SoundingWriter, NetcdfWriterReportsAnImpossiblePath)
{
    const Table t = threeRows();
    // NetcdfWriter takes a path rather than a stream, so the failure must come from its own open
    // and must name that path.
    NetcdfWriter w("/nonexistent-dir/sounding.nc", t.rows(), sampleHeader(true), {},
                   t.time.data(), t.pres.data(), t.tdry.data(), t.rh.data(),
                   t.wspd.data(), t.wdir.data(), t.u.data(), t.v.data(),
                   t.lat.data(), t.lon.data(), t.alt.data(), t.gpsAlt.data(),
                   t.dz.data());
    EXPECT_FALSE(w.ok());
    EXPECT_NE(w.errorText().find("/nonexistent-dir/sounding.nc"), std::string::npos)
        << w.errorText();
}
