#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "input/InputKinds.h"
#include "input/SoundingFile.h"
#include "InputTestSupport.h"
#include "sounding/SeriesCollection.h"

// Files as they come from the field: blank lines, rows cut short, words that
// are not numbers, missing codes, header values out of range, files that are
// no sounding at all. Each reader delivers what the file holds (missing
// values missing) or refuses the file with a reason.

namespace {

const double M = kMissingValue;

struct Read {
    std::unique_ptr<std::istringstream> in;
    std::unique_ptr<SoundingFile> file;
};

Read readText(const std::string& text)
{
    Read r;
    r.in.reset(new std::istringstream(text, std::ios::in | std::ios::binary));
    r.file.reset(new SoundingFile("damaged", *r.in));
    return r;
}

// Replaces the first occurrence of from by to (which must be there).
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    std::string::size_type at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const std::string CLASS_FIXTURE = fixtureText("class_sounding.cls");
const std::string VORNE_FIXTURE = fixtureText("vorne_sounding.txt");
const std::string CSV_FIXTURE = fixtureText("csv_sounding.csv");

// The CLASS fixture's first record row (t = 0) and launch row.
const std::string CLASS_ROW0 =
    "   0.0 1011.5  20.8  14.9  70.5    0.1   -5.1   5.1   1.0   4.5  -97.450  35.210 999.0 999.0   346.0 99.0 99.0 99.0 99.0 99.0 99.0\n";
const std::string CLASS_LAUNCH =
    "  -1.0 1012.0  21.0  15.0  70.0    0.0   -5.0   5.0 360.0  99.0  -97.450  35.210 999.0 999.0   345.0 99.0 99.0 99.0 99.0 99.0 99.0\n";
const std::string VORNE_ROW0 =
    "   0.0 1004.5  17.9  60.5 201.0   4.1   5.0  10.001  50.001   121.0     8\n";

} // namespace

// A CLASS file is told by its layout, whatever its data-type text says:
// every keyword of the table of input kinds, alone and in a text.
TEST(DamagedInput, ClassLayoutWinsOverKeywordsInTheDataType)
{
    std::vector<std::string> types = {"Lofta drop", "PIRL upsonde", "CSV export",
                                      "VORNE sounding"};
    for (const InputKind& kind : InputKinds::keyed()) types.push_back(kind.keyword);
    for (const std::string& type : types) {
        Read r = readText(edited(CLASS_FIXTURE, "Upper air sounding", type));
        EXPECT_EQ(r.file->fileType(), SoundingFile::TYPE_CLASS) << type;
        ASSERT_TRUE(r.file->isValid()) << type << r.file->errorText();
        EXPECT_EQ(r.file->recordCount(), 3) << type;
        EXPECT_EQ(r.file->launchLat(), 35.21) << type;
    }
}

// Blank lines are no rows; a row cut short lacks the fields it does not
// hold; a word that is not a number is missing, never 0.
TEST(DamagedInput, ClassAndVorneRowsBlankShortAndNotNumbers)
{
    struct Case {
        const char* what;
        std::string text;
        int records;
        double pres0, tdry0, rh0, lat0;  // the record at t = 0
    };
    const Case cases[] = {
        {"CLASS blank lines", edited(CLASS_FIXTURE, CLASS_ROW0, "\n" + CLASS_ROW0 + "  \n") + "\n\n",
         3, 1011.5, 20.8, 70.5, 35.21},
        {"CLASS short row", edited(CLASS_FIXTURE, CLASS_ROW0, "   0.0 1011.5\n"), 3, 1011.5, M, M, M},
        {"CLASS not a number", edited(CLASS_FIXTURE, CLASS_ROW0, "   0.0 1011.5 x 14.9 n/a\n"), 3,
         1011.5, M, M, M},
        {"VORNE blank lines", edited(VORNE_FIXTURE, VORNE_ROW0, "\n" + VORNE_ROW0 + "\n") + "\n",
         3, 1004.5, 17.9, 60.5, 50.001},
        {"VORNE short row", edited(VORNE_FIXTURE, VORNE_ROW0, "   0.0 1004.5  17.9\n"), 3, 1004.5,
         17.9, M, M},
        {"VORNE not a number", edited(VORNE_FIXTURE, VORNE_ROW0, "   0.0 1004.5 --- 60.5\n"), 3,
         1004.5, M, 60.5, M},
    };
    for (const Case& c : cases) {
        Read r = readText(c.text);
        ASSERT_TRUE(r.file->isValid()) << c.what << ": " << r.file->errorText();
        ASSERT_EQ(r.file->recordCount(), c.records) << c.what;
        EXPECT_EQ(r.file->timeColumn().front(), 0.0) << c.what;
        EXPECT_EQ(r.file->presColumn().front(), c.pres0) << c.what;
        EXPECT_EQ(r.file->tdryColumn().front(), c.tdry0) << c.what;
        EXPECT_EQ(r.file->rhColumn().front(), c.rh0) << c.what;
        EXPECT_EQ(r.file->latColumn().front(), c.lat0) << c.what;
        // No record of zeros anywhere.
        for (double t : r.file->tdryColumn())
            EXPECT_NE(t, 0.0) << c.what;
    }
}

// The CLASS missing codes mean missing in the launch row too; a launch row
// without pressure refuses the file.
TEST(DamagedInput, ClassMissingCodesInTheLaunchRow)
{
    const std::string codes =
        "  -1.0 1012.0 999.0 999.0 999.0  999.0  999.0 999.0 999.0  99.0  999.000 999.000 999.0 999.0 99999.0 99.0 99.0 99.0 99.0 99.0 99.0\n";
    Read r = readText(edited(CLASS_FIXTURE, CLASS_LAUNCH, codes));
    ASSERT_TRUE(r.file->isValid()) << r.file->errorText();
    EXPECT_EQ(r.file->launchPres(), 1012.0);
    for (double v : {r.file->launchTdry(), r.file->launchRh(), r.file->launchWspd(),
                     r.file->launchWdir(), r.file->launchLon(), r.file->launchLat(),
                     r.file->launchAlt()})
        EXPECT_EQ(v, M);

    for (const char* pres : {"9999.0", "-999.0"}) {
        Read bad = readText(edited(CLASS_FIXTURE, "  -1.0 1012.0", std::string("  -1.0 ") + pres));
        EXPECT_FALSE(bad.file->isValid()) << pres;
        EXPECT_NE(bad.file->errorText().find("Line 16"), std::string::npos)
            << bad.file->errorText();
        EXPECT_NE(bad.file->errorText().find("no pressure"), std::string::npos);
    }
}

// Line-record words that are absent or not numbers are missing (-999).
TEST(DamagedInput, LineRecordWordsCutOrNotNumbersAreMissing)
{
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        double pres, tdry, lon, lat, gps, wspd;
    };
    const Case cases[] = {
        {"PIRL line cut", "pirl_sounding.txt",
         "123457.50 1011.0 21.0 64.0 181.0 5.6 4.9 -97.44 35.22 360.0 8 63.0 62.0 0 0 360.5",
         "123457.50 1011.0 21.0 64.0", 1011.4, 21.0, M, M, M, M},
        {"PIRL not numbers", "pirl_sounding.txt", "181.0 5.6 4.9 -97.44 35.22 360.0 8 63.0 62.0 0 0 360.5",
         "181.0 x 4.9 E -- 360.0 8 63.0 62.0 0 0 ?", 1011.4, 21.0, M, M, M, M},
        {"QUVAN line cut", "quvan_sounding.txt", "", "", 0, 0, 0, 0, 0, 0},
        {"Lofta line cut", "lofta_v16.txt",
         "190010.00 500.0 -10.5 41.0 271.0 20.5 -11.0 -150.01 20.01 5590.0 9 41.0 40.0 0 0 5601.0",
         "190010.00 500.0 -10.5", 500.6, -10.5, M, M, M, M},
    };
    for (const Case& c : cases) {
        std::string text = fixtureText(c.file);
        if (c.from.empty()) {
            // The QUVAN fixture's first data line, cut after its temperature.
            std::istringstream in(text);
            std::string line, out;
            bool cut = false;
            while (std::getline(in, line)) {
                if (!cut && line.size() > 11 && line.compare(6, 5, "D01 S") == 0) {
                    std::vector<std::string> w;
                    std::istringstream words(line);
                    std::string word;
                    while (words >> word && w.size() < 7)
                        w.push_back(word);
                    line.clear();
                    for (const std::string& x : w)
                        line += (line.empty() ? "" : " ") + x;
                    cut = true;
                }
                out += line + "\n";
            }
            ASSERT_TRUE(cut);
            Read r = readText(out);
            ASSERT_TRUE(r.file->isValid()) << c.what << r.file->errorText();
            EXPECT_EQ(r.file->rhColumn().front(), M) << c.what;
            EXPECT_EQ(r.file->wspdColumn().front(), M) << c.what;
            EXPECT_EQ(r.file->lonColumn().front(), M) << c.what;
            EXPECT_EQ(r.file->latColumn().front(), M) << c.what;
            EXPECT_EQ(r.file->altColumn().front(), M) << c.what;
            continue;
        }
        Read r = readText(edited(text, c.from, c.to));
        ASSERT_TRUE(r.file->isValid()) << c.what << r.file->errorText();
        std::size_t i = 0;
        EXPECT_NEAR(r.file->presColumn()[i], c.pres, 1e-9) << c.what;
        EXPECT_EQ(r.file->tdryColumn()[i], c.tdry) << c.what;
        EXPECT_EQ(r.file->lonColumn()[i], c.lon) << c.what;
        EXPECT_EQ(r.file->latColumn()[i], c.lat) << c.what;
        EXPECT_EQ(r.file->gpsAltColumn()[i], c.gps) << c.what;
        EXPECT_EQ(r.file->wspdColumn()[i], c.wspd) << c.what;
    }
}

// A record without a time is no point of any series: the series stay in
// time order and hold no point at -999 s.
TEST(DamagedInput, RecordWithoutTimeIsNoDataPoint)
{
    const std::string text =
        "FileFormat,CSV\nYear,2006\nMonth,05\nDay,24\nHour,12\nMinute,34\nSecond,56\n"
        "Pressure,1000.0\nFields,Time,Pressure,Temperature,RH\n"
        "Data,0.0,999.0,20.0,50\nData,,998.0,19.0,51\nData,x,997.5,18.8,52\n"
        "Data,2.0,997.0,18.5,53\n";
    Read r = readText(text);
    ASSERT_TRUE(r.file->isValid()) << r.file->errorText();
    EXPECT_EQ(r.file->timeColumn(), (std::vector<double>{0.0, M, M, 2.0}));
    SeriesCollection series(r.file.get());
    // Time and pressure carry their launch points at -1 s.
    const std::pair<const char*, std::vector<double>> expected[] = {
        {"RawTime", {-1.0, 0.0, 2.0}},
        {"RawPres", {-1.0, 0.0, 2.0}},
        {"RawTdry", {0.0, 2.0}},
        {"RawRH", {0.0, 2.0}}};
    for (const auto& e : expected) {
        const DataSeries* s = series.find(e.first);
        ASSERT_TRUE(s) << e.first;
        EXPECT_EQ(s->xValues(), e.second) << e.first;
    }
}

// Header values out of range: launch observations become missing, launch
// date and time fields refuse the file with the field named.
TEST(DamagedInput, HeaderValuesOutOfRange)
{
    struct Missing {
        const char* what;
        std::string text;
    };
    const Missing missing[] = {
        {"CSV latitude 1e300", edited(CSV_FIXTURE, "Latitude,35.2100", "Latitude,1e300")},
        {"CSV latitude 95", edited(CSV_FIXTURE, "Latitude,35.2100", "Latitude,95")},
        {"CSV latitude not a number", edited(CSV_FIXTURE, "Latitude,35.2100", "Latitude,north")},
        {"CLASS latitude 95", edited(CLASS_FIXTURE, "-97.450  35.210 999.0 999.0   345.0",
                                     "-97.450  95.000 999.0 999.0   345.0")},
        {"VORNE latitude 95", edited(VORNE_FIXTURE, "10.000  50.000", "10.000  95.000")},
    };
    for (const Missing& c : missing) {
        Read r = readText(c.text);
        ASSERT_TRUE(r.file->isValid()) << c.what << ": " << r.file->errorText();
        EXPECT_EQ(r.file->launchLat(), M) << c.what;
    }

    struct Refused {
        const char* what;
        std::string text;
        const char* field;
    };
    const Refused refused[] = {
        {"CSV month 13", edited(CSV_FIXTURE, "Month,05", "Month,13"), "month is 13 (the Month line)"},
        {"CSV day 45", edited(CSV_FIXTURE, "Day,22", "Day,45"), "day is 45"},
        {"CSV hour 99", edited(CSV_FIXTURE, "Hour,12", "Hour,99"), "hour is 99"},
        {"CSV no year", edited(CSV_FIXTURE, "Year,2011\n", ""), "No Year line"},
        {"CLASS month 13", edited(CLASS_FIXTURE, "2006, 05, 24", "2006, 13, 24"), "month is 13"},
        {"CLASS day 45", edited(CLASS_FIXTURE, "2006, 05, 24", "2006, 05, 45"), "day is 45"},
        {"CLASS hour 99", edited(CLASS_FIXTURE, "12:34:56", "99:34:56"), "hour is 99"},
        {"VORNE month 13", edited(VORNE_FIXTURE, "2010, 07, 01", "2010, 13, 01"), "month is 13"},
        {"VORNE day 45", edited(VORNE_FIXTURE, "2010, 07, 01", "2010, 07, 45"), "day is 45"},
        {"VORNE hour 99", edited(VORNE_FIXTURE, "11:05:30", "99:05:30"), "hour is 99"},
    };
    for (const Refused& c : refused) {
        Read r = readText(c.text);
        EXPECT_FALSE(r.file->isValid()) << c.what;
        EXPECT_NE(r.file->errorText().find(c.field), std::string::npos)
            << c.what << ": " << r.file->errorText();
    }
}

// What is not text of any input kind is refused, with a reason.
TEST(DamagedInput, GarbageAndUtf16AreRefused)
{
    std::string noise(100 * 1024, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = (char)(x & 0xFF);
    }
    // The noise as it would start after a keyword-less first line, too.
    std::string textNoise = "some text\n" + noise;
    std::string utf16 = "\xFF\xFE";
    for (char c : CLASS_FIXTURE) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string* text : {&noise, &textNoise, &utf16}) {
        Read r = readText(*text);
        EXPECT_FALSE(r.file->isValid());
        EXPECT_FALSE(r.file->errorText().empty());
    }
}

// A refusal says what was wrong and where.
TEST(DamagedInput, RefusalsNameTheLine)
{
    std::string csv = "FileFormat,CSV\nYear,2006\nMonth,05\nDay,24\nHour,12\nMinute,34\nSecond,56\n"
                      "Fields,Time,Pressure,Temperature\n";
    for (int i = 0; i < 300; ++i)
        csv += i == 150 ? "Data,150.0,850.0\n" : "Data," + std::to_string(i) + ".0,900.0,10.0\n";
    Read bad = readText(csv);
    EXPECT_FALSE(bad.file->isValid());
    EXPECT_NE(bad.file->errorText().find("Line 159: data line with 2 values"), std::string::npos)
        << bad.file->errorText();

    Read empty = readText("");
    EXPECT_FALSE(empty.file->isValid());
    EXPECT_EQ(empty.file->errorText(), "The file is empty.\n");
}

// The direction of a CLASS file is that of most of its row time steps; a
// file whose times rise as often as they fall is refused, naming its rows.
TEST(DamagedInput, ClassRowTimesThatRiseAsOftenAsTheyFallAreRefused)
{
    // Rows -1, 0, 1, -0.5, 2: three rises, one fall; with the last row at
    // -2 two of each.
    Read up = readText(CLASS_FIXTURE);
    ASSERT_TRUE(up.file->isValid()) << up.file->errorText();
    EXPECT_TRUE(up.file->isAscending());
    Read tie = readText(edited(CLASS_FIXTURE, "   2.0 9998.0", "  -2.0 9998.0"));
    EXPECT_FALSE(tie.file->isValid());
    EXPECT_EQ(tie.file->errorText(),
              "Lines 16 to 20: the row times rise as often as they fall, so it is not known "
              "whether the rows are an ascent from its start or a drop from its end; file "
              "refused.\n");
}

// Carriage returns that end a line before its line feed are no sign of
// lines that end in a carriage return alone.
TEST(DamagedInput, CarriageReturnsBeforeTheLineFeedAreLineEnds)
{
    for (const char* ending : {"\r\n", "\r\r\n"}) {
        std::string text = CSV_FIXTURE;
        std::string::size_type at = 0;
        while ((at = text.find('\n', at)) != std::string::npos) {
            text.replace(at, 1, ending);
            at += std::string(ending).size();
        }
        Read r = readText(text);
        EXPECT_TRUE(r.file->isValid()) << r.file->errorText();
        EXPECT_EQ(r.file->recordCount(), 3);
    }
}
