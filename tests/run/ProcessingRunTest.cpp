#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigOption.h"
#include "config/OptionName.h"
#include "config/ConfigSet.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/ProgressReporter.h"
#include "input/SoundingFile.h"
#include "levels/Levels.h"
#include "run/ProcessingRun.h"
#include "sounding/SeriesName.h"
#include "wmo/WMO61616Section.h"
#include "wmo/WMOMessage.h"

namespace {

std::string fixture(const std::string& name)
{
    return std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/run/" + name;
}

// Records every status text.
class RecordingReporter : public ProgressReporter {
public:
    void status(std::string text) override { statuses.push_back(text); }
    std::vector<std::string> statuses;
};

std::string messageText(const WMOMessage* m)
{
    std::ostringstream out;
    if (m) m->write(out, false);
    return out.str();
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// One run over the built-in defaults of an in-memory registry.
class RunTest : public ::testing::Test {
protected:
    RunTest() : config(&registry), run(&config, "Test title", &SoundingFile::open) { run.setReporter(&reporter); }

    void load(const std::string& name)
    {
        std::ifstream in(fixture(name), std::ios::binary);
        ASSERT_TRUE(in.is_open()) << name;
        loaded = run.load(fixture(name), in);
    }
    void loadText(const std::string& path, const std::string& text)
    {
        std::istringstream in(text);
        loaded = run.load(path, in);
    }
    void setNumeric(const char* name, double v) { config.option(name)->setNumeric(v); }
    void processAll()
    {
        run.doQC();
        run.doLevels();
        run.doWMO();
    }

    Registry registry;
    StandardConfigSet config;
    RecordingReporter reporter;
    ProcessingRun run;
    // What the last load() or loadText() returned.
    Outcome loaded = Outcome::success();
};

TEST_F(RunTest, LoadDefinesSurfaceAltitudeAndTitle)
{
    load("lofta_100.txt");
    ASSERT_TRUE(run.isLoaded());
    EXPECT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.reason(), "");
    EXPECT_FALSE(run.hasData());
    EXPECT_EQ(run.systemKind(), 0);
    EXPECT_EQ(reporter.statuses, (std::vector<std::string>{"Loading Data...", "Ready"}));
    double sfc = -1.0;
    ASSERT_TRUE(config.getNumeric("SfcAltitude", sfc));
    EXPECT_EQ(sfc, 0.0);  // descending, no override
    ASSERT_NE(config.option("SfcAltitude"), nullptr);
    EXPECT_FALSE(config.option("SfcAltitude")->isPersistent());
    EXPECT_NE(run.title().find(" 241234567"), std::string::npos) << run.title();

    // An override defined before the next load is taken afresh.
    config.defineNumeric("sfcAltOverride", 12.5, -200, 6000, false, false);
    load("lofta_100.txt");
    ASSERT_TRUE(config.getNumeric("SfcAltitude", sfc));
    EXPECT_EQ(sfc, 12.5);

    // An ascending sounding starts from its launch altitude.
    load("pirl_short.txt");
    ASSERT_TRUE(run.isLoaded());
    ASSERT_TRUE(config.getNumeric("SfcAltitude", sfc));
    EXPECT_DOUBLE_EQ(sfc, 220.0);
}

// Each series name constant spells the name the collection files its series
// under: a Lofta file (system kind 0, with its two humidity sensors) has
// every raw series, and QC makes every QC series.
TEST_F(RunTest, EverySeriesNameFindsItsSeries)
{
    load("lofta_100.txt");
    ASSERT_TRUE(run.isLoaded());
    run.doQC();
    const struct {
        const char* constant;
        const char* spelling;
    } names[] = {
        {SeriesName::RawTime, "RawTime"},     {SeriesName::RawPres, "RawPres"},
        {SeriesName::RawTdry, "RawTdry"},     {SeriesName::RawRH, "RawRH"},
        {SeriesName::RawRH1, "RawRH1"},       {SeriesName::RawRH2, "RawRH2"},
        {SeriesName::RawRH3, "RawRH3"},       {SeriesName::RawWspd, "RawWspd"},
        {SeriesName::RawWdir, "RawWdir"},     {SeriesName::RawLat, "RawLat"},
        {SeriesName::RawLon, "RawLon"},       {SeriesName::RawAlt, "RawAlt"},
        {SeriesName::RawGpsAlt, "RawGpsAlt"}, {SeriesName::RawDz, "RawDz"},
        {SeriesName::RawSats, "RawSats"},     {SeriesName::RawStatus, "RawStatus"},
        {SeriesName::QCTime, "QCTime"},       {SeriesName::QCPres, "QCPres"},
        {SeriesName::QCTdry, "QCTdry"},       {SeriesName::QCRH, "QCRH"},
        {SeriesName::QCWspd, "QCWspd"},       {SeriesName::QCWdir, "QCWdir"},
        {SeriesName::QCU, "QCU"},             {SeriesName::QCV, "QCV"},
        {SeriesName::QCLat, "QCLat"},         {SeriesName::QCLon, "QCLon"},
        {SeriesName::QCDz, "QCDz"},           {SeriesName::QCAltUp, "QCAltUp"},
        {SeriesName::QCAltDn, "QCAltDn"},     {SeriesName::QCAltMissing, "QCAltMissing"},
    };
    for (const auto& n : names) {
        EXPECT_STREQ(n.constant, n.spelling);
        EXPECT_NE(run.series(n.constant), nullptr) << n.spelling;
    }
    EXPECT_EQ(run.series("QCPress"), nullptr);
}

// The options the run reads for its own steps (the step switches, the
// level thresholds, the message type) take their built-in defaults in a
// configuration set that does not define them: such a set codes the
// message the standard set codes (the heading's time of coding aside).
TEST(RunDefaults, ASetWithoutTheRunsOwnOptionsRunsOnTheirDefaults)
{
    // A descending (TEMP DROP) and an ascending (TEMP) sounding.
    auto coded = [](ConfigSet& config, const std::string& name) {
        ProcessingRun run(&config, "Test title", &SoundingFile::open);
        std::ifstream in(fixture(name), std::ios::binary);
        run.load(fixture(name), in);
        run.doQC();
        run.doLevels();
        run.doWMO();
        const std::string text = messageText(run.wmoMessage());
        const std::string::size_type eol = text.find('\n');
        return eol == std::string::npos ? std::string() : text.substr(eol + 1);
    };
    Registry standardRegistry;
    StandardConfigSet standard(&standardRegistry);
    const std::string expectedDrop = coded(standard, "lofta_100.txt");
    const std::string expectedTemp = coded(standard, "pirl_short.txt");

    const std::set<std::string> left = {
        "DoQC",           "DoLevels",          "DoWMO",          "TdryLevelDelta",
        "RHLevelDelta",   "WspdLevelDelta",    "WdirLevelDelta", "Wspd850LevelDelta",
        "TropSmoothWL",   "SfcAltUnknown",     "TempMsgType"};
    Registry registry;
    ConfigSet partial(&registry);
    int skipped = 0;
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i) {
        const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[i];
        if (left.count(d.name)) {
            ++skipped;
            continue;
        }
        if (d.numeric)
            partial.defineNumeric(d.name, d.defaultValue, d.min, d.max, true, d.flag);
        else
            partial.defineString(d.name, d.defaultText, true, d.flag);
    }
    ASSERT_EQ(skipped, static_cast<int>(left.size()));
    ASSERT_NE(expectedDrop.find("61616"), std::string::npos) << expectedDrop;
    ASSERT_NE(expectedTemp.find("31313"), std::string::npos) << expectedTemp;
    EXPECT_EQ(coded(partial, "lofta_100.txt"), expectedDrop);
    EXPECT_EQ(coded(partial, "pirl_short.txt"), expectedTemp);
}

TEST_F(RunTest, UnreadableFileIsNotLoadedAndKeepsTheReaderError)
{
    loadText("bad.txt", "LOFTA D-file\nLOFTA-T01 COM Operator Name:        nobody at all\n");
    EXPECT_FALSE(run.isLoaded());
    EXPECT_FALSE(run.hasData());
    EXPECT_NE(run.readerError().find("No launch line (LAU) found in file.\n"), std::string::npos)
        << run.readerError();
    // The load fails with the reader's error text.
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.reason(), run.readerError());
    // The run-time surface altitude is defined all the same.
    EXPECT_NE(config.option(OptionName::SfcAltitude), nullptr);
    // The steps that follow do nothing harmful.
    processAll();
    EXPECT_EQ(run.levels(), nullptr);
    EXPECT_EQ(run.wmoMessage(), nullptr);
}

TEST_F(RunTest, RecoveryStatisticsOfALoftaFile)
{
    load("lofta_100.txt");
    run.doQC();
    ASSERT_TRUE(run.hasData());
    EXPECT_TRUE(contains(run.logLines("Processing Steps"), "QC processing completed"));

    const std::vector<std::string> stats = run.logLines("QC Data Recovery Statistics");
    ASSERT_EQ(stats.size(), 6u);
    // 100 records plus the launch point at -1.
    EXPECT_EQ(stats[0], "101 raw data records");
    EXPECT_EQ(stats[1], "0 ( 0.0%) raw data records had CRC errors");
    // Every record and the launch observation have a pressure: 101 of 101.
    const int q = run.series("QCPres")->size();
    ASSERT_GT(q, 0);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "pres :\tinput file reported   101 (100.0%%) values, \tQC retained %5d "
                  "(%5.1f%%), \toverall rate: %5.1f%%",
                  q, 100.0 * q / 101.0, 100.0 * q / 101.0);
    EXPECT_EQ(stats[2], expected);
    EXPECT_EQ(stats[3].rfind("tdry :\tinput file reported ", 0), 0u) << stats[3];
    EXPECT_EQ(stats[4].rfind("RH   :\tinput file reported ", 0), 0u) << stats[4];
    EXPECT_EQ(stats[5].rfind("winds:\tinput file reported ", 0), 0u) << stats[5];
}

TEST_F(RunTest, CrcLineCountsMarkedRecordsOfLoftaFilesOnly)
{
    // Three records of which one carries the bad-CRC mark (S10).
    const std::string rec = "LOFTA-D01 %s 241234567 240912 %s 900.0 15.0 80.0 140.0 5.0 -11.0 "
                            "-70.1 38.5 990.0 9 80.0 80.0 0 0 990.0";
    std::string text =
        "LOFTA D-file\nLOFTA-T01 FMT Version: 1.6   Data file format version\n"
        "LOFTA-T01 LAU 241234567 240912 174500.00\n";
    const char* keys[] = {"S00", "S10", "S00"};
    const char* times[] = {"174501.00", "174502.00", "174503.00"};
    for (int i = 0; i < 3; ++i) {
        char line[300];
        std::snprintf(line, sizeof line, rec.c_str(), keys[i], times[i]);
        text += std::string(line) + "\n";
    }
    loadText("crc.txt", text);
    ASSERT_TRUE(run.isLoaded());
    run.doQC();
    const std::vector<std::string> stats = run.logLines("QC Data Recovery Statistics");
    ASSERT_GE(stats.size(), 2u);
    EXPECT_EQ(stats[0], "4 raw data records");
    EXPECT_EQ(stats[1], "1 (25.0%) raw data records had CRC errors");

    // A PIRL file (system kind 4) has no CRC line.
    load("pirl_short.txt");
    run.doQC();
    const std::vector<std::string> pirl = run.logLines("QC Data Recovery Statistics");
    ASSERT_EQ(pirl.size(), 5u);
    EXPECT_EQ(pirl[0], "301 raw data records");
    EXPECT_EQ(pirl[1].rfind("pres :", 0), 0u);
}

TEST_F(RunTest, DescendingSoundingIsCodedAsTempDrop)
{
    load("lofta_100.txt");
    processAll();
    ASSERT_NE(run.levels(), nullptr);
    ASSERT_NE(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.levelsGeneration(), 1);
    EXPECT_EQ(run.wmoGeneration(), 1);
    const std::string text = messageText(run.wmoMessage());
    EXPECT_NE(text.find("XXAA"), std::string::npos) << text;
    EXPECT_NE(text.find("XXBB"), std::string::npos) << text;
    // Groups, not lines.
    EXPECT_EQ(run.wmoEntryCount(), run.wmoMessage()->groupCount());
    EXPECT_GT(run.wmoEntryCount(), static_cast<int>(run.wmoMessage()->lines().size()));
    EXPECT_TRUE(contains(run.logLines("Processing Steps"), "Levels created"));
    EXPECT_TRUE(contains(run.logLines("Processing Steps"), "WMO message coded"));
    EXPECT_EQ(reporter.statuses.back(), "Ready");
}

TEST_F(RunTest, AscendingSoundingIsCodedAsTempWithCallSignAndBsn)
{
    config.option("CallSign")->setString("KXYZ");
    config.option("BSN")->setString("72357");
    setNumeric("TempMsgType", 1);  // TEMP SHIP
    load("pirl_short.txt");
    processAll();
    const std::string text = messageText(run.wmoMessage());
    EXPECT_NE(text.find("UUAA"), std::string::npos) << text;
    EXPECT_NE(text.find("KXYZ"), std::string::npos) << text;
    EXPECT_EQ(text.find("XXAA"), std::string::npos) << text;

    setNumeric("TempMsgType", 0);  // TEMP from a land station
    processAll();
    const std::string temp = messageText(run.wmoMessage());
    EXPECT_NE(temp.find("TTAA"), std::string::npos) << temp;
    EXPECT_NE(temp.find("72357"), std::string::npos) << temp;
    EXPECT_EQ(run.wmoGeneration(), 2);
}

TEST_F(RunTest, QcSwitchedOffClearsTheLogButKeepsResults)
{
    load("lofta_100.txt");
    processAll();
    ASSERT_NE(run.levels(), nullptr);
    ASSERT_NE(run.wmoMessage(), nullptr);
    ASSERT_FALSE(run.logCategories().empty());
    const Levels* levels = run.levels();
    const int qcGeneration = run.qcGeneration();

    setNumeric("DoQC", 0);
    run.doQC();
    EXPECT_TRUE(run.logCategories().empty());
    std::string failure = "x";
    EXPECT_FALSE(run.qcErrors(failure));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(run.levels(), levels);
    EXPECT_NE(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.qcGeneration(), qcGeneration);

    // Levels are recomputed from the kept QC series.
    run.doLevels();
    EXPECT_EQ(run.levelsGeneration(), 2);

    // QC on again: levels and message go before QC runs.
    setNumeric("DoQC", 1);
    run.doQC();
    EXPECT_EQ(run.levels(), nullptr);
    EXPECT_EQ(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.qcGeneration(), qcGeneration + 1);
}

TEST_F(RunTest, RecomputedLevelsDropTheMessageCodedFromThem)
{
    load("lofta_100.txt");
    processAll();
    ASSERT_NE(run.wmoMessage(), nullptr);
    const int generation = run.wmoGeneration();

    // A recompute with the message step switched off: the QC series stay,
    // the levels are made anew, and no message is coded.
    setNumeric("DoQC", 0);
    setNumeric("DoWMO", 0);
    processAll();
    ASSERT_NE(run.levels(), nullptr);
    EXPECT_EQ(run.levelsGeneration(), 2);
    EXPECT_EQ(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.wmoEntryCount(), 0);
    EXPECT_EQ(run.wmoGeneration(), generation);

    // What the communication page does on any change: recompose the remarks
    // of every 61616 section from the message's levels. Were the old message
    // kept, this would read the levels freed by the recompute.
    if (WMOMessage* m = run.wmoMessage()) {
        for (WMOPart& part : m->parts())
            for (WMOSection& section : part.sections())
                if (section.number() == 10)
                    WMO61616Section::compose62626(section, "", -1, false, false, "", "20601", "",
                                                  "", run.launchHeader());
    }

    // The message step on again codes from the new levels.
    setNumeric("DoWMO", 1);
    run.doWMO();
    ASSERT_NE(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.wmoGeneration(), generation + 1);
    EXPECT_EQ(run.wmoEntryCount(), run.wmoMessage()->groupCount());
}

TEST_F(RunTest, StationNumberThatIsNoCodeIsSlashedAndLogged)
{
    config.option("BSN")->setString("72A01");
    setNumeric("TempMsgType", 0);  // TEMP from a land station: IIiii follows YYGGId
    load("pirl_short.txt");
    processAll();
    const std::string text = messageText(run.wmoMessage());
    EXPECT_EQ(text.find("72A01"), std::string::npos) << text;
    // TTAA YYGGId IIiii on the line after the heading.
    const std::string::size_type a = text.find("TTAA");
    ASSERT_NE(a, std::string::npos) << text;
    EXPECT_EQ(text.substr(a + 12, 5), "/////") << text;
    const std::vector<std::string> warnings = run.logLines("WMO Message");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"72A01\""), std::string::npos) << warnings[0];

    // A valid number: no warning; the log is emptied by the next QC.
    config.option("BSN")->setString("72357");
    processAll();
    EXPECT_NE(messageText(run.wmoMessage()).find("TTAA  "), std::string::npos);
    EXPECT_NE(messageText(run.wmoMessage()).find(" 72357"), std::string::npos);
    EXPECT_TRUE(run.logLines("WMO Message").empty());
}

TEST_F(RunTest, MessageStepWithoutLevelsLogsButCodesNothing)
{
    setNumeric("DoLevels", 0);
    load("lofta_100.txt");
    processAll();
    EXPECT_EQ(run.levels(), nullptr);
    EXPECT_EQ(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.wmoGeneration(), 0);
    EXPECT_TRUE(contains(run.logLines("Processing Steps"), "WMO message coded"));
    EXPECT_FALSE(contains(run.logLines("Processing Steps"), "Levels created"));
    EXPECT_EQ(reporter.statuses.back(), "Creating WMO message...");
}

TEST_F(RunTest, StepsNeedTheQcSeries)
{
    setNumeric("DoQC", 0);
    load("lofta_100.txt");
    processAll();
    EXPECT_FALSE(run.hasData());
    EXPECT_EQ(run.levels(), nullptr);
    EXPECT_TRUE(run.logCategories().empty());  // not even "WMO message coded"
}

TEST_F(RunTest, ReloadDropsTheResultsOfTheEarlierSounding)
{
    load("lofta_100.txt");
    processAll();
    ASSERT_NE(run.levels(), nullptr);
    // The levels point into the series of the sounding they came from.
    load("pirl_short.txt");
    EXPECT_EQ(run.levels(), nullptr);
    EXPECT_EQ(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.levelsGeneration(), 1);
    EXPECT_FALSE(run.hasData());
    processAll();
    EXPECT_NE(messageText(run.wmoMessage()).find("AA "), std::string::npos);
}

TEST_F(RunTest, OptionListIsInNameOrderWithCompactNumbers)
{
    load("lofta_100.txt");
    setNumeric("WindVVdelta", 0.5);
    const ProcessingRun::AttributeList list = run.optionList();
    EXPECT_EQ(static_cast<int>(list.size()), StandardConfigSet::definitionCount() + 1);
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].first, list[i].first);
    auto value = [&](const std::string& name) {
        for (const auto& p : list)
            if (p.first == name) return p.second;
        return std::string("<absent>");
    };
    EXPECT_EQ(value("ChuteArea"), "676");
    EXPECT_EQ(value("WindVVdelta"), "0.5");
    EXPECT_EQ(value("SfcAltitude"), "0");
    EXPECT_EQ(value("CallSign"), "CALL");
    EXPECT_EQ(value("DataDir"), "C:\\");

    const ProcessingRun::AttributeList d = run.descriptionList();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], (std::pair<std::string, std::string>("LoftaEditorVersion", "Test title")));
    EXPECT_EQ(d[1], (std::pair<std::string, std::string>("SoundingDescription", run.title())));
    EXPECT_EQ(d[2], (std::pair<std::string, std::string>("ConfigSetName", "internal")));
}

TEST(ProcessingRunFailureText, PiecesBecomeLogLines)
{
    const std::vector<std::string> two = {"Filter check failed for pressure",
                                          "Filter check failed for RH"};
    EXPECT_EQ(ProcessingRun::failureLines("Filter check failed for pressure\n"
                                          "Filter check failed for RH\n"),
              two);
    EXPECT_EQ(ProcessingRun::failureLines("Filter check failed for pressure\n"
                                          "Filter check failed for RH"),
              two);
    EXPECT_EQ(ProcessingRun::failureLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(ProcessingRun::failureLines("").empty());
}

TEST(ProcessingRunEmpty, AccessorsBeforeAnyLoad)
{
    Registry registry;
    StandardConfigSet config(&registry);
    ProcessingRun run(&config, "t", &SoundingFile::open);
    EXPECT_FALSE(run.isLoaded());
    EXPECT_FALSE(run.hasData());
    EXPECT_EQ(run.series("RawTime"), nullptr);
    EXPECT_EQ(run.altitudeSeries(), nullptr);
    EXPECT_EQ(run.lastDataTime(), -1.0);
    EXPECT_EQ(run.readerError(), "");
    double x = 7.0;
    EXPECT_FALSE(run.surfaceAltitude(x));
    EXPECT_EQ(x, 7.0);
    run.doQC();  // no reporter, no sounding: nothing breaks
    run.doLevels();
    run.doWMO();
    EXPECT_EQ(run.wmoMessage(), nullptr);
    EXPECT_EQ(run.descriptionList().size(), 3u);
}

}  // namespace

// A drop that ends higher than any ground gets no surface, though
// "DropsondeHitSfc" is set: the message log and the run's warnings say so,
// once per QC run, and the surface accessors agree.
TEST_F(RunTest, SurfaceNotReachedIsLoggedAndWarnedOnEveryRun)
{
    // The example drop's launch observation and first two records.
    std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/examples/dropsonde_lofta.txt");
    std::string text, line;
    for (int n = 0; n < 12 && std::getline(in, line); ++n) text += line + '\n';
    loadText("two.txt", text);
    ASSERT_TRUE(run.isLoaded()) << run.readerError();
    const std::string why =
        "No surface observation: the drop ends at 120.0 mb, higher than any ground on Earth "
        "(the surface pressure is 300 mb or more everywhere)";
    for (int pass = 0; pass < 2; ++pass) {
        processAll();
        EXPECT_EQ(run.logLines("Surface Observation"), std::vector<std::string>{why});
        EXPECT_EQ(run.qcWarnings(), std::vector<std::string>{why});
        double p = 0.0;
        EXPECT_FALSE(run.surfacePressure(p));
        EXPECT_EQ(run.altitudeSeries(), run.series("QCAltDn"));
        EXPECT_EQ(run.series("QCAltUp")->size(), 0) << "no altitudes up from a surface at 0 m";
        EXPECT_EQ(run.series("QCPres")->size(), 1) << "no surface point added";
    }
}
