// Soundings damaged the way field files get damaged, each made from a
// bundled example by one change and run through TreskQC: a sonde whose
// every record is unusable, a sonde that never reached the ground or rose
// again, a clock that jumps, a flight over a pole, a bad launch position.
// Each gives the sound result or a refusal with its reason, never a
// plausible wrong message.

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "TempDecoder.h"
#include "data/TextHelpers.h"

namespace {

// The data rows of a CSV output: time, latitude, longitude, wind speed
// (-999 for an empty cell).
struct Row {
    double time, lat, lon, speed;
};
std::vector<Row> csvRows(const std::string& text)
{
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Data,", 0) != 0) continue;
        std::vector<std::string> f;
        std::stringstream cells(line);
        std::string c;
        while (std::getline(cells, c, ',')) f.push_back(c);
        auto value = [&f](std::size_t i) { return i < f.size() && !f[i].empty() ? std::stod(f[i]) : -999.0; };
        rows.push_back({value(1), value(7), value(8), value(5)});
    }
    return rows;
}

// Great-circle distance (m) on a sphere of the Earth's mean radius.
double distance(double lat1, double lon1, double lat2, double lon2)
{
    const double r = 3.14159265358979 / 180.0;
    const double h = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) *
                         std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * 6371000.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

class DamagedSoundingTest : public BatchTest {};

// A drop without one usable record is refused with its reason; the files
// named as outputs keep what they held.
TEST_F(DamagedSoundingTest, DropWithoutAUsableRecordIsRefusedAndTouchesNoFile)
{
    struct Case {
        const char* what;
        std::function<bool(int, std::string&)> edit;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"every record marked bad",
         [](int, std::string& l) {
             if (isDataLine(l)) l[11] = '1';
             return true;
         },
         "of its 1930 data records, 1930 are marked bad"},
        {"every pressure missing", everyDataPressure("9999.0"),
         "of its 1930 data records, 2 are marked bad, 1928 have no pressure"},
        {"every pressure 0", everyDataPressure("0.0"),
         "of its 1930 data records, 2 are marked bad, 1928 have a pressure outside 1 to 1200 mb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("d.txt", editedLines(dropExample(), c.edit));
        expectRefusedKeepingOutputs(
            "d.txt", "cannot read sounding d.txt\nThe file has no usable data record (one with a "
                     "time, a pressure and no bad mark): " +
                         c.reason + "; file refused.\n");
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
        EXPECT_EQ(entries, 5) << "the input and the four outputs, no temporary file";
    }
}

// "DropsondeHitSfc" is set by default: a drop that ends higher than any
// ground, or that rises again, still gets no surface observation, and the
// warning says why.
TEST_F(DamagedSoundingTest, NoSurfaceWhereTheSondeCannotHaveMetTheGround)
{
    // The launch observation and the first two records (which the ambient
    // equilibration leaves out): the drop ends at the launch's 120.0 hPa.
    const std::string twoRecords = editedLines(dropExample(), [](int n, std::string&) {
        return n <= 12;
    });
    // The drop down to 500 hPa, then the records back up to 243 hPa
    // replayed in reverse order with their times going on.
    std::string rises;
    {
        std::vector<std::string> head, data;
        editedLines(dropExample(), [&](int, std::string& l) {
            (isDataLine(l) ? data : head).push_back(l);
            return true;
        });
        std::size_t bottom = 0, top = 0;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const double p = std::stod(words(data[i])[5]);
            if (data[i][11] != '0') continue;
            if (top == 0 && p >= 243.0) top = i;
            if (p >= 500.0) {
                bottom = i;
                break;
            }
        }
        ASSERT_GT(bottom, top);
        for (const std::string& l : head) rises += l + '\n';
        for (std::size_t i = 0; i <= bottom; ++i) rises += data[i] + '\n';
        const double t = daySeconds(words(data[bottom])[4]);
        for (std::size_t i = bottom, k = 1; i-- > top; ++k) {
            std::vector<std::string> w = words(data[i]);
            w[4] = timeWord(t + 0.5 * k);
            rises += joined(w) + '\n';
        }
    }
    // The drop's clock going back 1000 s at data record 1000 (500 s): the
    // record time rule ends the drop there, near 494 hPa.
    const std::string jumps = editedLines(dropExample(), [](int, std::string& l) {
        if (isDataLine(l) && daySeconds(words(l)[4]) >= daySeconds("174500.00") + 500.0) {
            std::vector<std::string> w = words(l);
            w[4] = timeWord(daySeconds(w[4]) - 1000.0);
            l = joined(w);
        }
        return true;
    });
    struct Case {
        const char* what;
        std::string text;
        std::string warning;  // the last warning
        double lastTime;      // s; no output row after it
        std::size_t warnings = 1;
    };
    const std::vector<Case> cases = {
        {"ends at 120 hPa", twoRecords,
         "No surface observation: the drop ends at 120.0 mb, higher than any ground on Earth "
         "(the surface pressure is 300 mb or more everywhere)",
         1.0},
        {"rises again from 500 hPa", rises, "The sonde rises again after ", 507.0},
        {"clock goes back at 500 s", jumps,
         "No surface observation: the drop ends where its clock goes back, at 499.5 s (493.7 mb), "
         "not at the ground",
         499.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("d.txt", c.text);
        const ProcessResult r = run({"-i", "d.txt", "-w", "d.wmo", "-e", "d.csv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> w = warnings(r.err);
        EXPECT_EQ(w.size(), c.warnings) << r.err;
        if (!w.empty()) { EXPECT_EQ(w.back().substr(0, c.warning.size()), c.warning); }
        const TempDecoder message(read("d.wmo"));
        ASSERT_TRUE(message.parts.count("XXAA"));
        EXPECT_EQ(message.parts.at("XXAA").at(4), "99///") << "no surface pressure coded";
        const std::vector<Row> rows = csvRows(read("d.csv"));
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(rows.back().time, c.lastTime) << "nothing after the end of the drop";
    }
}

// An ascent's launch observation is taken on the ground the sonde rises
// from: a launch pressure higher than any ground (120 hPa) or below the
// sonde's first pressure (900 hPa under 990 hPa) is missing, with a
// warning, and codes no surface there; the rest of the message is that of
// the file without it.
TEST_F(DamagedSoundingTest, NoAscentSurfaceWhereTheGroundCannotBe)
{
    auto withLaunchPressure = [](const char* p) {
        return editedLines(upExample(), [p](int, std::string& l) {
            if (l.rfind("PIRL-D01 A00 ", 0) == 0) {
                std::vector<std::string> w = words(l);
                EXPECT_EQ(w[5], "990.0");
                w[5] = p;
                l = joined(w);
            }
            return true;
        });
    };
    write("none.txt", withLaunchPressure("9999"));
    const ProcessResult none = run({"-i", "none.txt", "-w", "none.wmo"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    struct Case {
        const char* pressure;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"120.0", "The launch pressure 120.0 mb is higher than any ground on Earth (the surface "
                  "pressure is 300 mb or more everywhere): it is missing, and the surface has no "
                  "pressure"},
        {"900.0", "The launch pressure 900.0 mb is below the sonde's first pressure, 990.1 mb at "
                  "0.5 s: the sonde cannot start below the ground; the launch pressure is "
                  "missing, and the surface has no pressure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        write("bad.txt", withLaunchPressure(c.pressure));
        const ProcessResult r = run({"-i", "bad.txt", "-w", "bad.wmo"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(warnings(r.err), std::vector<std::string>{c.warning});
        const TempDecoder message(read("bad.wmo"));
        ASSERT_TRUE(message.parts.count("IIAA"));
        EXPECT_EQ(message.parts.at("IIAA").at(6), "99///") << "no surface pressure coded";
        EXPECT_EQ(message.parts, TempDecoder(read("none.wmo")).parts);
    }
}

// A record whose time cannot be right is dropped by the one rule, with a
// warning; a clock that jumps back ends the sounding there: the records
// after the jump are never mixed into the profile.
TEST_F(DamagedSoundingTest, RecordsThatCannotBePlacedInTimeStayOutOfTheProfile)
{
    const std::string csvExample = realExample();
    const std::string extraRow = "Data,%s,30.0,-50.0,10.0,5.0,90.0,-22.8,-43.2,24000.0,24000.0,"
                                 "-70,1,1,5\n";
    auto withRowAt = [&](const char* t) {
        std::string row = extraRow;
        row.replace(row.find("%s"), 2, t);
        return ProcessRunner::readAll(csvExample) + row;
    };
    // One record in the middle with its time moved 2000 s ahead.
    const std::string oneAhead = editedLines(csvExample, [](int n, std::string& l) {
        if (n == 1030) {
            EXPECT_EQ(l.rfind("Data,1000.0,", 0), 0u) << l;
            l.replace(5, 6, "3000.0");
        }
        return true;
    });

    write("clean.csv", ProcessRunner::readAll(csvExample));
    const ProcessResult clean = run({"-i", "clean.csv", "-w", "clean.wmo", "-e", "clean.out"});
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    ASSERT_EQ(clean.err, "");
    struct Case {
        const char* what;
        std::string text;
        std::string warning;
    };
    const std::vector<Case> same = {
        {"a row at 1e15 s", withRowAt("1000000000000000.0"),
         "1 data record dropped: time more than 21600.0 s from the launch, longer than any "
         "sounding lasts (the first: data record 3528, 1e+15 s)"},
        {"a row at 1e5 s", withRowAt("100000.0"),
         "1 data record dropped: time more than 21600.0 s from the launch, longer than any "
         "sounding lasts (the first: data record 3528, 100000.0 s)"},
        {"one time 2000 s ahead", oneAhead,
         "1 data record dropped: time more than 60.0 s away from both neighbouring records (the "
         "first: data record 1001, 3000.0 s)"},
    };
    for (const Case& c : same) {
        SCOPED_TRACE(c.what);
        write("d.csv", c.text);
        const ProcessResult r = run({"-i", "d.csv", "-w", "d.wmo", "-e", "d.out"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(warnings(r.err), std::vector<std::string>{c.warning});
        // The other records give the profile of the file without it.
        const TempDecoder message(read("d.wmo")), reference(read("clean.wmo"));
        EXPECT_EQ(message.parts, reference.parts);
        std::vector<std::string> rows = dataLines(read("d.out"));
        if (std::string(c.what) == "one time 2000 s ahead") {
            const std::vector<std::string> all = dataLines(read("clean.out"));
            EXPECT_EQ(rows.size() + 1, all.size());
        } else {
            EXPECT_EQ(rows, dataLines(read("clean.out")));
        }
    }

    // An ascent whose clock goes back 1000 s at data record 3092.
    const std::string jump = editedLines(upExample(), [](int n, std::string& l) {
        if (n >= 3100 && isDataLine(l)) {
            std::vector<std::string> w = words(l);
            w[4] = timeWord(daySeconds(w[4]) - 1000.0);
            l = joined(w);
        }
        return true;
    });
    write("jump.txt", jump);
    const ProcessResult r = run({"-i", "jump.txt", "-w", "jump.wmo", "-e", "jump.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(warnings(r.err),
              std::vector<std::string>{
                  "The time goes back from 1545.5 s to 546.0 s at data record 3092: the sounding "
                  "ends before it; 3108 data records from there on cannot be placed in time and "
                  "are dropped"});
    const std::vector<Row> rows = csvRows(read("jump.csv"));
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        ASSERT_GT(rows[i].time, rows[i - 1].time) << "times ascend, none repeated";
    EXPECT_EQ(rows.back().time, 1545.5);
    // The standard surfaces the sonde passed before the jump are those of
    // the undamaged file; none above the end of the placed records (near
    // 330 hPa) is coded. Part A: call sign, day, three position groups,
    // station height, the surface, then a triplet per surface from 1000 hPa.
    write("up.txt", ProcessRunner::readAll(upExample()));
    ASSERT_EQ(run({"-i", "up.txt", "-w", "up.wmo"}).exitCode, 0);
    const std::vector<std::string> damaged = TempDecoder(read("jump.wmo")).parts.at("IIAA");
    const std::vector<std::string> whole = TempDecoder(read("up.wmo")).parts.at("IIAA");
    ASSERT_GT(damaged.size(), 27u);
    ASSERT_GT(whole.size(), 27u);
    EXPECT_EQ(damaged[21].substr(0, 2), "50");
    for (std::size_t i = 2; i <= 23; ++i) EXPECT_EQ(damaged[i], whole[i]) << i;
    EXPECT_EQ(damaged[24].substr(0, 2), "40");
    EXPECT_EQ(whole[27].substr(0, 2), "30");
    EXPECT_NE(damaged[27].substr(0, 2), "30");
}

// A flight over a pole stays on the globe: latitudes within +-90,
// longitudes within the file's range, and no position moves faster than
// the wind that carries it.
TEST_F(DamagedSoundingTest, PositionsNearThePolesStayOnTheGlobe)
{
    struct Case {
        const char* what;
        std::string text;
        const char* name;
        double lowestLongitude = -180.0;
    };
    const std::vector<Case> cases = {
        {"drop launched at 90 N",
         editedLines(dropExample(),
                     [](int n, std::string& l) {
                         if (n == 10) l.replace(l.find(" 38.50000 "), 10, " 90.00000 ");
                         return true;
                     }),
         "d.txt"},
        {"the same with longitudes from 0 to 360",
         editedLines(dropExample(),
                     [](int n, std::string& l) {
                         if (n == 10) l.replace(l.find(" -70.25000 38.50000 "), 20,
                                                " 289.75000 90.00000 ");
                         return true;
                     }),
         "d.txt", 0.0},
        {"ascent launched 110 m from the south pole",
         editedLines(realExample(),
                     [](int, std::string& l) {
                         if (l.rfind("Latitude,", 0) == 0) l = "Latitude,-89.9990,\"units=deg\"";
                         return true;
                     }),
         "d.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.name, c.text);
        const ProcessResult r = run({"-i", c.name, "-e", "out.csv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<Row> rows;
        for (const Row& row : csvRows(read("out.csv")))
            if (row.lat != -999.0) rows.push_back(row);
        ASSERT_GT(rows.size(), 1000u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& b = rows[i];
            ASSERT_LE(std::fabs(b.lat), 90.0) << b.time;
            ASSERT_GE(b.lon, c.lowestLongitude) << b.time;
            ASSERT_LE(b.lon, c.lowestLongitude + 360.0) << b.time;
            if (i == 0) continue;
            const Row& a = rows[i - 1];
            // The written positions are rounded to 1e-5 degrees (1.1 m).
            const double fastest = std::max(a.speed, b.speed) * (b.time - a.time) + 3.0;
            ASSERT_LE(distance(a.lat, a.lon, b.lat, b.lon), fastest) << b.time;
        }
    }
}

// No position is carried across a gap in the winds: after records lost to
// a receiver outage, or when the first records come long after the launch,
// the positions start again from the records' own and stay with those of
// the whole flight (a walk across the gap with the mean of the winds at
// its two ends is kilometres off).
TEST_F(DamagedSoundingTest, NoPositionIsCarriedAcrossAGap)
{
    // The ascent without its data records from `from` to `to` s.
    auto without = [](double from, double to) {
        return editedLines(upExample(), [from, to](int, std::string& l) {
            if (!isDataLine(l)) return true;
            const double t = daySeconds(words(l)[4]) - daySeconds("111500.00");
            return t < from || t >= to;
        });
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"an outage from 100 s to 1600 s", without(100.0, 1600.0)},
        {"records from 1500 s on only", without(0.0, 1500.0)},
    };
    write("whole.txt", ProcessRunner::readAll(upExample()));
    ASSERT_EQ(run({"-i", "whole.txt", "-e", "whole.csv"}).exitCode, 0);
    std::map<double, Row> whole;
    for (const Row& row : csvRows(read("whole.csv"))) whole[row.time] = row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("gap.txt", c.text);
        const ProcessResult r = run({"-i", "gap.txt", "-e", "gap.csv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int compared = 0;
        double farthest = 0.0, at = 0.0;   // degrees, s
        for (const Row& row : csvRows(read("gap.csv"))) {
            if (row.time < 1500.0 || !whole.count(row.time)) continue;
            const Row& w = whole[row.time];
            const double off = row.lat == -999.0
                                   ? 999.0
                                   : std::max(std::fabs(row.lat - w.lat), std::fabs(row.lon - w.lon));
            if (off > farthest) farthest = off, at = row.time;
            ++compared;
        }
        EXPECT_GT(compared, 2500);
        EXPECT_LT(farthest, 0.01) << "at " << at << " s (0.01 degrees: about 1 km)";
    }
}

// A launch latitude of 91 is no position: the launch position is missing,
// and the records' positions are still there, walked from the first record
// that has one.
TEST_F(DamagedSoundingTest, BadLaunchLatitudeLeavesTheRecordsTheirPositions)
{
    write("good.txt", ProcessRunner::readAll(dropExample()));
    write("bad.txt", editedLines(dropExample(), [](int n, std::string& l) {
              if (n == 10) l.replace(l.find(" 38.50000 "), 10, " 91.00000 ");
              return true;
          }));
    ASSERT_EQ(run({"-i", "good.txt", "-e", "good.csv"}).exitCode, 0);
    const ProcessResult r = run({"-i", "bad.txt", "-e", "bad.csv", "-w", "bad.wmo"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TempDecoder(read("bad.wmo")).parts.at("XXAA").at(1), "99///")
        << "the launch latitude is missing";
    const std::vector<Row> good = csvRows(read("good.csv")), bad = csvRows(read("bad.csv"));
    ASSERT_EQ(good.size(), bad.size());
    int positions = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        if (good[i].lat == -999.0) continue;
        ASSERT_NE(bad[i].lat, -999.0) << good[i].time;
        EXPECT_NEAR(bad[i].lat, good[i].lat, 1e-3) << good[i].time;
        EXPECT_NEAR(bad[i].lon, good[i].lon, 1e-3) << good[i].time;
        ++positions;
    }
    EXPECT_GT(positions, 1800);
}

}  // namespace
