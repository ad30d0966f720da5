// Records that real field files hold around the flight itself, each added
// to a bundled example by one change and run through TreskQC beside the
// file without it: the sonde on the ground before its release, floating in
// the sea after the splash, a pressure sensor that stops while the others
// go on, a pressure that never changes. The flight gives the message and
// the rows of its twin, and the warning says what was set aside; a file
// without a pressure profile is refused. A sensor that stops is answered as
// a break of the telemetry is: the twin of such a file lacks those records.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "TempDecoder.h"

namespace {

// The example with lines inserted before its first data line (a CSV
// "Data," row or a line-record data line) and lines appended after its
// last one; make(first data line, k) gives the k-th line to insert.
std::string aroundTheData(const std::string& path, int before,
                          const std::function<std::string(const std::string&, int)>& make,
                          int after = 0,
                          const std::function<std::string(const std::string&, int)>& append = {})
{
    const std::string text = ProcessRunner::readAll(path);
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    auto isData = [](const std::string& l) { return l.rfind("Data,", 0) == 0 || isDataLine(l); };
    std::size_t first = 0, last = 0;
    while (first < lines.size() && !isData(lines[first])) ++first;
    for (std::size_t i = first; i < lines.size(); ++i)
        if (isData(lines[i])) last = i;
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == first)
            for (int k = 0; k < before; ++k) out += make(lines[first], k) + '\n';
        out += lines[i] + '\n';
        if (i == last)
            for (int k = 1; k <= after; ++k) out += append(lines[last], k) + '\n';
    }
    return out;
}

// A line-record data line with new words at the given indexes.
std::string withWords(const std::string& line, const std::vector<std::pair<int, std::string>>& w)
{
    std::vector<std::string> words_ = words(line);
    for (const auto& [i, word] : w) words_[i] = word;
    return joined(words_);
}

std::string fixed(const char* format, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

class OffFlightRecordsTest : public BatchTest {
protected:
    using Run = MessageRun;
    Run process(const std::string& name, const std::string& text) { return messageRun(name, text); }

    // One damaged file beside its twin: both exit 0, the twin warns of
    // nothing but what twinWarns holds (each warning part of one of its
    // lines), the damaged file says the same and what it set aside in one
    // warning more holding `warning` (none when null), and its message is
    // the twin's group for group. Its CSV rows are the twin's, or with
    // !sameRows as many rows at the same times.
    void expectAsTheTwin(const std::string& damagedText, const std::string& twinText,
                         const char* warning, bool sameRows = true,
                         const std::vector<std::string>& twinWarns = {})
    {
        const Run twin = process("twin", twinText);
        ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
        const std::vector<std::string> twinSaid = warnings(twin.result.err);
        ASSERT_EQ(twinSaid.size(), twinWarns.size()) << twin.result.err;
        for (std::size_t i = 0; i < twinWarns.size(); ++i)
            EXPECT_NE(twinSaid[i].find(twinWarns[i]), std::string::npos) << twinSaid[i];
        const Run damaged = process("damaged", damagedText);
        ASSERT_EQ(damaged.result.exitCode, 0) << damaged.result.err;
        std::vector<std::string> said = warnings(damaged.result.err);
        for (const std::string& w : twinSaid) {
            const auto same = std::find(said.begin(), said.end(), w);
            ASSERT_NE(same, said.end()) << "the twin's warning " << w;
            said.erase(same);
        }
        if (warning) {
            ASSERT_EQ(said.size(), 1u) << damaged.result.err;
            EXPECT_NE(said[0].find(warning), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty()) << damaged.result.err;
        }
        EXPECT_EQ(TempDecoder(damaged.message).parts, TempDecoder(twin.message).parts);
        if (sameRows) {
            EXPECT_EQ(dataLines(damaged.csv), dataLines(twin.csv));
        } else {
            auto times = [](const std::string& csv) {
                std::vector<std::string> t;
                for (const std::string& l : dataLines(csv)) t.push_back(splitFields(l, ',')[1]);
                return t;
            };
            EXPECT_EQ(times(damaged.csv), times(twin.csv));
        }
    }
};

// Each damaged file beside its twin: exit 0, one warning naming what was
// set aside, the message group for group and the flight's rows as the
// twin's.
TEST_F(OffFlightRecordsTest, TheFlightGivesTheMessageOfTheFileWithoutTheRecordsAroundIt)
{
    const std::string drop = ProcessRunner::readAll(dropExample());
    // The drop with the records after 830 hPa held at that pressure for
    // 120 s, and its twin without those records (a break of the telemetry).
    double frozenFrom = -1;
    std::string frozenAt;
    // removed: the twin; missing: a sensor that reads nothing instead.
    auto frozen = [&](bool removed, bool missing = false) {
        frozenFrom = -1;
        return editedLines(dropExample(), [&](int, std::string& l) {
            if (!isDataLine(l)) return true;
            std::vector<std::string> w = words(l);
            const double t = daySeconds(w[4]);
            if (frozenFrom < 0 && std::stod(w[5]) >= 830.0) {
                frozenFrom = t;
                frozenAt = w[5];
                return true;
            }
            if (frozenFrom < 0 || t >= frozenFrom + 120.0) return true;
            if (removed) return false;
            w[5] = missing ? "9999.0" : frozenAt;
            l = joined(w);
            return true;
        });
    };
    // After the splash: the surface pressure, a wet sensor, a drifting sonde.
    auto afloat = [](int frames) {
        return aroundTheData(dropExample(), 0, {}, frames, [](const std::string& last, int k) {
            const std::vector<std::string> w = words(last);
            return withWords(last, {{4, timeWord(daySeconds(w[4]) + 0.5 * k)},
                                    {6, "25.60"}, {7, "100.0"}, {8, "150.0"}, {9, "0.40"},
                                    {10, "0.0"}, {11, fixed("%.4f", std::stod(w[11]) - 1e-4 * k)},
                                    {13, "0.0"}, {15, "100.0"}, {16, "100.0"}, {19, "0.0"}});
        });
    };
    struct Case {
        const char* what;
        std::string damaged, twin;
        const char* warning;  // a part of the one warning
    };
    const std::vector<Case> cases = {
        {"CSV ascent, 300 s on the ground before the launch",
         aroundTheData(realExample(), 300,
                       [](const std::string&, int k) {
                           return "Data," + fixed("%.1f", k - 300.0) +
                                  ",1017.000,25.80,79.19,0.00,0.00,,,9.0,,22.00,0.00,0.00,0.00";
                       }),
         ProcessRunner::readAll(realExample()),
         "300 data records before the release at 0.0 s dropped: the pressure stays at 1017.00 mb"},
        {"PIRL ascent, data lines from 5 minutes before its LAU time",
         aroundTheData(upExample(), 600,
                       [](const std::string& first, int k) {
                           const std::vector<std::string> w = words(first);
                           return withWords(first, {{4, timeWord(daySeconds(w[4]) - 300.5 + 0.5 * k)},
                                                    {8, "0.0"}, {9, "0.00"}, {10, "0.0"}});
                       }),
         ProcessRunner::readAll(upExample()), "still on the ground"},
        {"drop, one frame afloat", afloat(1), drop,
         "1 data record after the splash at 965.0 s dropped"},
        {"drop, 5 s afloat", afloat(10), drop, "10 data records after the splash at 965.0 s"},
        {"drop, 30 s afloat", afloat(60), drop, "the sonde was in the sea"},
        {"drop, pressure frozen for 2 minutes", frozen(false), frozen(true),
         "239 data records after 816.5 s dropped: the pressure stays at 830.52 mb (within 0.01 mb) "
         "from 816.5 s to 936.0 s"},
        {"drop, pressure missing for 2 minutes while the others go on", frozen(false, true),
         frozen(true),
         "239 data records between 816.5 s and 936.5 s dropped: they have no pressure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectAsTheTwin(c.damaged, c.twin, c.warning);
    }
}

// Without a pressure that changes there is no profile: the file is
// refused with its reason and the outputs keep what they held.
TEST_F(OffFlightRecordsTest, APressureThatNeverChangesIsRefusedAndTouchesNoFile)
{
    struct Case {
        const char* what;
        std::string pressure, reads;
    };
    // The reader adds the file's pressure offset and 0.4 hPa to each value.
    for (const Case& c : {Case{"stuck at the ground value", "1012.30", "1012.70"},
                          Case{"stuck at the release value", "120.00", "120.40"}}) {
        SCOPED_TRACE(c.what);
        write("d.txt", editedLines(dropExample(), everyDataPressure(c.pressure)));
        expectRefusedKeepingOutputs(
            "d.txt", "cannot read sounding d.txt\nThe file has no pressure profile: the pressure "
                     "of all its 1928 usable data records stays at " +
                         c.reads +
                         " mb (within 0.1 mb), so the sonde never moved or its pressure sensor "
                         "never measured; file refused.\n");
    }
}

// What real sensors and seas add around the flight, each by one change to a
// bundled example beside the file without it: a ground check whose pressure
// wanders, timed before the launch; a sonde riding the swell after its
// splash, or whose first frame in the sea already reads the wet sensor; a
// stretch of pressures written in whole hPa; data lines whose time word
// names no second of a clock. The flight gives the twin's message and rows;
// what was set aside is said in one warning, and nothing when nothing was.
TEST_F(OffFlightRecordsTest, NoisyGroundChecksSwellAndCoarseReadingsLeaveTheFlightAsItIs)
{
    const std::string drop = ProcessRunner::readAll(dropExample());
    // A sensor's wander on the ground, within +-amplitude.
    auto wander = [](int k, double amplitude) {
        return amplitude * (0.6 * std::sin(0.37 * k) + 0.4 * std::sin(1.91 * k + 1.0));
    };
    auto csvGround = [&](double amplitude) {
        return aroundTheData(realExample(), 300, [=](const std::string&, int k) {
            return "Data," + fixed("%.1f", k - 300.0) + "," +
                   fixed("%.3f", 1017.0 + wander(k, amplitude)) +
                   ",27.80,79.19,0.00,0.00,,,9.0,,24.00,0.00,0.00,0.00";
        });
    };
    auto pirlGround = [&](double amplitude) {
        return aroundTheData(upExample(), 600, [=](const std::string& first, int k) {
            const std::vector<std::string> w = words(first);
            return withWords(first, {{4, timeWord(daySeconds(w[4]) - 300.5 + 0.5 * k)},
                                     {5, fixed("%.2f", std::stod(w[5]) + wander(k, amplitude))},
                                     {6, fixed("%.2f", std::stod(w[6]) + 2.0)},
                                     {8, "0.0"}, {9, "0.00"}, {10, "0.0"}});
        });
    };
    // The ascent with its LAU time 300 s early, and the same with 300 s of
    // ground check after that time (the sonde at rest, its speed 0).
    write("early.txt", editedLines(upExample(), [](int, std::string& l) {
              if (l.find("-T01 LAU ") != std::string::npos) {
                  std::vector<std::string> w = words(l);
                  w[4] = timeWord(daySeconds(w[4]) - 300.0);
                  l = joined(w);
              }
              return true;
          }));
    const std::string early = read("early.txt");
    auto earlyGround = [&](double amplitude) {
        return aroundTheData(path("early.txt"), 600, [=](const std::string& first, int k) {
            const std::vector<std::string> w = words(first);
            return withWords(first, {{4, timeWord(daySeconds(w[4]) - 300.5 + 0.5 * k)},
                                     {5, fixed("%.2f", std::stod(w[5]) + wander(k, amplitude))},
                                     {6, fixed("%.2f", std::stod(w[6]) + 2.0)},
                                     {8, "0.0"}, {9, "0.00"}, {10, "0.0"}});
        });
    };
    // Frames after the last one of the drop, at its pressure plus `rise`
    // and a swell of +-amplitude hPa and the given period, the sensors wet.
    auto swell = [](int frames, double amplitude, double period, double rise = 0.0) {
        return aroundTheData(dropExample(), 0, {}, frames, [=](const std::string& last, int k) {
            const std::vector<std::string> w = words(last);
            const double p = std::stod(w[5]) + rise +
                             amplitude * std::sin(2.0 * M_PI * 0.5 * k / period);
            return withWords(last, {{4, timeWord(daySeconds(w[4]) + 0.5 * k)},
                                    {5, fixed("%.2f", p)}, {6, "25.60"}, {7, "100.0"},
                                    {8, "150.0"}, {9, "0.40"}, {10, "0.0"}, {13, "0.0"},
                                    {15, "100.0"}, {16, "100.0"}, {19, "0.0"}});
        });
    };
    // The drop as a CSV file without a vertical speed column: the CSV
    // TreskQC writes of it, without its Ascent column and without the
    // surface row the processing adds after the last frame.
    write("drop.txt", drop);
    ASSERT_EQ(run({"-i", "drop.txt", "-e", "drop.csv"}).exitCode, 0);
    std::string csvDrop;
    {
        std::istringstream in(read("drop.csv"));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        while (!lines.empty() && lines.back().rfind("Data,", 0) != 0) lines.pop_back();
        if (!lines.empty()) lines.pop_back();
        for (std::string l : lines) {
            if (l.rfind("Fields,", 0) == 0 || l.rfind("Units,", 0) == 0 ||
                l.rfind("Data,", 0) == 0)
                l.erase(l.rfind(','));
            csvDrop += l + '\n';
        }
    }
    ASSERT_EQ(csvDrop.find(",Ascent"), std::string::npos);
    write("drop-nodz.csv", csvDrop);
    // Rows after its last one as `swell` makes frames, the altitudes 0, at
    // the sea's level, 0.6 hPa above the last frame's pressure: without a
    // vertical speed in the file, the pressure alone says where the fall
    // stops.
    auto csvSwell = [&](int frames, double amplitude, double period) {
        const double rise = 0.6;
        return aroundTheData(path("drop-nodz.csv"), 0, {}, frames,
                             [=](const std::string& last, int k) {
            std::vector<std::string> f = splitFields(last, ',');
            const double p = std::stod(f[2]) + rise +
                             amplitude * std::sin(2.0 * M_PI * 0.5 * k / period);
            f[1] = fixed("%.1f", std::stod(f[1]) + 0.5 * k);
            f[2] = fixed("%.2f", p);
            f[3] = "25.60";
            f[4] = "100.00";
            f[5] = "0.40";
            f[6] = "150.00";
            f[9] = "0.0";
            f[10] = "0.0";
            std::string row = f[0];
            for (std::size_t i = 1; i < f.size(); ++i) row += "," + f[i];
            return row;
        });
    };
    // A sonde still falling, whose last reading dips: nothing goes.
    std::string csvDip = csvDrop;
    {
        const std::size_t row = csvDip.rfind("Data,");
        const std::size_t end = csvDip.find('\n', row);
        std::vector<std::string> f = splitFields(csvDip.substr(row, end - row), ',');
        f[2] = fixed("%.2f", std::stod(f[2]) - 0.05);
        std::string text = f[0];
        for (std::size_t i = 1; i < f.size(); ++i) text += "," + f[i];
        csvDip = csvDip.substr(0, row) + text + '\n';
    }
    // The 100 data lines of the drop from 496 hPa on, edited or left out.
    auto hundredLines = [](const std::function<bool(std::vector<std::string>&)>& edit) {
        int seen = 0;
        return editedLines(dropExample(), [&](int, std::string& l) {
            if (!isDataLine(l)) return true;
            std::vector<std::string> w = words(l);
            if (seen == 0 && std::stod(w[5]) < 496.0) return true;
            if (++seen > 100) return true;
            if (!edit(w)) return false;
            l = joined(w);
            return true;
        });
    };
    const std::string wholeHpa = hundredLines([](std::vector<std::string>& w) {
        w[5] = fixed("%.2f", std::floor(std::stod(w[5]) - 0.61) + 0.61);
        return true;
    });
    const std::string second61 = hundredLines([](std::vector<std::string>& w) {
        w[4] = w[4].substr(0, 4) + "61.00";
        return true;
    });
    const std::string without = hundredLines([](std::vector<std::string>&) { return false; });
    struct Case {
        const char* what;
        std::string damaged, twin;
        const char* warning;  // a part of the one warning; null: none
        // The rows as the twin's; otherwise as many rows at the same times
        // (the pressures written in whole hPa are not the twin's).
        bool sameRows = true;
        // What the twin warns of too (parts of its warnings).
        std::vector<std::string> twinWarns = {};
    };
    // The ascent launched 300 s early: its smoothed first pressure, 301 s
    // after the station's launch value, lies above it.
    const std::vector<std::string> earlyWarns = {
        "1 pressure from 300.5 s to 300.5 s set aside by the pressure monotonic check"};
    const std::vector<Case> cases = {
        {"CSV ascent, 300 s of ground check before the launch, +-0.1 hPa", csvGround(0.1),
         ProcessRunner::readAll(realExample()),
         "300 data records before the launch at 0.0 s dropped: they are timed before it"},
        {"CSV ascent, 300 s of ground check before the launch, +-0.3 hPa", csvGround(0.3),
         ProcessRunner::readAll(realExample()), "the sonde was still on the ground"},
        {"PIRL ascent, data lines before its LAU time, +-0.1 hPa", pirlGround(0.1),
         ProcessRunner::readAll(upExample()), "600 data records before the launch at 0.0 s"},
        {"PIRL ascent, data lines before its LAU time, +-0.3 hPa", pirlGround(0.3),
         ProcessRunner::readAll(upExample()), "the sonde was still on the ground"},
        {"PIRL ascent launched 300 s early, ground check after it, +-0.1 hPa",
         earlyGround(0.1), early,
         "600 data records before the release at 300.5 s dropped: the sonde starts rising", true,
         earlyWarns},
        {"PIRL ascent launched 300 s early, ground check after it, +-0.3 hPa",
         earlyGround(0.3), early, "the sonde was still on the ground", true, earlyWarns},
        {"drop, 5 s afloat in a swell of +-0.2 hPa, 8 s", swell(10, 0.2, 8.0), drop,
         "10 data records after the splash at 965.0 s dropped"},
        {"drop, 30 s afloat in a swell of +-0.05 hPa, 8 s", swell(60, 0.05, 8.0), drop,
         "60 data records after the splash at 965.0 s dropped"},
        {"drop, 30 s afloat in a swell of +-0.5 hPa, 5 s", swell(60, 0.5, 5.0), drop,
         "the sonde was in the sea"},
        {"drop, 20 s afloat in a swell of +-0.3 hPa, 15 s", swell(40, 0.3, 15.0), drop,
         "the sonde was in the sea"},
        {"drop, its first frame at the sea's pressure reads the wet sensor",
         swell(10, 0.0, 8.0, 0.6), drop, "10 data records after the splash at 965.0 s"},
        {"CSV drop without vertical speeds, 5 s afloat in a swell of +-0.2 hPa, 8 s",
         csvSwell(10, 0.2, 8.0), csvDrop, "10 data records after the splash at 965.0 s dropped"},
        {"CSV drop without vertical speeds, 30 s afloat in a swell of +-0.05 hPa, 8 s",
         csvSwell(60, 0.05, 8.0), csvDrop, "60 data records after the splash at 965.0 s dropped"},
        {"CSV drop without vertical speeds, 30 s afloat in a swell of +-0.5 hPa, 5 s",
         csvSwell(60, 0.5, 5.0), csvDrop, "the sonde was in the sea"},
        {"CSV drop without vertical speeds, 20 s afloat in a swell of +-0.3 hPa, 15 s",
         csvSwell(40, 0.3, 15.0), csvDrop, "the sonde was in the sea"},
        {"CSV drop without vertical speeds, its first frame in the sea reads the wet sensor",
         csvSwell(10, 0.0, 8.0), csvDrop,
         "10 data records after the splash at 965.0 s dropped"},
        {"CSV drop without vertical speeds, still falling, its last reading 0.05 hPa low", csvDip,
         csvDip, nullptr},
        {"drop, 100 pressures written in whole hPa", wholeHpa, drop, nullptr, false},
        {"drop, 100 time words that name second 61", second61, without,
         "100 data records dropped: they have no time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectAsTheTwin(c.damaged, c.twin, c.warning, c.sameRows, c.twinWarns);
    }
}
