// Soundings without a sensor fault whose message follows from what their
// own data show, each made from a bundled example by one change and run
// through TreskQC beside its twin: a calm wind level, pressures read in
// whole hPa or records sent out of order, a drop whose records end in
// flight, a sonde that floats a moment after its splash. Each gives its
// twin's message and rows, and says on standard error what it decided.

#include <cmath>
#include <cstdio>
#include <functional>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "TempDecoder.h"
#include "../support/CodingTime.h"

namespace {

std::string fixed(const char* format, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The lines of a file with the data lines at the given places (counted
// among the data lines from 0) exchanged, block for block: the records
// from a on and from b on, n of each.
std::string swappedBlocks(const std::string& path, int a, int b, int n,
                          const std::function<bool(const std::string&)>& isData)
{
    std::istringstream in(ProcessRunner::readAll(path));
    std::vector<std::string> lines;
    std::vector<std::size_t> data;
    std::string line;
    while (std::getline(in, line)) {
        if (isData(line)) data.push_back(lines.size());
        lines.push_back(line);
    }
    for (int k = 0; k < n; ++k) std::swap(lines[data.at(a + k)], lines[data.at(b + k)]);
    std::string out;
    for (const std::string& l : lines) out += l + '\n';
    return out;
}

bool isCsvData(const std::string& l) { return l.rfind("Data,", 0) == 0; }

// The CSV output's fields of a data line.
std::vector<std::string> fields(const std::string& line) { return splitFields(line, ','); }

// The wind groups (pressure group, wind group) of part B's section 21212.
std::vector<std::pair<std::string, std::string>> significantWinds(const TempDecoder& d)
{
    std::vector<std::pair<std::string, std::string>> winds;
    for (const auto& [marker, groups] : d.parts) {
        if (marker.substr(2) != "BB") continue;
        std::size_t i = 0;
        while (i < groups.size() && groups[i] != "21212") ++i;
        for (++i; i + 1 < groups.size(); i += 2) {
            const std::string& g = groups[i];
            if (g.size() != 5 || g[0] != g[1] || g == "31313" || g == "41414" || g == "51515")
                break;
            winds.emplace_back(g, groups[i + 1]);
        }
    }
    return winds;
}

// Knots of a dddff group (the hundreds of the speed ride on the direction).
int knots(const std::string& g) { return std::stoi(g.substr(3, 2)) + 100 * (std::stoi(g.substr(0, 3)) % 5); }

// The largest angle (deg) between a wind of 10 knots or more of the CSV
// rows and the direction a reader of the message interpolates between the
// significant wind levels around it: the unit vectors of the two levels'
// directions, linear in pressure, a calm level taking the other one's
// direction (WMO Manual on Codes: levels are chosen so that linear
// interpolation reproduces the profile). checked: the winds compared.
double farthestWindFromTheLevels(const std::vector<std::pair<std::string, std::string>>& levels,
                                 const std::string& csv, int& checked)
{
    struct Wind { double p, dir; bool calm; };
    std::vector<Wind> w;
    for (const auto& [pg, wg] : levels) {
        if (wg.find('/') != std::string::npos) continue;
        const int ppp = std::stoi(pg.substr(2));
        const int dd = std::stoi(wg.substr(0, 3));
        w.push_back({ppp < 100 ? ppp + 1000.0 : ppp, double(dd - dd % 5), knots(wg) == 0});
    }
    auto unit = [](double dir, double& u, double& v) {
        u = -std::sin(dir * M_PI / 180.0);
        v = -std::cos(dir * M_PI / 180.0);
    };
    double worst = 0.0;
    checked = 0;
    for (const std::string& line : dataLines(csv)) {
        const std::vector<std::string> f = splitFields(line, ',');
        if (f.size() < 7 || f[2].empty() || f[5].empty() || f[6].empty()) continue;
        const double p = std::stod(f[2]), speed = std::stod(f[5]), dir = std::stod(f[6]);
        if (speed * 1.94 < 10.0) continue;
        for (std::size_t k = 0; k + 1 < w.size(); ++k) {
            const Wind& a = w[k];
            const Wind& b = w[k + 1];
            if (!((a.p - p) * (p - b.p) > 0) || (a.calm && b.calm)) continue;
            double ua, va, ub, vb;
            unit(a.calm ? b.dir : a.dir, ua, va);
            unit(b.calm ? a.dir : b.dir, ub, vb);
            const double x = (p - a.p) / (b.p - a.p);
            const double u = ua + x * (ub - ua), v = va + x * (vb - va);
            const double ref = std::fmod(std::atan2(-u, -v) * 180.0 / M_PI + 360.0, 360.0);
            double d = std::fabs(std::fmod(dir - ref + 540.0, 360.0) - 180.0);
            worst = std::max(worst, d);
            ++checked;
        }
    }
    return worst;
}

}  // namespace

class WhatTheDataShowTest : public BatchTest {
protected:
    using Run = MessageRun;
    // TreskQC on the text, in the directory sub (made with a tresk.xml of
    // the given text when that is not empty).
    Run process(const std::string& name, const std::string& text, const std::string& config = "")
    {
        return messageRun(name, text, true, config.empty() ? "plain" : "configured", config);
    }
    // The drop cut after its first good record at or below the pressure
    // (hPa).
    static std::string cutAt(double p)
    {
        bool cut = false;
        return editedLines(dropExample(), [&](int, std::string& l) {
            if (!isDataLine(l)) return true;
            if (cut) return false;
            if (l.find(" S00 ") != std::string::npos && std::stod(words(l)[5]) >= p) cut = true;
            return true;
        });
    }
    static std::string noSurfaceContact()
    {
        return configText({{"DropsondeHitSfc", "0.000000"}});
    }

    // Every standard surface of part A of the one message is in the other,
    // its height within a unit of the code's and its temperature within
    // 0.2 deg C (the code's resolution of the two pressures' smoothing).
    static void expectSameStandardSurfaces(const std::string& message, const std::string& twin)
    {
        const std::vector<StandardLevel> a = TempDecoder(message).partA();
        const std::vector<StandardLevel> b = TempDecoder(twin).partA();
        ASSERT_EQ(a.size(), b.size());
        ASSERT_GT(a.size(), 5u);
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(b[i].pressure);
            EXPECT_EQ(a[i].pressure, b[i].pressure);
            EXPECT_EQ(a[i].hasHeight, b[i].hasHeight);
            if (a[i].hasHeight && b[i].hasHeight) {
                EXPECT_LE(std::fabs(a[i].height - b[i].height), a[i].pressure < 500 ? 10.0 : 1.0);
            }
            EXPECT_EQ(a[i].hasTemperature, b[i].hasTemperature);
            if (a[i].hasTemperature && b[i].hasTemperature) {
                EXPECT_LE(std::fabs(a[i].temperature - b[i].temperature), 0.21);
            }
        }
    }
};

// A calm wind level has no direction: the layers it bounds are split by
// the direction of the other level, as with a light wind there. The calm
// layer of the ascent is coded 00000, where its twin with 0.5 m/s codes a
// wind of 1 knot; every other significant wind is the twin's.
TEST_F(WhatTheDataShowTest, ACalmWindLevelSplitsTheLayersItBoundsAsALightWindDoes)
{
    // The ascent with its winds between 500 and 515 hPa at the given speed.
    auto layer = [&](const char* speed) {
        return editedLines(upExample(), [&](int, std::string& l) {
            if (!isDataLine(l)) return true;
            std::vector<std::string> w = words(l);
            const double p = std::stod(w[5]);
            if (p > 500.0 && p < 515.0) w[9] = speed;
            l = joined(w);
            return true;
        });
    };
    const Run calm = process("calm.txt", layer("0.00"));
    const Run light = process("light.txt", layer("0.50"));
    ASSERT_EQ(calm.result.exitCode, 0) << calm.result.err;
    ASSERT_EQ(light.result.exitCode, 0) << light.result.err;
    const auto calmWinds = significantWinds(TempDecoder(calm.message));
    const auto lightWinds = significantWinds(TempDecoder(light.message));
    ASSERT_EQ(calmWinds.size(), lightWinds.size()) << calm.message << light.message;
    int calmLevels = 0;
    for (std::size_t i = 0; i < calmWinds.size(); ++i) {
        SCOPED_TRACE(calmWinds[i].first);
        EXPECT_EQ(calmWinds[i].first, lightWinds[i].first);
        if (calmWinds[i].second == "00000") {
            ++calmLevels;
            EXPECT_LE(knots(lightWinds[i].second), 1) << lightWinds[i].second;
        } else {
            EXPECT_EQ(calmWinds[i].second, lightWinds[i].second);
        }
    }
    EXPECT_EQ(calmLevels, 1);
    // Every wind of 10 knots or more within the direction threshold (10
    // degrees) and the code's 5 degrees of the levels around it.
    int checked = 0;
    EXPECT_LE(farthestWindFromTheLevels(calmWinds, calm.csv, checked), 15.0);
    EXPECT_GT(checked, 1000);
    // The rest of the message is the twin's.
    TempDecoder a(calm.message), b(light.message);
    for (const auto& [marker, groups] : b.parts)
        if (marker.substr(2) != "BB") {
            EXPECT_EQ(a.parts[marker], groups) << marker;
        }
}

// A good pressure stays in every record order the readers accept and at
// every resolution the files carry: the rows keep their pressure and
// altitude, the message is the twin's, and nothing is warned of.
TEST_F(WhatTheDataShowTest, GoodPressuresStayInAnyRecordOrderAndAtAnyResolution)
{
    auto wholeHpa = [](const std::string& path) {
        return editedLines(path, [](int, std::string& l) {
            if (isCsvData(l)) {
                std::vector<std::string> f = fields(l);
                f[2] = fixed("%.0f", std::stod(f[2]));
                l.clear();
                for (std::size_t i = 0; i < f.size(); ++i) l += (i ? "," : "") + f[i];
            } else if (isDataLine(l) && l.find(" S00 ") != std::string::npos) {
                std::vector<std::string> w = words(l);
                w[5] = fixed("%.0f", std::stod(w[5]));
                l = joined(w);
            }
            return true;
        });
    };
    struct Case {
        const char* what;
        std::string changed, twin;
        bool sameMessage;  // else the same standard surfaces
    };
    const std::vector<Case> cases = {
        {"CSV ascent, records 500.0 and 501.0 s exchanged",
         swappedBlocks(realExample(), 500, 501, 1, isCsvData),
         ProcessRunner::readAll(realExample()), true},
        {"CSV ascent, two blocks of 20 records exchanged",
         swappedBlocks(realExample(), 1200, 1220, 20, isCsvData),
         ProcessRunner::readAll(realExample()), true},
        {"PIRL ascent, two data lines exchanged",
         swappedBlocks(upExample(), 2000, 2001, 1, isDataLine),
         ProcessRunner::readAll(upExample()), true},
        {"CSV ascent, pressures in whole hPa", wholeHpa(realExample()),
         ProcessRunner::readAll(realExample()), false},
        {"PIRL ascent, pressures in whole hPa", wholeHpa(upExample()),
         ProcessRunner::readAll(upExample()), false},
    };
    // The land-station form of the message (TT), whose standard surfaces
    // TempDecoder reads.
    const std::string landStation = configText({{"TempMsgType", "0.000000"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.changed, c.twin);
        const Run twin = process("twin.txt", c.twin, landStation);
        const Run changed = process("changed.txt", c.changed, landStation);
        ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
        ASSERT_EQ(changed.result.exitCode, 0) << changed.result.err;
        EXPECT_TRUE(warnings(changed.result.err).empty()) << changed.result.err;
        const std::vector<std::string> rows = dataLines(changed.csv), twinRows = dataLines(twin.csv);
        ASSERT_EQ(rows.size(), twinRows.size());
        // Pressure, altitude and ascent rate where the twin has them.
        int compared = 0, lost = 0;
        std::string first;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string> f = fields(rows[i]), g = fields(twinRows[i]);
            ASSERT_EQ(f[1], g[1]);
            for (int k : {2, 9, 14})
                if (k < static_cast<int>(g.size()) && !g[k].empty()) {
                    ++compared;
                    if (k < static_cast<int>(f.size()) && !f[k].empty()) continue;
                    if (lost++ == 0) first = rows[i];
                }
        }
        EXPECT_GT(compared, 1000);
        EXPECT_EQ(lost, 0) << "the first row that lost a value: " << first;
        if (c.sameMessage) {
            EXPECT_EQ(rows, twinRows);
            EXPECT_EQ(withoutCodingTime(changed.message), withoutCodingTime(twin.message));
        } else {
            expectSameStandardSurfaces(changed.message, twin.message);
        }
    }
}

// A CLASS file that TreskQC wrote (pressures to 0.1 hPa) and reads back
// keeps every pressure and altitude of the rows it was written from.
TEST_F(WhatTheDataShowTest, ACLASSFileWrittenAndReadBackKeepsEveryPressure)
{
    for (const std::string& example : {upExample(), realExample()}) {
        SCOPED_TRACE(example);
        ASSERT_EQ(run({"-i", example, "-c", "written.cls", "-e", "first.csv"}).exitCode, 0);
        const ProcessResult again = run({"-i", "written.cls", "-e", "again.csv"});
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(warnings(again.err).empty()) << again.err;
        auto complete = [](const std::string& csv) {
            int n = 0;
            for (const std::string& l : dataLines(csv)) {
                const std::vector<std::string> f = fields(l);
                n += f.size() > 9 && !f[2].empty() && !f[9].empty();
            }
            return n;
        };
        const int written = complete(read("first.csv"));
        EXPECT_GT(written, 3000);
        EXPECT_EQ(complete(read("again.csv")), written);
        EXPECT_EQ(dataLines(read("again.csv")).size(), dataLines(read("first.csv")).size());
    }
}

// A pressure that does go back, by more than the file's resolution, is
// still set aside, and the warning says how many and why; the rows that
// lost it are those the warning counts.
TEST_F(WhatTheDataShowTest, APressureThatGoesBackIsSetAsideWithAWarningThatCountsIt)
{
    // The ascent with its pressure 2 hPa higher for 30 s from 1000 s on.
    const std::string text = editedLines(realExample(), [](int, std::string& l) {
        if (!isCsvData(l)) return true;
        std::vector<std::string> f = fields(l);
        const double t = std::stod(f[1]);
        if (t >= 1000.0 && t < 1030.0) f[2] = fixed("%.3f", std::stod(f[2]) + 2.0);
        l.clear();
        for (std::size_t i = 0; i < f.size(); ++i) l += (i ? "," : "") + f[i];
        return true;
    });
    const Run twin = process("twin.csv", ProcessRunner::readAll(realExample()));
    const Run bumped = process("bumped.csv", text);
    ASSERT_EQ(bumped.result.exitCode, 0) << bumped.result.err;
    auto withoutPressure = [](const std::string& csv) {
        int n = 0;
        for (const std::string& l : dataLines(csv)) n += fields(l)[2].empty();
        return n;
    };
    const int lost = withoutPressure(bumped.csv) - withoutPressure(twin.csv);
    ASSERT_GT(lost, 0);
    const std::vector<std::string> said = warnings(bumped.result.err);
    ASSERT_EQ(said.size(), 1u) << bumped.result.err;
    EXPECT_EQ(said[0].rfind(std::to_string(lost) + " pressures from ", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("set aside by the pressure monotonic check, with their altitudes: an "
                           "ascent's pressure rising by up to"),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("more than the 0.001 mb the file gives its pressures in"),
              std::string::npos)
        << said[0];
}

// A drop whose records end while the sonde still falls, far above the
// sea by its GPS altitude and by the height integrated down from its
// launch, is coded as one that did not reach the surface: as with
// "DropsondeHitSfc" 0, message and rows, with a warning that says why. A
// drop that ends near the sea, or that stops falling on high ground,
// keeps its surface.
TEST_F(WhatTheDataShowTest, ADropThatEndsInFlightIsCodedWithoutASurface)
{
    struct Case {
        double cut;  // hPa
        const char* warning;
    };
    for (const Case& c : {Case{471, "No surface observation: the drop ends at 476.0 s (471.5 mb) "
                                    "still falling at 14.9 m/s, with a GPS altitude of 6227 m and "
                                    "a height integrated down from the launch altitude (15495 m) "
                                    "of 6180 m, more than 500 m above the ground (0 m): the sonde "
                                    "was still in flight when its records end"},
                          Case{701, "(701.9 mb) still falling at 12.6 m/s, with a GPS altitude "
                                    "of 3102 m"},
                          Case{900, "(900.8 mb) still falling at 11.4 m/s, with a GPS altitude "
                                    "of 1010 m"},
                          Case{300.5, "(301.1 mb) still falling at 18.3 m/s"}}) {
        SCOPED_TRACE(c.cut);
        const std::string text = cutAt(c.cut);
        const Run twin = process("cut.txt", text, noSurfaceContact());
        const Run run = process("cut.txt", text);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
        EXPECT_TRUE(warnings(twin.result.err).empty()) << twin.result.err;
        const std::vector<std::string> said = warnings(run.result.err);
        ASSERT_EQ(said.size(), 1u) << run.result.err;
        EXPECT_NE(said[0].find(c.warning), std::string::npos) << said[0];
        EXPECT_EQ(withoutCodingTime(run.message), withoutCodingTime(twin.message));
        EXPECT_EQ(dataLines(run.csv), dataLines(twin.csv));
        const TempDecoder d(run.message);
        ASSERT_EQ(d.parts.count("XXAA"), 1u);
        const std::vector<std::string>& a = d.parts.at("XXAA");
        ASSERT_GT(a.size(), 6u);
        // No surface observation: no temperature nor wind at the surface.
        EXPECT_EQ(a[5] + " " + a[6], "///// /////");
        if (c.cut < 500) {
            EXPECT_EQ(a[4], "99///");
        }
    }
}

// Where the sonde did reach the ground or the sea, the surface stays:
// drops that end a few metres above the sea still falling fast, one that
// floats a moment after its splash, one that stops on high ground.
TEST_F(WhatTheDataShowTest, ADropThatReachesTheGroundKeepsItsSurface)
{
    // The drop cut at 701 hPa, then 60 s at rest there (an ice sheet).
    auto onIce = [&] {
        const std::string cut = cutAt(701);
        std::string last;
        std::istringstream in(cut);
        for (std::string l; std::getline(in, l);)
            if (isDataLine(l)) last = l;
        std::string text = cut;
        std::vector<std::string> w = words(last);
        const double t = daySeconds(w[4]);
        for (int k = 1; k <= 120; ++k) {
            w[4] = timeWord(t + 0.5 * k);
            w[10] = "0.0";
            text += joined(w) + '\n';
        }
        return text;
    };
    // The drop with a record 0.5 s after its last one that no longer
    // falls by its vertical speed, and 288 empty records after it.
    auto floating = [&] {
        std::string text = ProcessRunner::readAll(dropExample()), last;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            if (isDataLine(l)) last = l;
        std::vector<std::string> w = words(last);
        const double t = daySeconds(w[4]);
        std::vector<std::string> a = w;
        a[4] = timeWord(t + 0.5);
        a[5] = fixed("%.2f", std::stod(w[5]) + 0.6);
        a[10] = "-3.0";
        text += joined(a) + '\n';
        const char* empty[] = {"9999.0", "99.00",    "999.0",    "999.0",   "999.00", "99.0",
                               "999.0000", "999.0000", "99999.0", "99",     "999.0",  "999.0"};
        for (int k = 1; k <= 288; ++k) {
            std::vector<std::string> e = w;
            e[4] = timeWord(t + 0.5 + 0.5 * k);
            for (int i = 0; i < 12; ++i) e[5 + i] = empty[i];
            e[19] = "99999.0";
            text += joined(e) + '\n';
        }
        return text;
    };
    // The drop cut at 471 hPa, still falling, with the GPS altitude word of
    // its data lines replaced (with launchToo, of every line, and every
    // altitude word: the launch altitude is taken from them).
    auto cutWithGps = [&](const char* gps, bool launchToo) {
        const std::string cut = cutAt(471);
        std::istringstream in(cut);
        std::string text;
        for (std::string l; std::getline(in, l);) {
            const bool launch = l.find("-D01 A00 ") != std::string::npos;
            if (isDataLine(l) || launch) {
                std::vector<std::string> w = words(l);
                if (!launch || launchToo) w[19] = gps;
                if (launchToo) w[13] = gps;
                l = joined(w);
            }
            text += l + '\n';
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* warning;  // all of the one warning, or null for none
    };
    const std::vector<Case> cases = {
        {"the whole drop, into the sea", ProcessRunner::readAll(dropExample()), nullptr},
        {"cut 9 m above the sea", cutAt(1011), nullptr},
        {"cut 40 m above the sea", cutAt(1007), nullptr},
        {"at rest on an ice sheet at 3100 m", onIce(), "after the splash at 703.0 s"},
        {"cut at 471 hPa, no GPS altitudes, no altitudes at all",
         cutWithGps("99999.0", true),
         "Surface observation kept, though the file cannot show that it was reached: the drop "
         "ends at 476.0 s (471.5 mb) still falling at 14.9 m/s, and it gives neither a GPS "
         "altitude there nor a launch altitude to integrate the height down from"},
        {"cut at 471 hPa, its GPS altitudes 10 m", cutWithGps("10.0", false),
         "which disagree on whether it was more than 500 m above the ground (0 m)"},
        {"one record afloat, then empty records", floating(),
         "289 data records after the splash at 965.0 s dropped: the sonde stops falling there "
         "(the one record with a pressure after it, at 965.5 s, gives a vertical speed of -3.0 "
         "m/s, slower than a fall of 6.0 m/s, and the 288 records after it have no pressure): "
         "the sonde was in the sea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run run = process("drop.txt", c.text);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        const std::vector<std::string> said = warnings(run.result.err);
        if (c.warning) {
            ASSERT_EQ(said.size(), 1u) << run.result.err;
            EXPECT_NE(said[0].find(c.warning), std::string::npos) << said[0];
            if (std::string(c.warning).size() > 100) {
                EXPECT_EQ(said[0], c.warning);
            }
        } else {
            EXPECT_TRUE(said.empty()) << run.result.err;
        }
        const TempDecoder d(run.message);
        ASSERT_EQ(d.parts.count("XXAA"), 1u);
        const std::vector<std::string>& a = d.parts.at("XXAA");
        ASSERT_GT(a.size(), 5u);
        EXPECT_EQ(a[4].substr(0, 2), "99");
        EXPECT_EQ(a[4].find('/'), std::string::npos) << a[4];
        EXPECT_EQ(a[5].find('/'), std::string::npos) << a[5];
    }
}
