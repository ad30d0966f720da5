/*
 * Writes a small sounding with CsvWriter or ClassWriter into a string stream, reads the text back
 * through SoundingFile, and checks that the header fields, launch observations and data columns
 * come back. Expected numbers come from asWritten, which passes each value through the printf
 * format the reader's result is expected to match, so rounding is reproduced exactly and missing
 * values stay kMissingValue. sampleHeader fills every launch field and text field. Columns holds
 * four rows with missing values in different places. The CLASS tests check that a row at time -1
 * becomes the launch observations instead of a record, for ascending and descending files alike.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HeaderFields.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "input/SoundingFile.h"
#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SoundingHeader.h"

namespace {

// A missing value is compared exactly, since asWritten hands it back untouched.
const double M = kMissingValue;

// A value as the writer's format leaves it.
double asWritten(const char* format, double v)
{
    // Missing values skip formatting. Any other value is printed and read back: "%.2f" turns
    // 1000.123 into "1000.12", and strtod gives 1000.12, the value the reader should return.
    if (v == M)
        return M;
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return std::strtod(buf, nullptr);
}

// Formats a whole column element by element, keeping its order and its missing entries.
std::vector<double> asWritten(const char* format, const std::vector<double>& v)
{
    std::vector<double> out;
    for (double x : v)
        out.push_back(asWritten(format, x));
    return out;
}

SoundingHeader sampleHeader(bool ascending)
{
    SoundingHeader h;
    HeaderFields::setClock(h, 2009, 3, 12, 19, 4, 7);
    h.launchPressure = 523.37;
    h.launchPressurePresent = true;
    h.launchTemperature = -9.24;
    h.launchTemperaturePresent = true;
    h.launchRH = 45.06;
    h.launchRHPresent = true;
    h.launchWindSpeed = 20.55;
    h.launchWindSpeedPresent = true;
    h.launchWindDirection = 270.4;
    h.launchWindDirectionPresent = true;
    h.launchLatitude = 20.123456;
    h.launchLatitudePresent = true;
    h.launchLongitude = -150.98765;
    h.launchLongitudePresent = true;
    h.launchAltitude = 5600.44;
    h.launchAltitudePresent = true;
    h.gpsAltitude = 5610.26;
    // This presence flag is a double here, not a bool; the test checks that 1.0 comes back once
    // the reader rebuilds the header.
    h.gpsAltitudePresent = 1.0;
    h.ascending = ascending;
    // One text holds a comma, and another holds a comma and double quotes. For the exact
    // comparisons after reading back to pass, the CSV writer must quote and escape them.
    HeaderFields::setTexts(h, {"Dropsonde, Channel 2", "WINTER-09, RF04", "N42RF P-3", "RF04",
                               "091234567", "DS-7", "B. Lee",
                               "good drop, \"light\" turbulence"});
    h.equipmentType = "8";
    h.ptuWindTimeDiff = 0.75;
    h.radiationCorrection = "1";
    h.trackingType = "08";
    h.sondeType = "96";
    h.launchObsSource = "Aircraft";
    h.launchObsTime = "185900";
    return h;
}

// There are four rows, and each column has its gap in a different row. Latitude and longitude
// carry seven decimals so the five-decimal format rounds them: 20.0000149 reads back as 20.00001.
struct Columns {
    std::vector<double> time = {0.0, 1.04, 2.0, 3.0};
    std::vector<double> pres = {1000.123, 999.5, M, 997.25};
    std::vector<double> tdry = {20.456, M, 19.8, 19.7};
    std::vector<double> rh = {50.004, 51.0, 52.0, M};
    std::vector<double> wspd = {5.126, 5.2, M, 5.4};
    std::vector<double> wdir = {180.0, 181.777, M, 183.0};
    std::vector<double> u = {0.0, 0.1, M, 0.3};
    std::vector<double> v = {5.1, 5.2, M, 5.4};
    std::vector<double> lat = {20.0000149, 20.00002, M, 20.00004};
    std::vector<double> lon = {-150.0000151, -150.00002, -150.00003, M};
    std::vector<double> alt = {345.06, 350.0, 355.0, M};
    std::vector<double> gps = {346.04, M, 356.0, 361.0};
    std::vector<double> dz = {5.0, 5.126, M, 5.1};
};

} // namespace

TEST(CsvRoundTrip, WriterFileReadsBackWhole)
{
    const SoundingHeader h = sampleHeader(false);
    const Columns c;
    std::ostringstream out;
    {
        // The writer lives in its own block, so it is destroyed before the text is taken from out.
        // The attribute value "a, b" holds a comma.
        CsvWriter w("rt.csv", out, (int)c.time.size(), h, WriterAttributes{{"Run", "a, b"}},
                    c.time.data(), c.pres.data(), c.tdry.data(), c.rh.data(), c.wspd.data(),
                    c.wdir.data(), c.u.data(), c.v.data(), c.lat.data(), c.lon.data(),
                    c.alt.data(), c.gps.data(), c.dz.data(), true, false);
    }
    std::istringstream in(out.str());
    SoundingFile f("rt.csv", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_CSV);
    ASSERT_TRUE(f.isValid()) << out.str();

    EXPECT_EQ(f.launchYear(), 2009);
    EXPECT_EQ(f.launchMonth(), 3);
    EXPECT_EQ(f.launchDay(), 12);
    // The clock 19:04:07 reads back packed as 190407.
    EXPECT_EQ(f.launchTimeOfDay(), 190407);
    EXPECT_FALSE(f.isAscending());
    // Launch values go through one decimal and positions through four: 523.37 comes back as 523.4,
    // and 20.123456 as 20.1235.
    EXPECT_EQ(f.launchPres(), asWritten("%.1f", h.launchPressure));
    EXPECT_EQ(f.launchTdry(), asWritten("%.1f", h.launchTemperature));
    EXPECT_EQ(f.launchRh(), asWritten("%.1f", h.launchRH));
    EXPECT_EQ(f.launchWspd(), asWritten("%.1f", h.launchWindSpeed));
    EXPECT_EQ(f.launchWdir(), asWritten("%.1f", h.launchWindDirection));
    EXPECT_EQ(f.launchLat(), asWritten("%.4f", h.launchLatitude));
    EXPECT_EQ(f.launchLon(), asWritten("%.4f", h.launchLongitude));
    EXPECT_EQ(f.launchAlt(), asWritten("%.1f", h.launchAltitude));
    EXPECT_EQ(f.launchGpsAlt(), asWritten("%.1f", h.gpsAltitude));

    // Text fields are compared unformatted, so they must come back character for character.
    EXPECT_EQ(f.comments(), h.comments);
    EXPECT_EQ(f.dataType(), h.dataType);
    EXPECT_EQ(f.equipmentType(), h.equipmentType);
    EXPECT_EQ(f.platformType(), h.platformType);
    EXPECT_EQ(f.projectId(), h.projectId);
    EXPECT_EQ(f.ptuWindTimeDiff(), h.ptuWindTimeDiff);
    EXPECT_EQ(f.radiationCorrection(), h.radiationCorrection);
    EXPECT_EQ(f.trackingType(), h.trackingType);
    EXPECT_EQ(f.sondeId(), h.sondeId);
    EXPECT_EQ(f.sondeModel(), h.sondeModel);
    EXPECT_EQ(f.sondeType(), h.sondeType);
    EXPECT_EQ(f.missionId(), h.missionId);
    EXPECT_EQ(f.operatorName(), h.operatorName);
    EXPECT_EQ(f.launchObsSource(), h.launchObsSource);
    EXPECT_EQ(f.launchObsTime(), h.launchObsTime);

    ASSERT_EQ(f.recordCount(), (int)c.time.size());
    // Time and altitudes keep one decimal, most columns keep two, and latitude and longitude keep
    // five: a time of 1.04 reads back as 1.0.
    EXPECT_EQ(f.timeColumn(), asWritten("%.1f", c.time));
    EXPECT_EQ(f.presColumn(), asWritten("%.2f", c.pres));
    EXPECT_EQ(f.tdryColumn(), asWritten("%.2f", c.tdry));
    EXPECT_EQ(f.rhColumn(), asWritten("%.2f", c.rh));
    EXPECT_EQ(f.wspdColumn(), asWritten("%.2f", c.wspd));
    EXPECT_EQ(f.wdirColumn(), asWritten("%.2f", c.wdir));
    EXPECT_EQ(f.latColumn(), asWritten("%.5f", c.lat));
    EXPECT_EQ(f.lonColumn(), asWritten("%.5f", c.lon));
    EXPECT_EQ(f.altColumn(), asWritten("%.1f", c.alt));
    EXPECT_EQ(f.gpsAltColumn(), asWritten("%.1f", c.gps));
    EXPECT_EQ(f.dzColumn(), asWritten("%.2f", c.dz));

    // The header the core builds from the file matches the one written.
    SeriesCollection s(&f);
    // The header is built by SeriesCollection from the file just read, not from h.
    SoundingHeader back = s.launchHeader();
    EXPECT_TRUE(back.launchPressurePresent && back.launchTemperaturePresent &&
                back.launchRHPresent && back.launchWindSpeedPresent &&
                back.launchWindDirectionPresent && back.launchAltitudePresent &&
                back.launchLatitudePresent && back.launchLongitudePresent);
    EXPECT_EQ(back.gpsAltitudePresent, 1.0);
    EXPECT_EQ(back.ascending, false);
    EXPECT_EQ(back.year, h.year);
    EXPECT_EQ(back.second, h.second);
    // The expected launch time is computed on a copy of the written header, so the clock fields
    // read back must combine to the same time.
    SoundingHeader expected = h;
    expected.computeLaunchTime();
    EXPECT_EQ(back.launchTime, expected.launchTime);
}

TEST(CsvRoundTrip, MissingLaunchValuesAndSkippedFirstRowStayMissing)
{
    // An ascending header with the launch pressure absent and the GPS altitude flag cleared; both
    // must read back as missing.
    SoundingHeader h = sampleHeader(true);
    h.launchPressurePresent = false;
    h.gpsAltitudePresent = 0.0;
    const Columns c;
    std::ostringstream out;
    {
        // The latitude, longitude, altitude, GPS altitude and rise-rate columns are passed as
        // null, and the file holds three of the four rows.
        CsvWriter w("rt.csv", out, (int)c.time.size(), h, WriterAttributes{}, c.time.data(),
                    c.pres.data(), c.tdry.data(), c.rh.data(), c.wspd.data(), c.wdir.data(),
                    c.u.data(), c.v.data(), nullptr, nullptr, nullptr, nullptr, nullptr, false,
                    true);
    }
    std::istringstream in(out.str());
    SoundingFile f("rt.csv", in);
    ASSERT_TRUE(f.isValid()) << out.str();
    EXPECT_TRUE(f.isAscending());
    EXPECT_EQ(f.launchPres(), M);
    EXPECT_EQ(f.launchGpsAlt(), M);
    ASSERT_EQ(f.recordCount(), 3);
    // The first row, at time 0.0, is the one left out, so the times start at 1.0.
    EXPECT_EQ(f.timeColumn(), asWritten("%.1f", std::vector<double>(c.time.begin() + 1, c.time.end())));
    // A column passed as null reads back as one missing value per record.
    EXPECT_EQ(f.altColumn(), std::vector<double>(3, M));  // absent column
    SeriesCollection s(&f);
    EXPECT_EQ(s.find("RawPres")->x(0), 1.0);  // no launch point at -1
}

// Writes an ascending CLASS file whose first row sits at time -1.
TEST(ClassRoundTrip, AscendingWriterFileReadsBack)
{
    SoundingHeader h = sampleHeader(true);
    // Row 0 is the launch point; the reader takes it as the launch observations.
    const std::vector<double> time = {-1.0, 0.0, 1.0, 2.0};
    const std::vector<double> pres = {1012.04, 1011.5, M, 1010.0};
    const std::vector<double> tdry = {21.0, 20.8, M, 20.6};
    const std::vector<double> rh = {70.0, 70.5, M, 71.0};
    const std::vector<double> wspd = {5.0, 5.1, M, 5.3};
    const std::vector<double> wdir = {360.0, 1.0, M, 3.0};
    const std::vector<double> u = {0.0, 0.1, M, 0.3};
    const std::vector<double> v = {-5.0, -5.1, M, -5.3};
    const std::vector<double> lat = {35.21, 35.211, M, 35.213};
    const std::vector<double> lon = {-97.45, -97.451, M, -97.453};
    const std::vector<double> alt = {345.0, 346.04, M, 356.0};
    const std::vector<double> dz = {M, 4.5, M, 4.7};
    std::ostringstream out;
    {
        ClassWriter w("rt.cls", out, (int)time.size(), h, WriterAttributes{}, time.data(),
                      pres.data(), tdry.data(), rh.data(), wspd.data(), wdir.data(), u.data(),
                      v.data(), lat.data(), lon.data(), alt.data(), dz.data());
    }
    std::istringstream in(out.str());
    SoundingFile f("rt.cls", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_CLASS) << out.str();
    ASSERT_TRUE(f.isValid()) << out.str();
    EXPECT_TRUE(f.isAscending());
    EXPECT_EQ(f.launchYear(), 2009);
    EXPECT_EQ(f.launchMonth(), 3);
    EXPECT_EQ(f.launchDay(), 12);
    EXPECT_EQ(f.launchTimeOfDay(), 190407);
    // The CLASS project field reads back as the platform type and project id joined by one space.
    EXPECT_EQ(f.projectId(), h.platformType + " " + h.projectId);

    // Only the launch pressure is run through "%6.1f", so 1012.04 comes back as 1012.0. The other
    // launch values are compared unformatted, so they must pass through the CLASS format
    // unchanged.
    EXPECT_EQ(f.launchPres(), asWritten("%6.1f", pres[0]));
    EXPECT_EQ(f.launchTdry(), tdry[0]);
    EXPECT_EQ(f.launchRh(), rh[0]);
    EXPECT_EQ(f.launchWspd(), wspd[0]);
    EXPECT_EQ(f.launchWdir(), wdir[0]);
    EXPECT_EQ(f.launchLat(), lat[0]);
    EXPECT_EQ(f.launchLon(), lon[0]);
    EXPECT_EQ(f.launchAlt(), alt[0]);

    // The missing codes come back as -999.
    ASSERT_EQ(f.recordCount(), 3);
    // The records start after the launch row, leaving three of the four written rows.
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(f.presColumn(), (std::vector<double>{1011.5, M, 1010.0}));
    EXPECT_EQ(f.tdryColumn(), (std::vector<double>{20.8, M, 20.6}));
    EXPECT_EQ(f.rhColumn(), (std::vector<double>{70.5, M, 71.0}));
    EXPECT_EQ(f.wspdColumn(), (std::vector<double>{5.1, M, 5.3}));
    EXPECT_EQ(f.wdirColumn(), (std::vector<double>{1.0, M, 3.0}));
    EXPECT_EQ(f.latColumn(), (std::vector<double>{35.211, M, 35.213}));
    EXPECT_EQ(f.lonColumn(), (std::vector<double>{-97.451, M, -97.453}));
    // An altitude of 346.04 reads back as 346.0, so the CLASS altitude column keeps one decimal.
    EXPECT_EQ(f.altColumn(), (std::vector<double>{346.0, M, 356.0}));
    EXPECT_EQ(f.dzColumn(), (std::vector<double>{4.5, M, 4.7}));
}

// A drop is written bottom-up; it reads back as a drop, with its launch row
// (written last) as the launch observations, its records in time order and
// its WMO codes, whatever kind its data-type text names.
TEST(ClassRoundTrip, DescendingWriterFileReadsBackAsADrop)
{
    SoundingHeader h = sampleHeader(false);
    // The data-type text names several input kinds. The file must still be read as CLASS, and as a
    // drop.
    h.dataType = "LOFTA dropsonde, PIRL and csv named";
    h.sondeType = "96";
    // As in the ascending file, the row at time -1 is the one taken as the launch observations.
    const std::vector<double> time = {-1.0, 10.0, 11.0, 12.0};
    const std::vector<double> pres = {520.0, 521.0, M, 523.0};
    const std::vector<double> tdry = {-9.0, -9.1, M, -9.3};
    const std::vector<double> rh = {45.0, 46.0, M, 48.0};
    const std::vector<double> wspd = {20.0, 20.1, M, 20.3};
    const std::vector<double> wdir = {270.0, 271.0, M, 273.0};
    const std::vector<double> u = {20.0, 20.1, M, 20.3};
    const std::vector<double> v = {0.0, 0.1, M, 0.3};
    const std::vector<double> lat = {M, 20.01, M, 20.03};  // no launch position
    const std::vector<double> lon = {M, -150.01, M, -150.03};
    const std::vector<double> alt = {5600.0, 5590.0, M, 5570.0};
    const std::vector<double> dz = {M, -11.0, M, -11.0};
    std::ostringstream out;
    {
        ClassWriter w("drop.cls", out, (int)time.size(), h, WriterAttributes{}, time.data(),
                      pres.data(), tdry.data(), rh.data(), wspd.data(), wdir.data(), u.data(),
                      v.data(), lat.data(), lon.data(), alt.data(), dz.data());
    }
    std::istringstream in(out.str());
    SoundingFile f("drop.cls", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_CLASS) << out.str();
    ASSERT_TRUE(f.isValid()) << f.errorText() << out.str();
    EXPECT_FALSE(f.isAscending());
    EXPECT_EQ(f.sondeType(), "96");
    EXPECT_EQ(f.trackingType(), h.trackingType);
    EXPECT_EQ(f.radiationCorrection(), h.radiationCorrection);

    // The launch pressure, wind speed and altitude come from the time -1 row, even though the file
    // is written bottom-up.
    EXPECT_EQ(f.launchPres(), 520.0);
    EXPECT_EQ(f.launchWspd(), 20.0);
    EXPECT_EQ(f.launchAlt(), 5600.0);
    EXPECT_EQ(f.launchLat(), M);  // 999.000 is missing, not a position
    EXPECT_EQ(f.launchLon(), M);

    ASSERT_EQ(f.recordCount(), 3);
    // The records come back in rising time order, with the missing row still in second place.
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{10.0, 11.0, 12.0}));
    EXPECT_EQ(f.presColumn(), (std::vector<double>{521.0, M, 523.0}));
    EXPECT_EQ(f.latColumn(), (std::vector<double>{20.01, M, 20.03}));
    EXPECT_EQ(f.altColumn(), (std::vector<double>{5590.0, M, 5570.0}));
}
