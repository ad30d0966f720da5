// Data file export: the file type chosen in the dialog picks the writer.

#include "export/SoundingExport.h"
#include "ExportTestSupport.h"
#include "output/OutputKinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// The data pages' filters, as the table of outputs makes them.
const std::vector<std::string> dataFilters = OutputKinds::saveFilters();

// The extensions of the rows the Save dialog offers, without the dot.
std::vector<std::string> savedExtensions()
{
    std::vector<std::string> extensions;
    // extension is read as a character pointer whose first character is the dot, since adding one
    // skips it, so ".cls" gives "cls", which the tests put back after "sonde.".
    for (const OutputKind* kind : OutputKinds::saved()) extensions.push_back(kind->extension + 1);
    return extensions;
}

// Three rows of a descending sounding's table, row 0 the launch row.
struct Table {
    // Thirteen columns of three rows, stored column by column; row 2's temperature holds -999,
    // which the format tests expect as each writer's missing form (999.0, an empty field, the
    // netCDF fill, -999.00).
    std::array<std::array<double, 3>, 13> values{{
        {-1.0, 10.0, 20.0},          // time s
        {400.0, 412.5, 425.0},       // pressure hPa
        {-20.0, -19.5, -999.0},      // temperature deg C
        {50.0, 51.0, 52.0},          // RH %
        {10.0, 11.0, 12.0},          // wind speed m/s
        {270.0, 275.0, 280.0},       // wind direction deg
        {10.0, 10.9, 11.8},          // U m/s
        {0.0, -1.0, -2.0},           // V m/s
        {15.0, 15.01, 15.02},        // latitude deg
        {-60.0, -60.01, -60.02},     // longitude deg
        {7000.0, 6800.0, 6600.0},    // altitude m
        {7001.0, 6801.0, 6601.0},    // GPS altitude m
        {-20.0, -20.0, -20.0},       // ascent rate m/s
    }};
    // One pointer per column into values, in the shape SoundingExport takes; they point into this
    // object, so each test builds one Table and passes it by reference.
    const double* columns[13];
    Table()
    {
        for (int i = 0; i < 13; ++i) {
            columns[i] = values[static_cast<size_t>(i)].data();
        }
    }
};

SoundingHeader header()
{
    SoundingHeader h;
    h.year = 2023;
    h.month = 9;
    h.day = 14;
    h.hour = 12;
    h.minute = 30;
    // Called after the date and time fields are set, since the launch time is computed from them.
    h.computeLaunchTime();
    return h;
}

// The directory of the written file (empty when none); the save's reason
// when it failed in why.
std::string exportTo(const std::string& path, const Table& table, bool firstRow = true,
                     std::string* why = nullptr)
{
    // The scripted dialog hands back this path when save() asks for a file name;
    // CancelWritesNothing queues an empty path, which save() treats as a cancel with no reason.
    DialogScript::queueFilePath(path);
    // The three attributes reach the CSV and netCDF files; 3 is the row count matching Table, and
    // firstRow goes through to the writer.
    SoundingExport e("Save QC data", "/tmp", "/data/sonde.txtQC", ".cls", dataFilters,
                     header(), {{"Program", "test"}, {"DoQC", "1"}}, 3, table.columns,
                     firstRow);
    const Outcome saved = e.save();
    if (why) *why = saved.reason();
    // Without why the export must succeed; with why, success and an empty reason must go together,
    // so a failure carries a message.
    EXPECT_EQ(saved.ok(), why == nullptr || why->empty());
    // Empty after a failure or a cancel, so callers compare it with the scratch directory or with
    // "".
    return e.directory();
}

// Runs cmd through the shell and returns its standard output, or an empty string when popen fails;
// callers add 2>&1 so error text lands in the result.
std::string command(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) {
        out.append(buf, n);
    }
    pclose(p);
    return out;
}

// Counts overlapping occurrences too, since each search restarts one past the last hit: "aa"
// occurs twice in "aaa".
int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::string::size_type p = text.find(what); p != std::string::npos;
         p = text.find(what, p + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

class SoundingExportTest : public ScriptedTest {};

TEST_F(SoundingExportTest, EveryFileTypeIsWrittenAndItsDirectoryRecorded)
{
    ScratchDir dir;
    const Table table;
    for (const std::string& ext : savedExtensions()) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file("sonde." + ext);
        // The returned directory is where the file went, so it must equal the scratch directory
        // for every type.
        EXPECT_EQ(exportTo(path, table), dir.path());
        EXPECT_TRUE(fileExists(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(SoundingExportTest, ClassFileHoldsTheRowsWithItsMissingCodes)
{
    ScratchDir dir;
    const Table table;
    const std::string path = dir.file("sonde.cls");
    ASSERT_EQ(exportTo(path, table), dir.path());
    const std::string text = readFile(path);
    // Row 0, the launch row at -1 s, is in the class file even though firstRow is true.
    EXPECT_NE(text.find("  -1.0  400.0 -20.0"), std::string::npos);
    EXPECT_NE(text.find("  10.0  412.5 -19.5"), std::string::npos);
    // The missing temperature as the CLASS code; no GPS altitude column.
    EXPECT_NE(text.find("  20.0  425.0 999.0"), std::string::npos);
    EXPECT_EQ(text.find("7001"), std::string::npos);
    EXPECT_NE(text.find("2023, 09, 14, 12:30:00"), std::string::npos);
}

TEST_F(SoundingExportTest, NetcdfFileReadsBackWithItsValuesAndAttributes)
{
    ScratchDir dir;
    const Table table;
    const std::string path = dir.file("sonde.nc");
    ASSERT_EQ(exportTo(path, table), dir.path());
    // ncdump prints the header and only the pres and tdry values; the path is single-quoted for
    // the shell.
    const std::string dump = command("ncdump -v pres,tdry '" + path + "' 2>&1");
    ASSERT_NE(dump.find("netcdf sonde"), std::string::npos) << dump;
    EXPECT_NE(dump.find("time = 3 ;"), std::string::npos);
    EXPECT_NE(dump.find("pres = 400, 412.5, 425 ;"), std::string::npos) << dump;
    // ncdump shows a fill value as _, so the -999 temperature is written as the variable's fill.
    EXPECT_NE(dump.find("tdry = -20, -19.5, _ ;"), std::string::npos) << dump;
    EXPECT_NE(dump.find(":Program = \"test\""), std::string::npos) << dump;
}

TEST_F(SoundingExportTest, CsvFileLeavesOutTheFirstRowWhenTheTableSaysSo)
{
    ScratchDir dir;
    const Table table;
    for (bool firstRow : {true, false}) {
        SCOPED_TRACE(firstRow ? "first row flagged" : "no first row");
        const std::string path = dir.file(firstRow ? "a.csv" : "b.csv");
        ASSERT_EQ(exportTo(path, table, firstRow), dir.path());
        const std::string text = readFile(path);
        // With firstRow true the launch row is dropped, leaving 2 Data lines of 3; with false all
        // 3 are written.
        EXPECT_EQ(countOf(text, "\nData,"), firstRow ? 2 : 3);
        EXPECT_EQ(text.find("Data,-1.0,") == std::string::npos, firstRow);
        // Missing temperature: an empty field. Attributes are written.
        EXPECT_NE(text.find("Data,20.0,425.00,,52.00"), std::string::npos);
        EXPECT_NE(text.find("Program,\"test\""), std::string::npos);
        EXPECT_NE(text.find("DoQC,\"1\""), std::string::npos);
    }
}

TEST_F(SoundingExportTest, IxoFileHoldsEveryRowWithTheGpsAltitude)
{
    ScratchDir dir;
    const Table table;
    const std::string path = dir.file("sonde.ixo");
    ASSERT_EQ(exportTo(path, table), dir.path());
    const std::string text = readFile(path);
    EXPECT_NE(text.find("IXO Sounding Format/1.0"), std::string::npos);
    // The launch row at -1 s is kept despite firstRow; its clock time 12 29 59.00 is header()'s
    // 12:30:00 less one second.
    EXPECT_NE(text.find("   -1.0 12 29 59.00  400.00"), std::string::npos);
    EXPECT_NE(text.find("  425.00 -999.00"), std::string::npos);
    // The GPS altitude column is written here: 7001 and 6601 each appear once.
    EXPECT_EQ(countOf(text, "7001.00"), 1);
    EXPECT_EQ(countOf(text, "6601.00"), 1);
}

TEST_F(SoundingExportTest, UnknownOrUnsupportedTypeFailsWithItsMessageAndWritesNothing)
{
    ScratchDir dir;
    const Table table;
    struct Case {
        std::string name;
        std::string message;
    };
    const std::vector<Case> cases = {
        // Upper case does not match "*.cls".
        {"sonde.CLS", "Don't know how to create a file of type .CLS"},
        {"sonde.txt", "Don't know how to create a file of type .txt"},
        {"sonde", "Don't know how to create a file of type ."},
        // "All files", the pair after the saved rows'.
        {"sonde.*", "File output not yet implemented for type .*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(exportTo(dir.file(c.name), table, true, &why), "");
        EXPECT_EQ(why, c.message);
        EXPECT_FALSE(fileExists(dir.file(c.name)));
    }
    // The caller shows the reason; the export itself shows nothing.
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(SoundingExportTest, CancelWritesNothing)
{
    ScratchDir dir;
    const Table table;
    SoundingExport none("Save", dir.path(), "sonde.txt", ".cls", dataFilters, header(), {}, 3,
                        table.columns, true);
    EXPECT_EQ(none.directory(), "");
    std::string why;
    // An empty queued path is a cancel: no directory, no reason, and the scratch directory stays
    // empty.
    EXPECT_EQ(exportTo("", table, true, &why), "");
    EXPECT_EQ(why, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(SoundingExportTest, FailedWriteIsReportedAndNoDirectoryRecorded)
{
    ScratchDir dir;
    const Table table;
    for (const std::string& ext : savedExtensions()) {
        SCOPED_TRACE(ext);
        // The subdirectory missing is never created, so opening the file fails for each type.
        const std::string path = dir.file("missing/sonde." + ext);
        std::string why;
        EXPECT_EQ(exportTo(path, table, true, &why), "");
        // rfind at position 0 tests that the reason starts with this text; more may follow the
        // path.
        EXPECT_EQ(why.rfind("Could not write the file " + path, 0), 0u) << why;
    }
}

TEST_F(SoundingExportTest, AbsentColumnsAreWrittenAsEmpty)
{
    ScratchDir dir;
    const double* columns[13] = {};
    const std::vector<double> pressure = {500.0, 510.0, 520.0};
    columns[1] = pressure.data();
    for (const std::string& ext : savedExtensions()) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file("sparse." + ext);
        DialogScript::queueFilePath(path);
        SoundingExport e("Save", "/tmp", "x", ".cls", dataFilters, header(), {}, 3, columns,
                         false);
        EXPECT_TRUE(e.save().ok());
        EXPECT_EQ(e.directory(), dir.path());
        EXPECT_TRUE(fileExists(path));
    }
    // Row 1 of the CSV: the null time column gives an empty field before the pressure 510.00.
    EXPECT_NE(readFile(dir.file("sparse.csv")).find("Data,,510.00,"), std::string::npos);
}
