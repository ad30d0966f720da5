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
    using Run = MessageRun;
    Run process(const std::string& name, const std::string& text) { return messageRun(name, text); }
};

// The lag correction's ventilation speed is the sonde's, not the slope of
// the pressure's last hundredths of a hectopascal: pressures rounded to
// 0.1 hPa (as a CLASS file gives them) or with noise of 0.06 hPa leave the
// QC temperature of every row of four real ascents within 0.3 deg C of the
// twin's, where the sensor-lag correction took them 1.2 to 2.7 deg C off
// high up (and a ventilation speed over too short a window, or one taken
// from the spline where noise alone made its window's change look
// resolved, 0.5 deg C). The last minute of the record, where the twin's
// own spline of the pressure ends, is left out.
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
        {"wyoming_upper.csv", 0, 4},           {"wyoming_upper.csv", 0, 5},
        {"wyoming_upper.csv", 0, 6},           {"arm_sgp_20190101_0532.csv", 0.1, 0},
        {"arm_sgp_20190101_0532.csv", 0, 1},   {"arm_sgp_20190101_0532.csv", 0, 2},
        {"arm_sgp_20190101_0532.csv", 0, 3},   {"arm_sgp_20190101_0532.csv", 0, 4},
        {"arm_sgp_20190101_0532.csv", 0, 5},   {"arm_sgp_20190101_0532.csv", 0, 6},
        {"oun_20110522_12z.csv", 0.1, 0},      {"oun_20110522_12z.csv", 0, 1},
        {"oun_20110522_12z.csv", 0, 2},        {"sbmt_83779_20260125_00z.csv", 0, 1},
        {"sbmt_83779_20260125_00z.csv", 0, 2}, {"sbmt_83779_20260125_00z.csv", 0, 3},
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
        EXPECT_GT(compared, 2500);
        EXPECT_LE(worst, 0.3) << "at " << where << " s";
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

namespace {

// A real ascent whose tropopauses the noise of an instrument's record must
// leave where they are. alternatives: the tropopause lists (hPa, parts A
// then C) a marginal candidate may give instead, a candidate whose 2 km
// layer's mean lapse rate lies within 0.05 K/km of the 2 K/km limit.
struct TropopauseCase {
    const char* sounding;    // under tests/fixtures/real/, or the PIRL example
    std::vector<std::vector<double>> alternatives;
};

// The change made to the record: pressures rounded to round hPa (0: not
// rounded), with or without noise of 0.17 deg C on the temperatures and
// 0.06 hPa on the pressures.
struct RecordChange {
    double round;
    bool noise;
};

std::string describe(const std::vector<CodedTropopause>& t)
{
    std::string s;
    for (const CodedTropopause& c : t)
        s += (s.empty() ? "" : ", ") + fixed("%.1f hPa", c.pressure) +
             (c.hasTemperature ? fixed(" %.1f C", c.temperature) : "");
    return s.empty() ? "none" : s;
}

std::vector<CodedTropopause> codedTropopauses(const std::string& message)
{
    const TempDecoder d(message);
    std::vector<CodedTropopause> t = d.tropopauses("AA");
    for (const CodedTropopause& c : d.tropopauses("CC")) t.push_back(c);
    return t;
}

// The same tropopauses within max(3 hPa, 2.5 %) and, when withTemperature,
// 1 deg C.
bool sameTropopauses(const std::vector<CodedTropopause>& got,
                     const std::vector<CodedTropopause>& want, bool withTemperature)
{
    if (got.size() != want.size()) return false;
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (std::fabs(got[k].pressure - want[k].pressure) > std::max(3.0, 0.025 * want[k].pressure))
            return false;
        if (withTemperature && got[k].hasTemperature && want[k].hasTemperature &&
            std::fabs(got[k].temperature - want[k].temperature) > 1.0)
            return false;
    }
    return true;
}

}  // namespace

class TropopauseNoiseTest : public InstrumentRecordTest,
                            public ::testing::WithParamInterface<TropopauseCase> {};

// The tropopause is the profile's, not its noise's: the ascent with its
// pressures at 0.1 or 1 hPa, and with noise of 0.17 deg C and 0.06 hPa over
// a table of seeds, codes the tropopause groups of parts A and C of its
// twin within max(3 hPa, 2.5 %) and 1 deg C in at least 95 % of the runs,
// or (a marginal candidate coming or going) one of the case's alternatives.
// The mean lapse rates of the 2 km layer were taken between samples a few
// metres apart, where they are the noise: tropopauses moved by 35-60 hPa
// (221 to 186 hPa, 216 to 157 hPa) or were lost (207 hPa at whole hPa).
TEST_P(TropopauseNoiseTest, NoiseAndPressureResolutionLeaveTheTropopauses)
{
    const TropopauseCase& c = GetParam();
    const std::string name = c.sounding;
    const bool pirl = name.size() > 4 && name.substr(name.size() - 4) == ".txt";
    const std::string path = pirl ? upExample() : realSounding(name);
    const std::string suffix = pirl ? ".txt" : ".csv";

    const Run twin = process("twin" + suffix, ProcessRunner::readAll(path));
    ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
    const std::vector<CodedTropopause> clean = codedTropopauses(twin.message);
    ASSERT_FALSE(clean.empty()) << twin.message;
    std::vector<std::vector<CodedTropopause>> alternatives;
    for (const std::vector<double>& a : c.alternatives) {
        alternatives.emplace_back();
        for (double p : a) alternatives.back().push_back({p, false, 0.0});
        EXPECT_FALSE(sameTropopauses(alternatives.back(), clean, false)) << describe(clean);
    }

    const std::vector<RecordChange> changes = {{0.1, false}, {1.0, false}, {0, true}, {0.1, true}, {1.0, true}};
    const std::vector<unsigned> seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int runs = 0, moved = 0, marginalRuns = 0;
    std::string report;
    for (const RecordChange& change : changes) {
        for (unsigned seed : seeds) {
            if (!change.noise && seed != seeds.front()) continue;
            std::mt19937 random(seed);
            std::normal_distribution<double> pNoise(0.0, 0.06), tNoise(0.0, 0.17);
            auto changed = [&](std::string& p, std::string& t) {
                if (p.empty()) return;
                double v = std::stod(p) + (change.noise ? pNoise(random) : 0.0);
                if (change.round > 0) v = std::round(v / change.round) * change.round;
                p = fixed(change.round >= 1 ? "%.0f" : change.round > 0 ? "%.1f" : "%.3f", v);
                if (change.noise && !t.empty()) t = fixed("%.2f", std::stod(t) + tNoise(random));
            };
            const std::string text =
                pirl ? editedLines(path, [&](int, std::string& l) {
                    if (isDataLine(l) && l.find(" S00 ") != std::string::npos) {
                        std::vector<std::string> w = words(l);
                        changed(w[5], w[6]);
                        l = joined(w);
                    }
                    return true;
                })
                     : editedCsv(path, [&](std::vector<std::string>& f) {
                           if (f.size() > 3) changed(f[2], f[3]);
                       });
            const Run run = process("changed" + suffix, text);
            ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
            const std::vector<CodedTropopause> got = codedTropopauses(run.message);
            ++runs;
            if (sameTropopauses(got, clean, true)) continue;
            bool marginal = false;
            for (const std::vector<CodedTropopause>& a : alternatives)
                marginal = marginal || sameTropopauses(got, a, false);
            if (marginal) {
                ++marginalRuns;
                continue;
            }
            ++moved;
            report += "\n  " + (change.round > 0 ? fixed("at %.1f hPa", change.round) : std::string("unrounded")) +
                      (change.noise ? ", noise of seed " + std::to_string(seed) : "") + ": " + describe(got);
        }
    }
    EXPECT_EQ(runs, 2 + 3 * static_cast<int>(seeds.size()));
    RecordProperty("MarginalRuns", marginalRuns);
    RecordProperty("MovedRuns", moved);
    EXPECT_LE(moved * 20, runs) << name << " codes " << describe(clean) << "; changed:" << report;
}

INSTANTIATE_TEST_SUITE_P(
    RealAscents, TropopauseNoiseTest,
    ::testing::Values(
        // 208 hPa: its 2 km layer's mean lapse rate reaches 2.03 K/km.
        TropopauseCase{"oun_20110522_12z.csv", {{208}}},
        TropopauseCase{"wyoming_upper.csv", {}},
        // 101 hPa: 1.98 K/km; without it 88 hPa is the second.
        TropopauseCase{"arm_sgp_20190101_0532.csv", {{216, 88, 72}}},
        // 97.7 hPa: 1.96 K/km; without it 82 hPa.
        TropopauseCase{"sbmt_83779_20260125_00z.csv", {{82}}},
        TropopauseCase{"oun_20130120_12z.csv", {}},
        TropopauseCase{"upsonde_pirl.txt", {}}),
    [](const ::testing::TestParamInfo<TropopauseCase>& info) {
        std::string n = info.param.sounding;
        n = n.substr(0, n.find('.'));
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
