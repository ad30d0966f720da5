#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../batch/ProcessRunner.h"
#include "../batch/TempDecoder.h"
#include "../support/RealSoundings.h"
#include "KindFiles.h"

#ifdef TRESKQC_PATH

// Round trips as a user makes them: a sounding of each input kind is
// processed by TreskQC into a message, a CLASS file and a CSV file; both
// files are processed again and must code the same message parts, the same
// standard levels and the same 31313 group as the original.

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void spit(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The message groups the round trip must keep.
struct Coded {
    std::vector<std::string> markers;
    std::vector<StandardLevel> partA;  // surface and standard isobaric surfaces
    std::string group31313;            // the two groups after 31313 in part A
};

Coded decode(const std::string& wmo)
{
    Coded c;
    TempDecoder d(wmo);
    c.markers = d.markers;
    for (auto& part : d.parts) {
        if (part.first.substr(2) != "AA") continue;
        std::vector<std::string>& g = part.second;
        for (std::size_t i = 0; i + 2 < g.size(); ++i)
            if (g[i] == "31313") c.group31313 = g[i + 1] + " " + g[i + 2];
        // A mobile land station (II, UU) codes its altitude group
        // h0h0h0h0im after MMMUU; the decoder reads the levels without it.
        const std::string kind = part.first.substr(0, 2);
        if ((kind == "II" || kind == "UU") && g.size() > 6 && g[6].compare(0, 2, "99") == 0)
            g.erase(g.begin() + 5);
    }
    c.partA = d.partA();
    return c;
}

// The same surfaces with the same groups present; values as close as a
// second QC pass over already corrected data leaves them (heights 30 m,
// temperatures 1 deg C, dew-point depressions 2 deg C, winds 10 degrees
// and 3 knots).
void expectSameLevels(const std::vector<StandardLevel>& a, const std::vector<StandardLevel>& b,
                      const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const StandardLevel& x = a[i];
        const StandardLevel& y = b[i];
        const std::string at = what + " at " + std::to_string((int)x.pressure) + " hPa";
        if (i > 0) { EXPECT_EQ(x.pressure, y.pressure) << at; }
        EXPECT_NEAR(x.pressure, y.pressure, 1.0) << at;
        EXPECT_EQ(x.hasHeight, y.hasHeight) << at;
        EXPECT_EQ(x.hasTemperature, y.hasTemperature) << at;
        EXPECT_EQ(x.hasDepression, y.hasDepression) << at;
        EXPECT_EQ(x.hasWind, y.hasWind) << at;
        if (x.hasHeight && y.hasHeight) { EXPECT_NEAR(x.height, y.height, 30.0) << at; }
        if (x.hasTemperature && y.hasTemperature) {
            EXPECT_NEAR(x.temperature, y.temperature, 1.0) << at;
        }
        if (x.hasDepression && y.hasDepression) {
            EXPECT_NEAR(x.depression, y.depression, 2.0) << at;
        }
        if (x.hasWind && y.hasWind) {
            EXPECT_NEAR(x.direction, y.direction, 10.0) << at;
            EXPECT_NEAR(x.speed, y.speed, 3.0) << at;
        }
    }
}

class KindRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(TRESK_BINARY_DIR) / "kind_round_trip";
        fs::create_directories(dir_);
    }

    ProcessResult treskQC(const std::vector<std::string>& args) const
    {
        return ProcessRunner(TRESKQC_PATH).args(args).cwd(dir_.string()).run();
    }

    // Processes input into a message, a CLASS and a CSV file, then both
    // files into messages, and compares.
    void roundTrip(const std::string& kind, const std::string& input, bool drop)
    {
        const std::string base = (dir_ / kind).string();
        ProcessResult first = treskQC({"-i", input, "-w", base + ".wmo", "-c", base + ".cls", "-e",
                                       base + ".csv"});
        ASSERT_EQ(first.exitCode, 0) << kind << ": " << first.err;
        const Coded original = decode(slurp(base + ".wmo"));
        ASSERT_FALSE(original.markers.empty()) << kind;
        ASSERT_GE(original.partA.size(), 5u) << kind << "\n" << slurp(base + ".wmo");
        ASSERT_FALSE(original.group31313.empty()) << kind;
        EXPECT_EQ(original.markers.front().substr(0, 2) == "XX", drop) << kind;

        for (const char* written : {".cls", ".csv"}) {
            const std::string again = base + written + ".wmo";
            ProcessResult second = treskQC({"-i", base + written, "-w", again});
            ASSERT_EQ(second.exitCode, 0) << kind << written << ": " << second.err;
            const Coded back = decode(slurp(again));
            EXPECT_EQ(back.markers, original.markers) << kind << written;
            EXPECT_EQ(back.group31313, original.group31313) << kind << written;
            expectSameLevels(original.partA, back.partA, kind + written);
        }
    }

    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string path = (dir_ / name).string();
        spit(path, text);
        return path;
    }

    fs::path dir_;
};

} // namespace

TEST_F(KindRoundTrip, EveryInputKindReadsBackToTheSameMessage)
{
    const std::string csv = RealSoundings::path("arm_sgp_20190101_0532.csv");
    if (csv.empty()) GTEST_SKIP() << RealSoundings::missing("arm_sgp_20190101_0532.csv");
    const Profile up = readCsvProfile(csv, 2);
    ASSERT_GT(up.rows.size(), 1000u);
    const Profile drop = asDrop(up);

    // Each data type names its kind, as field files do; the CLASS files
    // written from them must still read as CLASS.
    std::string csvText = slurp(csv);
    const std::string::size_type type = csvText.find("DataType,");
    ASSERT_NE(type, std::string::npos);
    csvText.replace(type, csvText.find('\n', type) - type, "DataType,\"CSV export\"");
    roundTrip("csv", write("csv_in.csv", csvText), false);
    roundTrip("class", write("class_in.cls", classFileText(up)), false);
    roundTrip("vorne", write("vorne_in.txt", vorneFileText(up)), false);
    roundTrip("pirl", write("pirl_in.txt", lineRecordText(up, "PIRL", true)), false);
    roundTrip("quvan", write("quvan_in.txt", lineRecordText(up, "QUVAN", false)), false);
    roundTrip("lofta", write("lofta_in.txt", lineRecordText(drop, "LOFTA", true)), true);
}

// A refused file gives the reader's reason under the refusal line, exit 1.
TEST_F(KindRoundTrip, RefusalsPrintTheReason)
{
    std::string csv = "FileFormat,CSV\nYear,2006\nMonth,05\nDay,24\nHour,12\nMinute,34\nSecond,56\n"
                      "Fields,Time,Pressure,Temperature\n";
    for (int i = 0; i < 300; ++i)
        csv += i == 150 ? "Data,150.0,850.0\n" : "Data," + std::to_string(i) + ".0,900.0,10.0\n";
    struct Case {
        std::string name, text, reason;
    };
    const Case cases[] = {
        {"bad_line.csv", csv, "Line 159: data line with 2 values"},
        {"empty.txt", "", "The file is empty."},
        {"utf16.cls", std::string("\xFF\xFE" "D\0a\0t\0a\0\n\0", 12), "not a text file"},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.name, c.text);
        ProcessResult r = treskQC({"-i", path, "-w", (dir_ / (c.name + ".wmo")).string()});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        const std::string refusal = "cannot read sounding " + path + "\n";
        ASSERT_EQ(r.err.compare(0, refusal.size(), refusal), 0) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason, refusal.size()), std::string::npos) << c.name << ": " << r.err;
    }
}

#endif
