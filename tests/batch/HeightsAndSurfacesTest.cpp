// Heights and surfaces of drops, each fixture made from the bundled
// dropsonde by one change and run through TreskQC beside its twin: the
// heights integrated down from the aircraft's (geometric) altitude are the
// geopotential heights the message reports, as those integrated up from
// the sea are; a drop onto land of unknown height keeps its surface.

#include <cmath>
#include <cstdio>
#include <random>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "TempDecoder.h"

namespace {

std::string fixed(const char* format, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The geometric height (m) of a geopotential height H: Z = r0 H / (r0 - H)
// (U.S. Standard Atmosphere, 1976, eq. 18, r0 = 6,356,766 m).
double geometric(double h)
{
    const double r0 = 6356766.0;
    return r0 * h / (r0 - h);
}

// The groups after a part's marker.
const std::vector<std::string>& part(const TempDecoder& d, const std::string& marker)
{
    static const std::vector<std::string> none;
    const auto it = d.parts.find(marker);
    return it == d.parts.end() ? none : it->second;
}

}  // namespace

class HeightsAndSurfacesTest : public BatchTest {
protected:
    using Run = MessageRun;
    // TreskQC on the text with a tresk.xml of the shipped set and the given
    // option values, in a directory of its own.
    Run process(const std::string& name, const std::string& text,
                const std::vector<std::pair<std::string, std::string>>& options)
    {
        return messageRun(name, text, false, name + ".d", configText(options));
    }

    // The bundled drop as a GPS gives its heights: the launch altitude and
    // every altitude and GPS altitude word geometric. (The example's
    // atmosphere is made on geopotential heights, and its files carry
    // them as they are.)
    static std::string geometricHeights()
    {
        return editedLines(dropExample(), [](int, std::string& l) {
            const bool launch = l.find("-D01 A00 ") != std::string::npos;
            if (!isDataLine(l) && !launch) return true;
            std::vector<std::string> w = words(l);
            for (int k : {13, 19})
                if (std::stod(w[k]) < 90000.0) w[k] = fixed("%.1f", geometric(std::stod(w[k])));
            l = joined(w);
            return true;
        });
    }

    // The drop cut after its first good record whose GPS altitude is at
    // or below the height (m): a sonde whose signal ends there, still
    // falling.
    static std::string cutAtHeight(double height)
    {
        bool cut = false;
        return editedLines(dropExample(), [&](int, std::string& l) {
            if (!isDataLine(l)) return true;
            if (cut) return false;
            if (l.find(" S00 ") != std::string::npos && std::stod(words(l)[19]) <= height)
                cut = true;
            return true;
        });
    }
};

// A drop whose heights come down from the aircraft's GPS altitude codes
// the standard surfaces at the geopotential heights of its own profile
// (the heights of the generating atmosphere, hydrostatic from 1012 hPa at
// sea level, examples/make_soundings.py), missing them by what the
// integration down the drop gathers: 0.12 % of the depth integrated (the layer from the launch
// observation across the equilibration's 25 s alone adds some 15 m), and
// the code's unit. Taken for geopotential, the launch altitude of 15.5 km
// puts every surface 37 m higher.
TEST_F(HeightsAndSurfacesTest, HeightsIntegratedDownFromTheAircraftAreGeopotential)
{
    struct Truth {
        double p, z;  // hPa, geopotential m
    };
    const Truth truth[] = {{1000, 104.6},  {925, 780.1},   {850, 1501.2},  {700, 3116.7},
                           {500, 5775.3},  {400, 7444.4},  {300, 9493.7},  {250, 10735.5},
                           {200, 12198.4}, {150, 14054.7}};
    const double launch = 15494.6;  // the release's geopotential height, m
    const std::string text = geometricHeights();
    ASSERT_NE(text, ProcessRunner::readAll(dropExample()));
    const Run r = process("down.txt", text, {{"DropsondeHitSfc", "0.000000"}});
    ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
    EXPECT_TRUE(warnings(r.result.err).empty()) << r.result.err;
    const std::vector<StandardLevel> levels = TempDecoder(r.message).partA();
    int compared = 0;
    for (const Truth& t : truth)
        for (const StandardLevel& l : levels) {
            if (l.pressure != t.p || !l.hasHeight) continue;
            SCOPED_TRACE(t.p);
            ++compared;
            const double unit = t.p <= 500 ? 10.0 : 1.0;
            EXPECT_LE(std::fabs(l.height - t.z), unit + 0.0012 * (launch - t.z)) << l.height;
        }
    EXPECT_EQ(compared, 10) << r.message;
}

// A drop onto land whose signal ends at the ground, still falling: over
// ground of known height (the sea, 0 m, the only ground TreskQC is told
// of) a sonde still 700 m or 1,500 m up was in flight and the drop has no
// surface; over ground of unknown height ("SfcAltUnknown") the heights
// decide nothing, and the surface is coded as "DropsondeHitSfc" says, in
// part A's 99 group and part B's level 00 alike, with a warning where the
// heights put the ground above the sea.
TEST_F(HeightsAndSurfacesTest, ADropOntoLandOfUnknownHeightKeepsItsSurface)
{
    struct Case {
        double ground;  // m
        bool unknown;   // "SfcAltUnknown"
        bool surface;   // coded
        const char* warning;  // part of the one warning, or null for none
    };
    const Case cases[] = {
        {0, false, true, nullptr},
        {0, true, true, nullptr},
        {700, false, false, "more than 500 m above the ground (0 m): the sonde was still in flight"},
        {700, true, true, "the height of the ground being unknown (\"SfcAltUnknown\")"},
        {1500, false, false, "more than 500 m above the ground (0 m): the sonde was still in flight"},
        {1500, true, true, "if the sonde reached the ground there, the ground lies at about 150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ground) + (c.unknown ? " m, unknown" : " m, known"));
        const std::string name = "land" + std::to_string(int(c.ground)) + (c.unknown ? "u" : "k");
        const Run r = process(name, cutAtHeight(c.ground + 9.0),
                              {{"SfcAltUnknown", c.unknown ? "1.000000" : "0.000000"}});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        const std::vector<std::string> said = warnings(r.result.err);
        if (c.warning) {
            ASSERT_EQ(said.size(), 1u) << r.result.err;
            EXPECT_NE(said[0].find(c.warning), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty()) << r.result.err;
        }
        const TempDecoder d(r.message);
        const std::vector<std::string>& a = part(d, "XXAA");
        const std::vector<std::string>& b = part(d, "XXBB");
        ASSERT_GT(a.size(), 6u) << r.message;
        ASSERT_GT(b.size(), 5u) << r.message;
        if (!c.surface) {
            EXPECT_EQ(a[5] + " " + a[6], "///// /////");
            continue;
        }
        // The surface: its pressure and temperature in part A, the same
        // in part B's level 00.
        ASSERT_EQ(a[4].substr(0, 2), "99");
        EXPECT_EQ(a[4].find('/'), std::string::npos) << a[4];
        EXPECT_EQ(a[5].find('/'), std::string::npos) << a[5];
        EXPECT_EQ(b[4], "00" + a[4].substr(2)) << r.message;
        EXPECT_EQ(b[5], a[5]) << r.message;
    }
}

namespace {

// The ascent (a PIRL file) without its launch wind (words 8 and 9 of the launch
// line missing), its ascent rate with noise of the given standard
// deviation (m/s) and, with hold > 0, held for that long (s) at the
// launch site before its release: records 0.5 s apart at the ground's
// pressure within its noise, a near-calm wind of any direction and an
// ascent rate of noise alone, the flight's records that much later.
std::string heldAscent(const std::string& ascent, double hold, double noise)
{
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uniform_real_distribution<double> direction(0.0, 360.0);
    bool first = true;
    std::string held;
    std::string text = editedLines(ascent,
                                   [&](int, std::string& l) {
        std::vector<std::string> w = words(l);
        if (l.find("-D01 A00 ") != std::string::npos) {
            w[8] = w[9] = "999.0";
            l = joined(w);
            return true;
        }
        if (!isDataLine(l)) return true;
        const double t = daySeconds(w[4]);
        if (first) {
            first = false;
            for (int k = 0; k < static_cast<int>(hold / 0.5); ++k) {
                std::vector<std::string> h = w;
                h[4] = timeWord(t + 0.5 * k);
                h[5] = fixed("%.2f", std::stod(w[5]) + 0.3 + 0.03 * gauss(random));
                h[8] = fixed("%.1f", direction(random));
                h[9] = fixed("%.2f", 0.5 + 0.2 * std::fabs(gauss(random)));
                h[10] = fixed("%.1f", noise * gauss(random));
                h[13] = h[19] = fixed("%.1f", std::stod(w[13]) - 2.8);
                held += joined(h) + '\n';
            }
        }
        w[4] = timeWord(t + hold);
        w[10] = fixed("%.1f", std::stod(w[10]) + noise * gauss(random));
        l = held + joined(w);
        held.clear();
        return true;
    });
    return text;
}

// The surface group pair of part B's significant winds (after 21212).
std::string surfaceWind(const TempDecoder& d, const std::string& marker)
{
    const std::vector<std::string>& b = part(d, marker);
    for (std::size_t i = 0; i + 2 < b.size(); ++i)
        if (b[i] == "21212") return b[i + 1] + " " + b[i + 2];
    return "";
}

}  // namespace

// An ascent held at the launch site for 5 to 60 s before its release, its
// ascent rate with the noise a sonde's has, codes its twin's surface (the
// same ascent released at once): the held records are no part of the
// flight, and the first free-flight wind is the surface wind.
TEST_F(HeightsAndSurfacesTest, AHeldStartGivesTheSurfaceOfTheFreeFlight)
{
    for (double noise : {0.0, 1.0}) {
        const Run twin = process("twin.txt", heldAscent(upExample(), 0.0, noise), {});
        ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
        const TempDecoder t(twin.message);
        const std::string twinWind = surfaceWind(t, "IIBB");
        ASSERT_FALSE(twinWind.empty()) << twin.message;
        for (double hold : {5.0, 30.0, 60.0}) {
            SCOPED_TRACE("held " + fixed("%.0f", hold) + " s, noise " + fixed("%.1f", noise));
            const Run held = process("held.txt", heldAscent(upExample(), hold, noise), {});
            ASSERT_EQ(held.result.exitCode, 0) << held.result.err;
            const std::vector<std::string> said = warnings(held.result.err);
            ASSERT_FALSE(said.empty()) << held.result.err;
            EXPECT_NE(said[0].find("before the release at " + fixed("%.1f", hold + 0.5) + " s"),
                      std::string::npos)
                << said[0];
            const TempDecoder d(held.message);
            EXPECT_EQ(surfaceWind(d, "IIBB"), twinWind) << held.message;
            const std::vector<std::string>& a = part(d, "IIAA");
            const std::vector<std::string>& b = part(t, "IIAA");
            ASSERT_GT(a.size(), 8u);
            ASSERT_GT(b.size(), 8u);
            // The surface's pressure, temperature and wind groups (after
            // the call sign and the four identification groups).
            ASSERT_EQ(a[6].substr(0, 2), "99");
            EXPECT_EQ(a[6] + " " + a[7] + " " + a[8], b[6] + " " + b[7] + " " + b[8])
                << held.message;
        }
    }
}

namespace {

// The bundled drop released higher, at the pressure (hPa): records 0.5 s
// apart from there down to its release at 120 hPa, in the isothermal
// stratosphere of its atmosphere (-52.70 deg C, pressure hydrostatic,
// falling at the parachute's 27.5 m/s times sqrt(120 hPa / p)), before
// its own records, which follow that much later.
std::string releasedHigher(const std::string& drop, double release)
{
    const double temperature = -52.70, p0 = 120.0, z0 = 15494.6;
    const double scale = 287.04 * (temperature + 273.15) / 9.80665;  // m
    struct Record { double t, p, z; };
    std::vector<Record> above;
    double z = z0 + scale * std::log(p0 / release), t = 0.0;
    const double zRelease = z;
    for (;;) {
        const double p = p0 * std::exp(-(z - z0) / scale);
        z -= 27.5 * std::sqrt(p0 / p) * 0.5;
        t += 0.5;
        if (z <= z0 + 0.1) break;
        above.push_back({t, p0 * std::exp(-(z - z0) / scale), z});
    }
    const double shift = t;
    bool first = true;
    double launch = 0.0;
    return editedLines(drop, [&](int, std::string& l) {
        std::vector<std::string> w = words(l);
        if (l.find("-D01 A00 ") != std::string::npos) {
            w[5] = fixed("%.1f", release);
            w[13] = w[19] = fixed("%.1f", zRelease);
            launch = daySeconds(w[4]);
            l = joined(w);
            return true;
        }
        if (!isDataLine(l)) return true;
        std::string added;
        if (first) {
            first = false;
            for (const Record& r : above) {
                std::vector<std::string> a = w;
                a[1] = "S00";
                a[4] = timeWord(launch + r.t);
                a[5] = fixed("%.2f", r.p);
                a[6] = fixed("%.2f", temperature);
                a[10] = fixed("%.1f", -27.5 * std::sqrt(p0 / r.p));
                a[13] = a[19] = fixed("%.1f", r.z);
                added += joined(a) + '\n';
            }
        }
        w[4] = timeWord(daySeconds(w[4]) + shift);
        l = added + joined(w);
        return true;
    });
}

}  // namespace

// A drop released at 61.5 hPa whose data begin below 70 hPa after the
// ambient equilibration: its 70 hPa surface lies above the data, between
// them and the aircraft's launch observation. Part C codes it at the
// height the hydrostatic layer from the first data point (the CSV's first
// row with pressure, temperature and altitude) gives, with that point's
// temperature in the isothermal stratosphere, within the code's 10 m.
TEST_F(HeightsAndSurfacesTest, TheTopStandardLevelOfAHighDropIsExtrapolatedFromItsData)
{
    const std::string text = releasedHigher(dropExample(), 61.5);
    write("high.txt", text);
    const ProcessResult r = run({"-i", "high.txt", "-w", "high.wmo", "-e", "high.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first data point.
    double p1 = 0, t1 = 0, z1 = 0;
    for (const std::string& line : dataLines(read("high.csv"))) {
        const std::vector<std::string> f = splitFields(line, ',');
        if (f.size() > 9 && !f[2].empty() && !f[3].empty() && !f[9].empty()) {
            p1 = std::stod(f[2]);
            t1 = std::stod(f[3]);
            z1 = std::stod(f[9]);
            break;
        }
    }
    ASSERT_GT(p1, 70.0) << "the data begin below 70 hPa";
    ASSERT_LT(p1, 80.0);
    // Hypsometric equation, the layer isothermal at t1 (Rd = 287.04
    // J/(kg K), g = 9.80665 m/s2; the air is too dry for a virtual
    // temperature term).
    const double expected = z1 + 287.04 * (t1 + 273.15) / 9.80665 * std::log(p1 / 70.0);
    const TempDecoder d(read("high.wmo"));
    const std::vector<std::string>& c = part(d, "XXCC");
    ASSERT_GT(c.size(), 5u) << read("high.wmo");
    ASSERT_EQ(c[4].substr(0, 2), "70") << read("high.wmo");
    // Decametres, the thousands left out: 18 to 20 km at 70 hPa.
    const double coded = 10.0 * (1000 + std::stoi(c[4].substr(2)));
    EXPECT_LE(std::fabs(coded - expected), 10.0) << c[4] << ", the layer gives " << expected;
    // Its temperature, the data's.
    EXPECT_EQ(c[5].substr(0, 3), fixed("%03.0f", std::round(std::fabs(t1) * 10.0))) << c[5];
}

// The surface of an ascent is one level: part A's surface groups (99PPP,
// its temperature and dew point, its wind) and part B's level 00 (in the
// temperature section and after 21212) code the same pressure,
// temperature, dew point and wind, whatever the launch observation lacks:
// without its RH the first record (its temperature lag-corrected) would
// take 00 in part B; without its wind part A had none where part B coded
// the first record's.
TEST_F(HeightsAndSurfacesTest, PartsAAndBCodeOneSurface)
{
    // The bundled ascent with launch words left missing.
    auto withoutLaunch = [&](std::vector<int> missing) {
        return editedLines(upExample(), [missing](int, std::string& l) {
            if (l.find("-D01 A00 ") == std::string::npos) return true;
            std::vector<std::string> w = words(l);
            for (int k : missing) w[k] = "999.0";
            l = joined(w);
            return true;
        });
    };
    struct Case {
        const char* what;
        std::vector<int> missing;  // words of the launch line
    };
    for (const Case& c : {Case{"the launch observation whole", {}},
                          Case{"without its RH", {7}},
                          Case{"without its wind", {8, 9}},
                          Case{"without RH and wind", {7, 8, 9}}}) {
        SCOPED_TRACE(c.what);
        const Run r = process("ascent.txt", withoutLaunch(c.missing), {});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        const TempDecoder d(r.message);
        const std::vector<std::string>& a = part(d, "IIAA");
        const std::vector<std::string>& b = part(d, "IIBB");
        ASSERT_GT(a.size(), 8u) << r.message;
        ASSERT_GT(b.size(), 8u) << r.message;
        // After the call sign and the four identification groups.
        ASSERT_EQ(a[6].substr(0, 2), "99");
        EXPECT_EQ("00" + a[6].substr(2) + " " + a[7], b[6] + " " + b[7]) << r.message;
        EXPECT_EQ("00" + a[6].substr(2) + " " + a[8], surfaceWind(d, "IIBB")) << r.message;
        EXPECT_EQ(a[8].find('/'), std::string::npos) << "a surface wind: " << a[8];
    }
}
