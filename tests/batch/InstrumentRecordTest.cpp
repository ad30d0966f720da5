// Real ascents as instruments record them, each made from a real sounding
// by one change and run through TreskQC beside its twin: pressures given to
// 0.1 hPa or carrying noise, a humidity sensor reading a little above
// saturation in cloud, a humidity that ends at 100 hPa. The QC rows and the
// message stay the twin's within what the change itself can move.

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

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

std::vector<std::string> fields(const std::string& line) { return splitFields(line, ','); }

std::string joinedFields(const std::vector<std::string>& f)
{
    std::string l;
    for (std::size_t i = 0; i < f.size(); ++i) l += (i ? "," : "") + f[i];
    return l;
}

// The CSV sounding with the fields of every data line passed through edit.
std::string editedCsv(const std::string& path,
                      const std::function<void(std::vector<std::string>&)>& edit)
{
    return editedLines(path, [&](int, std::string& l) {
        if (l.rfind("Data,", 0) == 0) {
            std::vector<std::string> f = fields(l);
            edit(f);
            l = joinedFields(f);
        }
        return true;
    });
}

std::string realSounding(const std::string& name)
{
    return std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/real/" + name;
}

// Column k of the CSV output's data rows by their time (column 1).
std::map<double, double> column(const std::string& csv, int k)
{
    std::map<double, double> values;
    for (const std::string& line : dataLines(csv)) {
        const std::vector<std::string> f = fields(line);
        if (static_cast<int>(f.size()) > k && !f[1].empty() && !f[k].empty())
            values[std::stod(f[1])] = std::stod(f[k]);
    }
    return values;
}

}  // namespace

class InstrumentRecordTest : public BatchTest {
protected:
    struct Run {
        ProcessResult result;
        std::string message, csv;
    };
    Run process(const std::string& name, const std::string& text)
    {
        write(name, text);
        Run out{run({"-i", name, "-w", name + ".wmo", "-e", name + ".csv"}), "", ""};
        if (out.result.exitCode == 0) {
            out.message = read(name + ".wmo");
            out.csv = read(name + ".csv");
        }
        return out;
    }
};

// The lag correction's ventilation speed is the sonde's, not the slope of
// the pressure's last hundredths of a hectopascal: pressures rounded to
// 0.1 hPa (as a CLASS file gives them) or with noise of 0.06 hPa leave the
// QC temperature of every row within 0.6 deg C of the twin's, where the
// sensor-lag correction took them 1.2 to 2.7 deg C off high up. The last
// minute of the record, where the twin's own spline of the pressure ends,
// is left out.
TEST_F(InstrumentRecordTest, PressureResolutionAndNoiseDoNotMoveTheLagCorrection)
{
    struct Case {
        const char* sounding;
        double round;    // hPa, 0: not rounded
        unsigned seed;   // noise of 0.06 hPa with this seed when round is 0
    };
    const std::vector<Case> cases = {
        {"wyoming_upper.csv", 0.1, 0},         {"wyoming_upper.csv", 0, 1},
        {"wyoming_upper.csv", 0, 2},           {"wyoming_upper.csv", 0, 3},
        {"arm_sgp_20190101_0532.csv", 0.1, 0}, {"arm_sgp_20190101_0532.csv", 0, 1},
        {"arm_sgp_20190101_0532.csv", 0, 2},   {"arm_sgp_20190101_0532.csv", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sounding) +
                     (c.round > 0 ? " rounded to " + fixed("%.1f", c.round) + " hPa"
                                  : " with noise of seed " + std::to_string(c.seed)));
        std::mt19937 random(c.seed);
        std::normal_distribution<double> noise(0.0, 0.06);
        const std::string changed = editedCsv(realSounding(c.sounding), [&](std::vector<std::string>& f) {
            if (f.size() < 3 || f[2].empty()) return;
            const double p = std::stod(f[2]);
            f[2] = c.round > 0 ? fixed("%.1f", std::round(p / c.round) * c.round)
                               : fixed("%.3f", p + noise(random));
        });
        const Run twin = process("twin.csv", ProcessRunner::readAll(realSounding(c.sounding)));
        const Run run = process("changed.csv", changed);
        ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        const std::map<double, double> t = column(run.csv, 3), twinT = column(twin.csv, 3);
        ASSERT_FALSE(twinT.empty());
        const double end = twinT.rbegin()->first - 60.0;
        double worst = 0.0, where = 0.0;
        int compared = 0;
        for (const auto& [time, value] : twinT) {
            const auto it = t.find(time);
            if (time > end || it == t.end()) continue;
            ++compared;
            if (std::fabs(it->second - value) > worst) {
                worst = std::fabs(it->second - value);
                where = time;
            }
        }
        EXPECT_GT(compared, 3000);
        EXPECT_LE(worst, 0.6) << "at " << where << " s";
    }
}

// A humidity sensor in cloud reads a little above saturation: the ascent
// with its three RH words at 101 % between 530 and 470 hPa (309 records)
// codes the message and the rows of its twin at 100 %, where the limit
// check took every such reading out (500 hPa without a dew point, and a
// layer skipped in part B). A reading no sensor gives (120 %) is still
// removed, and a warning counts the rows that lost their RH.
TEST_F(InstrumentRecordTest, ASaturatedHumiditySensorKeepsItsHumidity)
{
    auto layerAt = [&](const char* rh, int& records) {
        records = 0;
        return editedLines(upExample(), [&, rh](int, std::string& l) {
            if (!isDataLine(l) || l.find(" S00 ") == std::string::npos) return true;
            std::vector<std::string> w = words(l);
            const double p = std::stod(w[5]);
            if (p <= 530.0 && p >= 470.0) {
                w[7] = w[15] = w[16] = rh;
                ++records;
            }
            l = joined(w);
            return true;
        });
    };
    int records = 0;
    const Run twin = process("twin.txt", layerAt("100.0", records));
    EXPECT_EQ(records, 309);
    const Run saturated = process("saturated.txt", layerAt("101.0", records));
    ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
    ASSERT_EQ(saturated.result.exitCode, 0) << saturated.result.err;
    EXPECT_TRUE(warnings(saturated.result.err).empty()) << saturated.result.err;
    EXPECT_EQ(withoutCodingTime(saturated.message), withoutCodingTime(twin.message));
    EXPECT_EQ(dataLines(saturated.csv), dataLines(twin.csv));
    // The layer is saturated in the message: 500 hPa has its dew point.
    EXPECT_TRUE(std::regex_search(saturated.message, std::regex("\\s50580 12700\\s")))
        << saturated.message;

    const Run wrong = process("wrong.txt", layerAt("120.0", records));
    ASSERT_EQ(wrong.result.exitCode, 0) << wrong.result.err;
    int lost = 0;
    const std::map<double, double> rh = column(wrong.csv, 4), twinRH = column(twin.csv, 4);
    for (const auto& [time, value] : twinRH) lost += rh.count(time) == 0;
    EXPECT_GT(lost, 200);
    const std::vector<std::string> said = warnings(wrong.result.err);
    ASSERT_EQ(said.size(), 1u) << wrong.result.err;
    EXPECT_EQ(said[0].rfind(std::to_string(records) + " RH readings from ", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("removed by the limit check: " + std::to_string(records) +
                           " above 105 % (up to 120.0 %), more than a saturated sensor reads"),
              std::string::npos)
        << said[0];
}

// A humidity sensor that stops reporting aloft does not lift the heights:
// the ascent whose RH ends below 100 hPa gets every altitude of its twin
// that reads 2 % there, within 0.5 m, where the missing RH counted as 50 %
// had lifted the top by 5 m (and a warm stratosphere's by tens of metres).
TEST_F(InstrumentRecordTest, AHumidityMissingAloftDoesNotLiftTheHeights)
{
    int dried = 0;
    const std::string twinText =
        editedCsv(realSounding("wyoming_upper.csv"), [&](std::vector<std::string>& f) {
            if (f.size() > 4 && !f[2].empty() && std::stod(f[2]) < 100.0 && f[4].empty()) {
                f[4] = "2.00";
                ++dried;
            }
        });
    EXPECT_GT(dried, 2000);
    const Run twin = process("twin.csv", twinText);
    const Run missing = process("missing.csv", ProcessRunner::readAll(realSounding("wyoming_upper.csv")));
    ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
    ASSERT_EQ(missing.result.exitCode, 0) << missing.result.err;
    const std::map<double, double> z = column(missing.csv, 9), twinZ = column(twin.csv, 9);
    const std::map<double, double> p = column(twin.csv, 2);
    int compared = 0, aloft = 0;
    double worst = 0.0, where = 0.0;
    for (const auto& [time, value] : twinZ) {
        const auto it = z.find(time);
        ASSERT_NE(it, z.end()) << time;
        ++compared;
        aloft += p.count(time) && p.at(time) < 100.0;
        if (std::fabs(it->second - value) > worst) {
            worst = std::fabs(it->second - value);
            where = time;
        }
    }
    EXPECT_LE(worst, 0.5) << "at " << where << " s";
    EXPECT_GT(compared, 6000);
    EXPECT_GT(aloft, 2000);
}
