/*
 * Tests that load soundings from text or a fixture and check what SeriesCollection builds from
 * them: raw series that start with a launch point at time -1 and are cut after the last data time,
 * the launch header, and the QC series made by initQC. Every in-memory sounding goes through load,
 * which keeps the stream, the SoundingFile and the SeriesCollection together in one Loaded. The
 * collection exists only for a valid file, so each test asserts on it before using it. Lofta texts
 * come from loftaFile and lofta, and CSV texts from CSV_HEAD followed by Fields and Data lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "input/SoundingFile.h"
#include "InputTestSupport.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SoundingHeader.h"

namespace {

const double M = kMissingValue;

// The members are destroyed in reverse order: series first, then file, then the stream. The
// collection is handed a raw pointer to the file, and the file is built from the stream, so this
// order keeps each one alive while the next still uses it.
struct Loaded {
    std::unique_ptr<std::istringstream> in;
    std::unique_ptr<SoundingFile> file;
    std::unique_ptr<SeriesCollection> series;
};

// Builds the file under the given name. The series member stays null when the file is not valid,
// which callers check with ASSERT_TRUE(l.series).
Loaded load(const std::string& name, const std::string& text)
{
    Loaded l;
    l.in.reset(new std::istringstream(text));
    l.file.reset(new SoundingFile(name, *l.in));
    if (l.file->isValid())
        l.series.reset(new SeriesCollection(l.file.get()));
    return l;
}

// Both helpers give an empty vector for a null series. A series that was not found then fails the
// comparison with a non-empty expected vector instead of crashing the test.
std::vector<double> xs(const DataSeries* s)
{
    return s ? s->xValues() : std::vector<double>();
}
std::vector<double> ys(const DataSeries* s)
{
    return s ? s->yValues() : std::vector<double>();
}

// A Lofta data line: time hhmmss, flag digit, pressure, RH, rh1, rh2, wind.
std::string lofta(const std::string& time, char flag, const std::string& pres,
                  const std::string& wdir = "271.0", const std::string& wspd = "20.5",
                  const std::string& lat = "20.01")
{
    // RhSensorChoice reads 41.0, 51.0 and 61.0 here as the values for RH sensors 0, 1 and 2.
    // BadCrcRecordsRemovedLastOneIncluded sets the flag digit to 1 on the records that are to be
    // dropped.
    return recordLine("LOFTA-D01", {std::string("S") + flag + "0", "091234567", "090312", time,
                                    pres, "-10.5", "41.0", wdir, wspd, "-11.0", "-150.01", lat,
                                    "5590.0", "9", "51.0", "61.0", "0", "0", "5601.0"});
}

std::string loftaFile(const std::vector<std::string>& data)
{
    // The launch line A00, with RH 45.0, comes before every data record. It supplies the -1 point,
    // so QCRH starts with 45.0 in RhSensorChoice whatever sensor is chosen.
    std::string text = "LOFTA D-file\nLOFTA-T01 FMT Version: 1.6   Data file format version\n"
                       "LOFTA-T01 LAU 091234567 090312 190000.00\n"
                       "LOFTA-D01 A00 091234567 090312 190000.00 520.0 -9.0 45.0 270.0 20.0 "
                       "999 -150.0 20.0 5600.0 0 0 0 0 0 5610.0\n";
    for (const std::string& d : data)
        text += d + "\n";
    return text;
}

// The date and time lines describe 2006-05-23 21:03:59 UTC, the launch time expected in the CSV
// tests. Tests append launch values, a Fields line and Data lines after it.
const std::string CSV_HEAD = "FileFormat,CSV\nYear,2006\nMonth,05\nDay,23\nHour,21\nMinute,03\n"
                             "Second,59\n";

// These are the QC series that must exist after initQC and must be identical between two runs.
const char* const QC_SERIES[] = {"QCTime", "QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir",
                                 "QCU", "QCV", "QCLat", "QCLon", "QCDz", "QCAltUp",
                                 "QCAltDn", "QCAltMissing"};

} // namespace

TEST(SoundingHeader, DefaultsLaunchTimeAndCopy)
{
    SoundingHeader h;
    EXPECT_EQ(h.callSign, "//// ");
    EXPECT_EQ(h.equipmentType, "/");
    EXPECT_EQ(h.sondeType, "//");
    EXPECT_EQ(h.trackingType, "//");
    EXPECT_EQ(h.radiationCorrection, "0");
    EXPECT_EQ(h.bsn, "99999");
    EXPECT_TRUE(h.ascending);
    EXPECT_EQ(h.launchTime, 0);
    EXPECT_EQ(h.ptuWindTimeDiff, 0.0);
    EXPECT_FALSE(h.launchPressurePresent || h.launchTemperaturePresent || h.launchRHPresent ||
                 h.launchWindSpeedPresent || h.launchWindDirectionPresent ||
                 h.launchAltitudePresent || h.launchLatitudePresent ||
                 h.launchLongitudePresent);
    // gpsAltitudePresent is a number, not a bool; the CSV test shows it at 1.0 once a GPS altitude
    // is read.
    EXPECT_EQ(h.gpsAltitudePresent, 0.0);

    h.year = 2006; h.month = 5; h.day = 23; h.hour = 21; h.minute = 3; h.second = 59;
    h.computeLaunchTime();
    // These are the seconds since the epoch for the date and time set just above.
    EXPECT_EQ(h.launchTime, 1148418239);
    h.comments = "copied";
    // The copy carries both the computed time and the string fields.
    SoundingHeader c(h);
    EXPECT_EQ(c.launchTime, 1148418239);
    EXPECT_EQ(c.comments, "copied");
    // A year this large cannot be turned into a time, and computeLaunchTime reports that as -1.
    h.year = 100000000;
    h.computeLaunchTime();
    EXPECT_EQ(h.launchTime, -1);
}

TEST(SeriesCollection, RawSeriesLaunchPointsAndHeaderFromCsv)
{
    // The header lines before Fields become the launch point at -1. The Data line at time 2 holds
    // only an altitude.
    Loaded l = load("a.csv", CSV_HEAD +
                                 "Pressure,1000\nTemperature,20\nSpeed,5\nAltitude,100\n"
                                 "Latitude,40\nLongitude,-105\nGpsAltitude,101\n"
                                 "SondeId,\"S1\"\nFields,Time,Pressure,Temperature,RH,Speed,"
                                 "Direction,Altitude\n"
                                 "Data,0,999,19,50,5,180,110\nData,1,998,,51,6,181,120\n"
                                 "Data,2,,,,,,130\n");
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    // Every raw series is cut after the last data time (1 s).
    EXPECT_EQ(xs(s.find("RawTime")), (std::vector<double>{-1, 0, 1}));
    EXPECT_EQ(ys(s.find("RawTime")), (std::vector<double>{-1, 0, 1}));
    EXPECT_EQ(s.find("RawTime")->flags(0), 2);  // ascending
    EXPECT_EQ(ys(s.find("RawPres")), (std::vector<double>{1000, 999, 998}));
    EXPECT_EQ(s.find("RawPres")->flags(0), 2);
    // Temperature is missing at time 1, so RawTdry keeps only the launch point and time 0.
    EXPECT_EQ(ys(s.find("RawTdry")), (std::vector<double>{20, 19}));
    EXPECT_EQ(xs(s.find("RawRH")), (std::vector<double>{0, 1}));  // no launch RH
    EXPECT_EQ(ys(s.find("RawAlt")), (std::vector<double>{100, 110, 120}));  // cut after 1
    // Latitude is given only in the header, so its series is the launch point alone.
    EXPECT_EQ(ys(s.find("RawLat")), (std::vector<double>{40}));
    EXPECT_EQ(s.find("RawRH1"), nullptr);  // system kind 5
    EXPECT_EQ(s.find("NoSuchSeries"), nullptr);
    // A second lookup of the same unknown name is still null.
    EXPECT_EQ(s.find("NoSuchSeries"), nullptr);
    // An altitude alone makes no data time: the row at 2 has only an altitude, so the last data
    // time is 1.
    EXPECT_EQ(s.lastDataTime(), 1.0);
    // qcReady stays false until initQC has run.
    EXPECT_FALSE(s.qcReady());

    // Each Present flag is true only where the file gives a launch value. RH and Direction have
    // none.
    SoundingHeader h = s.launchHeader();
    EXPECT_TRUE(h.launchPressurePresent);
    EXPECT_EQ(h.launchPressure, 1000);
    EXPECT_TRUE(h.launchTemperaturePresent);
    EXPECT_FALSE(h.launchRHPresent);
    EXPECT_TRUE(h.launchWindSpeedPresent);
    EXPECT_FALSE(h.launchWindDirectionPresent);
    EXPECT_TRUE(h.launchAltitudePresent);
    EXPECT_EQ(h.gpsAltitude, 101);
    EXPECT_EQ(h.gpsAltitudePresent, 1.0);
    EXPECT_EQ(h.launchLongitude, -105);
    EXPECT_EQ(h.launchTime, 1148418239);
    EXPECT_EQ(h.hour, 21);
    EXPECT_EQ(h.minute, 3);
    EXPECT_EQ(h.second, 59);
    EXPECT_EQ(h.sondeId, "S1");
    EXPECT_EQ(h.sondeType, "90");  // the reader's text replaces the slashes
    EXPECT_EQ(h.callSign, "//// ");
    EXPECT_EQ(h.bsn, "99999");
}

TEST(SeriesCollection, OnlyLaunchPointsCutEverythingAfterMinusOne)
{
    // There is a launch pressure, but the data rows carry only altitudes. The last data time is
    // therefore -1, and every raw series is cut after it, except that the first data point stays.
    Loaded l = load("b.csv", CSV_HEAD + "Pressure,1000\nFields,Time,Altitude\n"
                                        "Data,0,10\nData,1,20\n");
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    EXPECT_EQ(s.lastDataTime(), -1.0);
    EXPECT_EQ(xs(s.find("RawTime")), (std::vector<double>{-1}));
    EXPECT_EQ(xs(s.find("RawAlt")), (std::vector<double>{0}));  // first point stays
    // With -1 as the last time, the QC time series keeps only the launch point.
    s.initQC(-1, 0, false);
    EXPECT_EQ(xs(s.find("QCTime")), (std::vector<double>{-1}));
    EXPECT_EQ(s.qcLastTime(), -1.0);

    // Without any launch value nothing is cut, although lastDataTime still reports -1.
    Loaded none = load("c.csv", CSV_HEAD + "Fields,Time,Altitude\nData,0,10\nData,1,20\n");
    ASSERT_TRUE(none.series);
    EXPECT_EQ(none.series->lastDataTime(), -1.0);
    EXPECT_EQ(xs(none.series->find("RawAlt")), (std::vector<double>{0, 1}));  // not cut
}

TEST(SeriesCollection, InitQcTwiceGivesIdenticalSeries)
{
    std::ifstream in(fixturePath("lofta_v16.txt"));
    SoundingFile f("lofta_v16.txt", in);
    ASSERT_TRUE(f.isValid());
    SeriesCollection s(&f);
    // Kind 0 is also what detection gives for a first line naming LOFTA in SoundingFileTest.
    EXPECT_EQ(s.systemKind(), 0);
    ASSERT_NE(s.find("RawRH2"), nullptr);
    EXPECT_EQ(s.find("RawTime")->flags(0), 1);  // descending

    // A second initQC must rebuild the QC series from the raw ones rather than add to the first
    // run's.
    s.initQC(1, true);
    std::vector<std::vector<double>> first;
    for (const char* name : QC_SERIES) {
        ASSERT_NE(s.find(name), nullptr) << name;
        first.push_back(xs(s.find(name)));
        first.push_back(ys(s.find(name)));
    }
    // A lookup of QCU finds a series whose own name is QCu, and the same holds for QCV and QCv.
    EXPECT_EQ(s.find("QCU")->name().name(), "QCu");
    EXPECT_EQ(s.find("QCV")->name().name(), "QCv");
    s.initQC(1, true);
    std::vector<std::vector<double>> second;
    for (const char* name : QC_SERIES) {
        second.push_back(xs(s.find(name)));
        second.push_back(ys(s.find(name)));
    }
    EXPECT_EQ(first, second);
    // qcInitCount counts both calls.
    EXPECT_EQ(s.qcInitCount(), 2);
    EXPECT_EQ(s.rhSensorChanges(), 1);
    EXPECT_TRUE(s.qcReady());
    // The GPS launch point goes on once.
    EXPECT_EQ(xs(s.find("RawGpsAlt")), (std::vector<double>{-1, 10, 11}));
    EXPECT_EQ(s.find("RawGpsAlt")->flags(0), 1);
    // Launch position prepended to the QC position.
    EXPECT_EQ(ys(s.find("QCLat")), (std::vector<double>{20.0}));
    EXPECT_TRUE(s.find("QCDz")->empty());
}

TEST(SeriesCollection, RhSensorChoice)
{
    Loaded l = load("d", loftaFile({lofta("190001", '0', "500"), lofta("190002", '0', "501")}));
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    // Each pair is a sensor argument and the RH expected for it: 2 takes 61.0, 1 takes 51.0, 0
    // takes 41.0, and 7 also gives 41.0.
    const std::pair<int, double> cases[] = {{2, 61.0}, {1, 51.0}, {0, 41.0}, {7, 41.0}};
    for (const auto& c : cases) {
        s.initQC(c.first, false);
        EXPECT_EQ(ys(s.find("QCRH")), (std::vector<double>{45.0, c.second, c.second}))
            << c.first;
        // Choosing a sensor never renames RawRH.
        EXPECT_EQ(s.find("RawRH")->name().name(), "RawRH");
    }
    EXPECT_EQ(s.rhSensorChanges(), 4);  // 0 -> 2 -> 1 -> 0 -> 7
}

TEST(SeriesCollection, BadCrcRecordsRemovedLastOneIncluded)
{
    // The records at 2, 3 and 5 carry flag 1.
    Loaded l = load("e", loftaFile({lofta("190001", '0', "500"), lofta("190002", '1', "501"),
                                    lofta("190003", '1', "502"), lofta("190004", '0', "503"),
                                    lofta("190005", '1', "504")}));
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    // With the last argument false, flagged records stay in the QC series.
    s.initQC(0, false);
    EXPECT_EQ(xs(s.find("QCPres")), (std::vector<double>{-1, 1, 2, 3, 4, 5}));

    // With it true, the flagged records at 2, 3 and 5 are all removed, including 5 as the last
    // record, which leaves -1, 1 and 4.
    s.initQC(0, true);
    const std::vector<double> kept = {-1, 1, 4};
    for (const char* name : {"QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(s.find(name)), kept) << name;
    // RawLat and RawLon lose the flagged records as well, while RawPres keeps every record.
    EXPECT_EQ(xs(s.find("RawLat")), kept);
    EXPECT_EQ(xs(s.find("RawLon")), kept);
    EXPECT_EQ(xs(s.find("RawPres")), (std::vector<double>{-1, 1, 2, 3, 4, 5}));  // raw kept
    EXPECT_EQ(s.find("QCWdir")->flags(0), 1);
    EXPECT_EQ(s.find("QCU")->flags(0), 1);
}

TEST(SeriesCollection, WindComponentsLoneWindAndCut)
{
    // Winds at 1 and 2 s only for direction 90 at 10 m/s.
    Loaded l = load("f", CSV_HEAD + "Fields,Time,Pressure,Speed,Direction\n"
                                    "Data,0,1000,10,90\nData,1,999,10,\nData,2,998,,180\n"
                                    "Data,3,997,10,90\nData,4,996,,\n");
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    s.initQC(0, false);
    // Only times 0 and 3 have both a speed and a direction, so only they give wind points.
    EXPECT_EQ(xs(s.find("QCWspd")), (std::vector<double>{0, 3}));
    // These values match u = -speed·sin(direction) and v = -speed·cos(direction) at 10 m/s from 90
    // degrees: u = -10, v = 0.
    EXPECT_NEAR(s.find("QCU")->y(0), -10.0, 1e-4);
    EXPECT_NEAR(s.find("QCV")->y(0), 0.0, 1e-4);
    EXPECT_EQ(xs(s.find("QCV")), (std::vector<double>{0, 3}));

    // The cut comes after the lone-wind rule: one wind point may stay.
    s.initQC(2.5, 0, false);
    EXPECT_EQ(xs(s.find("QCWspd")), (std::vector<double>{0}));
    // The cut at 2.5 keeps pressures at 0, 1 and 2.
    EXPECT_EQ(xs(s.find("QCPres")), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(s.qcLastTime(), 2.5);
    s.initQC(0.0, 0, false);  // 0 is no last time
    // With 0, the QC last time is the time of the last record, 4.
    EXPECT_EQ(s.qcLastTime(), 4.0);

    // Only time 0 has both a speed and a direction. That single wind point is removed from all
    // four wind series.
    Loaded lone = load("g", CSV_HEAD + "Fields,Time,Pressure,Speed,Direction\n"
                                       "Data,0,1000,10,90\nData,1,999,10,\n");
    ASSERT_TRUE(lone.series);
    lone.series->initQC(0, false);
    for (const char* name : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_TRUE(lone.series->find(name)->empty()) << name;
}

TEST(SeriesCollection, ReplaceTakesOwnershipAndNamesAreOrdered)
{
    Loaded l = load("h", CSV_HEAD + "Fields,Time,Pressure\nData,0,1000\n");
    ASSERT_TRUE(l.series);
    SeriesCollection& s = *l.series;
    // replace takes the new series. The test keeps no pointer to it and does not delete it.
    s.replace("QCExtra", new DataSeries(NameKey("QCExtra")));
    ASSERT_NE(s.find("QCExtra"), nullptr);
    s.initQC(0, false);
    EXPECT_EQ(s.find("QCExtra"), nullptr);  // every QC series is made afresh
    // Replacing with nullptr removes the name from the collection.
    s.replace("RawPres", nullptr);
    EXPECT_EQ(s.find("RawPres"), nullptr);
    // names() comes back in strictly increasing NameKey order.
    std::vector<NameKey> names = s.names();
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(names[i - 1] < names[i]);
}

// Records sent a little out of order (less than a minute) are put into time
// order as the series are made, each value with its own time, records at
// one time in the file's order; records in order stay as they are. The
// values of a column count only where the record has one.
TEST(SeriesCollection, RecordsOutOfOrderPutIntoTimeOrder)
{
    struct Case {
        const char* what;
        const char* data;   // Time,Temperature,RH lines
        std::vector<double> tdryX, tdryY, rhX, rhY;
    };
    // In the last case the temperature times 0, 1, 3 are already in order, and only RH, at 2 then
    // 1, is reordered. In the third case the two temperatures at time 1 keep their file order: 19,
    // then 18.5.
    const Case cases[] = {
        {"in order", "0,20,50\n1,19,\n2,18,48\n3,17,47\n",
         {0, 1, 2, 3}, {20, 19, 18, 17}, {0, 2, 3}, {50, 48, 47}},
        {"two records swapped", "0,20,50\n2,18,48\n1,19,49\n3,17,47\n",
         {0, 1, 2, 3}, {20, 19, 18, 17}, {0, 1, 2, 3}, {50, 49, 48, 47}},
        {"a block sent late, a time twice", "0,20,50\n3,17,47\n4,16,46\n1,19,\n1,18.5,49\n5,15,45\n",
         {0, 1, 1, 3, 4, 5}, {20, 19, 18.5, 17, 16, 15}, {0, 1, 3, 4, 5}, {50, 49, 47, 46, 45}},
        {"out of order only where the column has values", "0,20,\n2,,48\n1,19,49\n3,17,\n",
         {0, 1, 3}, {20, 19, 17}, {1, 2}, {49, 48}},
    };
    for (const Case& c : cases) {
        std::string text = CSV_HEAD + "Fields,Time,Temperature,RH\n";
        // Each case line gets the Data prefix. The loop relies on every case string ending with a
        // newline.
        for (const char* p = c.data; *p;) {
            const char* nl = std::strchr(p, '\n');
            text += "Data," + std::string(p, nl) + "\n";
            p = nl + 1;
        }
        Loaded l = load("a.csv", text);
        ASSERT_TRUE(l.series) << c.what;
        // These small reorderings leave no record-time note.
        EXPECT_EQ(l.series->recordTimeNotes(), std::vector<std::string>()) << c.what;
        const DataSeries* tdry = l.series->find("RawTdry");
        const DataSeries* rh = l.series->find("RawRH");
        EXPECT_EQ(xs(tdry), c.tdryX) << c.what;
        EXPECT_EQ(ys(tdry), c.tdryY) << c.what;
        EXPECT_EQ(xs(rh), c.rhX) << c.what;
        EXPECT_EQ(ys(rh), c.rhY) << c.what;
        EXPECT_TRUE(tdry->isSorted() && rh->isSorted()) << c.what;
    }
}
