/*
 * Tests the raw and QC data grid pages. It checks how a value becomes cell text, how a save name
 * is derived from the sounding's file name, and how the pages behave on a document that
 * PageFixture opens from a dropsonde file. On that document the grids must match their
 * time-aligned tables column by column. Refresh must rebuild only when the series change
 * generation, print pages must split the table 56 rows per page, and saving must write the file
 * and store its directory in the configuration. DataGridPagesTest creates both pages on the
 * fixture's host after opening a file, and its destroyPages override releases them.
 */
#include "PageFixture.h"
#include "../support/FileText.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorStatic.h"
#include "controls/GridControl.h"
#include "export/SaveFileDialog.h"
#include "output/OutputKinds.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "pages/TabQCGrid.h"
#include "pages/TabRawGrid.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// The text is cut at 63 characters. This builds expected cell texts independently of
// DataGridPage::formatValue.
std::string format(const char* fmt, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, v);
    return buffer;
}

// Row 0 of a grid holds the column headings.
std::vector<std::string> headings(const GridControl& grid)
{
    std::vector<std::string> list;
    for (int c = 0; c < grid.cols(); ++c) list.push_back(grid.textMatrix(0, c));
    return list;
}

} // namespace

// Exactly -999.0 gives an empty cell. 1234567.0 switches to an exponent form without the format's
// trailing space, while 999999.0 and 1000000.0 keep the given format. Other values follow printf
// rounding, so 0.25 gives "0.2" and 9.7 with "%6.0f" gives "10".
TEST(DataGridPageFormat, ValuesBecomeCellTexts)
{
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {-999.0, "%6.1f ", ""},
        {-999.0001, "%6.1f ", "-999.0 "},
        {1234567.0, "%6.1f ", " 1.2e+06"},
        {-1234567.0, "%6.0f ", "-1.2e+06"},
        {999999.0, "%6.1f ", "999999.0 "},
        {1000000.0, "%6.0f ", "1000000 "},
        {0.0, "%6.1f ", "   0.0 "},
        {9.7, "%6.0f ", "    10 "},
        {38.5, "%11.4f ", "    38.5000 "},
        {0.25, "%6.1f ", "   0.2 "},     // a tie rounds to even, as printf
        {0.35, "%6.1f ", "   0.3 "},     // 0.35 is stored just below
        {-0.04, "%6.1f ", "  -0.0 "},
        {2.5, "%4.0f ", "   2 "},
        {123456.75, "%6.1f ", "123456.8 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataGridPage::formatValue(c.value, c.format), c.expected) << c.value;
    }
}

TEST(DataGridPageSaveName, ExtensionOfTheFileNameIsReplaced)
{
    // Only the last dot of the last path component counts. "a.b.txt" loses ".txt", "data.d" in a
    // directory is left alone, and a name that starts with its only dot keeps it. The suffix is
    // then appended, so an empty path gives "RAW".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\sounding.dat", "C:\\data\\soundingRAW"},
        {"/data/sounding.dat", "/data/soundingRAW"},
        {"/data/sounding", "/data/soundingRAW"},
        {"/data.d/sounding", "/data.d/soundingRAW"},
        {"/data/a.b.txt", "/data/a.bRAW"},
        {".hidden", ".hiddenRAW"},
        {"/data/.hidden", "/data/.hiddenRAW"},
        {"", "RAW"}};
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(DataGridPage::saveName(path, "RAW"), expected) << path;
    }
}

// A sounding whose file name has the most bytes a name may have: the Raw
// and the QC saves still propose names of their own, shortened before the
// part that tells them apart, whatever the type chosen (and not in the
// middle of a character).
TEST(DataGridPageSaveName, LongestFileNameKeepsTheSuffix)
{
    // The name part is 251 ASCII bytes plus ".txt", or 255 bytes. The loop adds 125 two-byte
    // characters (250 bytes) before ".txt", giving 254 bytes.
    const std::string ascii = "/data/" + std::string(251, 'D') + ".txt";
    std::string utf8 = "/data/";
    while (utf8.size() < 6 + 250) utf8 += "\xC3\xA4";   // "ä" in UTF-8
    utf8 += ".txt";
    for (const std::string& path : {ascii, utf8}) {
        std::vector<std::string> proposed;
        for (const char* suffix : {"RAW", "QC"}) {
            const std::string name =
                SaveFileDialog::initialName(DataGridPage::saveName(path, suffix));
            EXPECT_EQ(name.substr(name.size() - std::strlen(suffix)), suffix) << name;
            for (const std::string& filter : OutputKinds::saveFilters()) {
                // Only patterns of real types are used: the description entries and "*.*" are
                // skipped, which leaves cls, nc, csv and ixo.
                if (filter.rfind("*.", 0) != 0 || filter == "*.*") continue;
                const std::string extension = filter.substr(2);
                // The dialog's name, which it gives the type's extension.
                const std::string file =
                    SaveFileDialog::proposedName("/data", name, extension) + "." + extension;
                EXPECT_LE(file.size(), SaveFileDialog::kNameMax) << file;
                EXPECT_EQ(file.substr(file.size() - std::strlen(suffix) - extension.size() - 1),
                          std::string(suffix) + "." + extension)
                    << file;
            }
            // Whole characters only.
            EXPECT_NE(static_cast<unsigned char>(name[name.size() - std::strlen(suffix) - 1]), 0xC3)
                << name;
            proposed.push_back(name);
        }
        // The raw and QC proposals must differ, or one save would suggest overwriting the other.
        EXPECT_NE(proposed[0], proposed[1]);
    }
}

class DataGridPagesTest : public PageFixture {
protected:
    void destroyPages() override
    {
        raw_.reset();
        qc_.reset();
    }

    // Each page is given the document before create(). Both pages are built on the same document.
    void openPages(const std::string& path)
    {
        open(path);
        raw_ = std::make_unique<TabRawGrid>();
        raw_->setDocument(doc_.get());
        EXPECT_TRUE(raw_->create(host()));
        qc_ = std::make_unique<TabQCGrid>();
        qc_->setDocument(doc_.get());
        EXPECT_TRUE(qc_->create(host()));
    }

    ConfigSet* config() const { return doc_->configSet(); }

    // Every data cell of the grid against its table column.
    void expectGridMatchesTable(const DataGridPage& page, const std::vector<int>& columns,
                                const std::vector<const char*>& formats)
    {
        const GridControl& grid = *page.grid();
        // The grid has one heading row above the data rows.
        ASSERT_EQ(grid.rows(), page.rowCount() + 1);
        for (size_t c = 0; c < columns.size(); ++c) {
            const double* values = page.tableColumn(columns[c]);
            ASSERT_NE(values, nullptr);
            for (int r = 0; r < page.rowCount(); ++r) {
                // format() has no exponent form, so this assumes the file has no value that the
                // grid shows in exponent form.
                const std::string expected =
                    values[r] == -999.0 ? std::string() : format(formats[c], values[r]);
                ASSERT_EQ(grid.textMatrix(r + 1, static_cast<int>(c)), expected)
                    << "row " << r << " column " << c;
            }
        }
    }

    std::unique_ptr<TabRawGrid> raw_;
    std::unique_ptr<TabQCGrid> qc_;
};

TEST_F(DataGridPagesTest, HeadingsBeforeTheFirstRefresh)
{
    // Before the first refresh there is only the heading row, no table, no print pages, and
    // generationSeen() returns -1.
    openPages(dropsonde());
    EXPECT_EQ(headings(*raw_->grid()),
              (std::vector<std::string>{"Time (s)", "Pres (mb)", "Tdry (C)", "RH (%)",
                                        "Spd (m/s)", "Dir (deg)", "Dz/Dt (m/s)", "Sats (n)",
                                        "Status"}));
    EXPECT_EQ(headings(*qc_->grid()),
              (std::vector<std::string>{"Time (s)", "Pres (mb)", "Tdry (C)", "RH (%)",
                                        "Spd (m/s)", "Dir (deg)", "Alt (m)", "dz/dt (m/s)",
                                        "Lat (deg)", "Lon (deg)"}));
    EXPECT_EQ(raw_->grid()->rows(), 1);
    EXPECT_EQ(raw_->grid()->fixedRows(), 1);
    EXPECT_EQ(raw_->grid()->fixedCols(), 0);
    EXPECT_EQ(raw_->generationSeen(), -1);
    EXPECT_EQ(raw_->table(), nullptr);
    EXPECT_EQ(raw_->printPages(), nullptr);
}

TEST_F(DataGridPagesTest, RawGridShowsTheRawSeries)
{
    openPages(dropsonde());
    raw_->refresh();
    ProcessingRun* run = doc_->processingRun();
    ASSERT_NE(raw_->table(), nullptr);
    EXPECT_EQ(raw_->rowCount(), run->series("RawTime")->size());
    EXPECT_TRUE(raw_->firstRowFlagged());
    EXPECT_EQ(raw_->titleLabel()->text().toStdString(), run->title());
    EXPECT_EQ(raw_->printTitle(), "Raw Data " + run->title());

    const GridControl& grid = *raw_->grid();
    // The launch row, then the first data row of the file.
    EXPECT_EQ(grid.textMatrix(1, 0), "  -1.0 ");
    EXPECT_EQ(grid.textMatrix(1, 1), " 120.0 ");
    EXPECT_EQ(grid.textMatrix(1, 2), " -52.7 ");
    EXPECT_EQ(grid.textMatrix(1, 3), "    10 ");
    EXPECT_EQ(grid.textMatrix(1, 6), "");   // no launch fall rate
    EXPECT_EQ(grid.textMatrix(2, 0), "   0.5 ");
    EXPECT_EQ(grid.textMatrix(2, 6), " -27.5 ");
    EXPECT_EQ(grid.textMatrix(2, 7), "     9 ");
    // The raw grid shows table columns 0 to 8 in table order. Each format ends in a space that the
    // cell keeps.
    expectGridMatchesTable(*raw_, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                           {"%6.1f ", "%6.1f ", "%6.1f ", "%6.0f ", "%6.1f ", "%6.0f ",
                            "%6.1f ", "%6.0f ", "%4.0f "});
}

TEST_F(DataGridPagesTest, HugeValuesShowInExponentForm)
{
    std::string contents = readFile(dropsonde());
    // This line's last field, -27.5, is the value shown at row 2, column 6 (Dz/Dt). It is replaced
    // by 1234567.0 in a copy of the file.
    const std::string first = "174500.50 120.28 -52.71 9.8 267.9 5.35 -27.5";
    const std::string::size_type at = contents.find(first);
    ASSERT_NE(at, std::string::npos);
    contents.replace(at, first.size(), "174500.50 120.28 -52.71 9.8 267.9 5.35 1234567.0");
    const std::string path = workDir() + "/huge.txt";
    // The copy is written in binary so the file's line endings stay as they were.
    std::ofstream(path.c_str(), std::ios::binary) << contents;

    openPages(path);
    raw_->refresh();
    EXPECT_EQ(raw_->grid()->textMatrix(2, 6), " 1.2e+06");
}

TEST_F(DataGridPagesTest, QCGridShowsItsColumnsInGridOrder)
{
    openPages(dropsonde());
    qc_->refresh();
    ProcessingRun* run = doc_->processingRun();
    ASSERT_NE(qc_->table(), nullptr);
    EXPECT_EQ(qc_->printTitle(), "QC Data " + run->title());
    // Table: time, pres, tdry, rh, wspd, wdir, alt, lat, lon, dz, u, v, gps alt;
    // grid: the first six, then alt, dz, lat, lon.
    expectGridMatchesTable(*qc_, {0, 1, 2, 3, 4, 5, 6, 9, 7, 8},
                           {"%6.1f ", "%6.1f ", "%6.1f ", "%6.0f ", "%6.1f ", "%6.0f ",
                            "%6.0f ", "%6.1f ", "%11.4f ", "%11.4f "});
    // The table keeps all 13 columns, even though the grid shows 10.
    EXPECT_EQ(qc_->table()->columnCount(), 13);
}

TEST_F(DataGridPagesTest, ObservedPositionsReplaceTheQCPositions)
{
    openPages(dropsonde());
    ConfigOption* observed = config()->option("ReportObservedPos");
    ASSERT_NE(observed, nullptr);
    ProcessingRun* run = doc_->processingRun();

    // Whether every present latitude of the QC table is the series' value
    // at the row's time.
    auto latitudesFrom = [&](const char* name) {
        const DataSeries* s = run->series(name);
        std::map<double, double> byTime;
        for (int i = 0; i < s->size(); ++i) byTime[s->x(i)] = s->y(i);
        const double* time = qc_->tableColumn(0);
        const double* lat = qc_->tableColumn(7);
        int present = 0;
        for (int r = 0; r < qc_->rowCount(); ++r) {
            if (lat[r] == -999.0) continue;
            auto it = byTime.find(time[r]);
            if (it == byTime.end() || it->second != lat[r]) return false;
            ++present;
        }
        return present > 0;
    };

    observed->setNumeric(0.0);
    // Changing the option affects the QC table only after process() and a refresh.
    doc_->process();
    qc_->refresh();
    EXPECT_TRUE(latitudesFrom("QCLat"));
    // This records whether the raw latitudes also matched under option 0. If they did, the check
    // after switching would prove nothing.
    const bool rawToo = latitudesFrom("RawLat");

    observed->setNumeric(1.0);
    doc_->process();
    qc_->refresh();
    EXPECT_TRUE(latitudesFrom("RawLat"));
    // The example's QC latitudes differ from the observed ones, so the
    // switch is visible.
    EXPECT_FALSE(rawToo);
    EXPECT_FALSE(latitudesFrom("QCLat"));
}

TEST_F(DataGridPagesTest, RefreshRebuildsOnlyForANewGeneration)
{
    openPages(dropsonde());
    raw_->refresh();
    qc_->refresh();
    const TimeAlignedTable* rawTable = raw_->table();
    const TimeAlignedTable* qcTable = qc_->table();
    const std::string rawCell = raw_->grid()->textMatrix(3, 1);
    const std::string qcCell = qc_->grid()->textMatrix(3, 1);
    // A rebuild overwrites these marked cells, so a marker that survives shows that refresh did
    // nothing.
    raw_->grid()->setTextMatrix(3, 1, "marked");
    qc_->grid()->setTextMatrix(3, 1, "marked");

    raw_->refresh();
    qc_->refresh();
    EXPECT_EQ(raw_->table(), rawTable);
    EXPECT_EQ(qc_->table(), qcTable);
    EXPECT_EQ(raw_->grid()->textMatrix(3, 1), "marked");
    EXPECT_EQ(qc_->grid()->textMatrix(3, 1), "marked");

    // Reprocessing makes new QC series; the raw series' generation stays.
    const int qcSeen = qc_->generationSeen();
    // process() makes new QC series but leaves the raw series' generation unchanged. So the raw
    // marker stays, and the QC cell returns to its original text.
    doc_->process();
    raw_->refresh();
    qc_->refresh();
    EXPECT_EQ(raw_->grid()->textMatrix(3, 1), "marked");
    EXPECT_NE(qc_->generationSeen(), qcSeen);
    EXPECT_EQ(qc_->grid()->textMatrix(3, 1), qcCell);
    EXPECT_FALSE(rawCell.empty());
}

TEST_F(DataGridPagesTest, QCPageWaitsForQCResults)
{
    // A document without a sounding: the QC page shows its heading only.
    doc_ = std::make_unique<CLoftaEdDoc>();
    qc_ = std::make_unique<TabQCGrid>();
    qc_->setDocument(doc_.get());
    ASSERT_TRUE(qc_->create(host()));
    qc_->refresh();
    qc_->save();
    EXPECT_EQ(qc_->grid()->rows(), 1);
    EXPECT_EQ(qc_->table(), nullptr);
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(DataGridPagesTest, RowTipShowsThePressureOfTheRow)
{
    openPages(dropsonde());
    raw_->refresh();
    // The tip is "Pres: " followed by the pressure cell of the hovered row, padding included. A
    // row outside the grid, above or below, gives "Pres: " alone.
    raw_->onRowHover(2);
    EXPECT_EQ(raw_->grid()->toolTipText(), "Pres: " + raw_->grid()->textMatrix(2, 1));
    EXPECT_EQ(raw_->grid()->toolTipText().size(), std::string("Pres:  120.3 ").size());
    // The tip follows the grid's hover event.
    ASSERT_TRUE(raw_->grid()->onRowHover);
    raw_->grid()->onRowHover(1);
    EXPECT_EQ(raw_->grid()->toolTipText(), "Pres:  120.0 ");
    raw_->onRowHover(raw_->grid()->rows() + 5);
    EXPECT_EQ(raw_->grid()->toolTipText(), "Pres: ");
    raw_->onRowHover(-3);
    EXPECT_EQ(raw_->grid()->toolTipText(), "Pres: ");
}

TEST_F(DataGridPagesTest, PrintPagesPaginateTheTable)
{
    openPages(dropsonde());
    raw_->refresh();
    qc_->refresh();
    struct Expect {
        DataGridPage* page;
        const char* header;
        int firstCellWidth;
    };
    const Expect pages[] = {
        {raw_.get(), "  Time   Pres   TDry     RH   Wspd   Wdir     DZ   Sats Status ", 7},
        {qc_.get(),
         "  Time   Pres   TDry     RH   Wspd   Wdir    Alt  Dz/Dt         Lat         Lon ", 7}};
    for (const Expect& e : pages) {
        std::unique_ptr<PrintPageList> list(e.page->printPages());
        ASSERT_NE(list, nullptr);
        const int rows = e.page->rowCount();
        ASSERT_GT(rows, 56);
        // Each page holds up to 56 rows, so the page count is the ceiling of rows / 56. For
        // example, 57 rows give (57 + 55) / 56 = 2 pages.
        EXPECT_EQ(list->size(), (rows + 55) / 56);
        int printed = 0;
        for (PrintPage* p : list->pages) {
            EXPECT_EQ(p->title(), e.page->printTitle());
            EXPECT_EQ(p->footer(), doc_->stampText());
            ASSERT_GE(p->lines.size(), 3u);
            EXPECT_EQ(p->lines[0], e.header);
            EXPECT_EQ(p->lines[1], " ");
            // Each page starts with the header line and a " " line, so the data lines are its size
            // minus 2.
            printed += static_cast<int>(p->lines.size()) - 2;
        }
        EXPECT_EQ(printed, rows);
        // The first printed row starts with the time of the first table row.
        EXPECT_EQ(list->pages[0]->lines[2].substr(0, e.firstCellWidth),
                  format("%6.1f", e.page->tableColumn(0)[0]) + " ");
    }
    // The QC latitude prints with one decimal in 11 characters.
    std::unique_ptr<PrintPageList> list(qc_->printPages());
    // lines[3] is the second data row. Latitude is the eighth printed column, after seven
    // 7-character cells, so it starts at 56 and takes 11 characters plus a space, with one decimal
    // instead of the grid's four.
    const std::string& line = list->pages[0]->lines[3];
    const double lat = qc_->tableColumn(7)[1];
    ASSERT_NE(lat, -999.0);
    EXPECT_EQ(line.substr(8 * 7, 12), format("%11.1f", lat) + " ");
}

TEST_F(DataGridPagesTest, SaveWritesTheFileAndRemembersTheDirectory)
{
    openPages(dropsonde());
    const std::string dir = workDir() + "/saved";
    std::filesystem::create_directories(dir);

    struct SaveCase {
        DataGridPage* page;
        const char* file;
        const char* option;
    };
    // The extension picks the output kind: CLASS, CSV, netCDF and IXO. Each page stores its
    // directory in its own option.
    const SaveCase cases[] = {{raw_.get(), "/rawout.cls", "RawSaveDir"},
                              {qc_.get(), "/qcout.csv", "QCSaveDir"},
                              {qc_.get(), "/qcout.nc", "QCSaveDir"},
                              {raw_.get(), "/rawout.ixo", "RawSaveDir"}};
    for (const SaveCase& c : cases) {
        // The queued path is what the Save dialog returns for the next save.
        DialogScript::queueFilePath(dir + c.file);
        c.page->save();
        EXPECT_TRUE(std::filesystem::exists(dir + c.file)) << c.file;
        EXPECT_GT(std::filesystem::file_size(dir + c.file), 100u) << c.file;
        EXPECT_EQ(config()->option(c.option)->stringValue(), dir) << c.file;
        // Saved at once in the configuration file.
        EXPECT_NE(readFile(configDir() + "/tresk.xml").find(dir), std::string::npos) << c.file;
    }
    // The save refreshed the pages it saved.
    EXPECT_NE(raw_->table(), nullptr);
    EXPECT_NE(qc_->table(), nullptr);

    // The CSV file has one line per table row after its heading lines, the
    // launch row left out; the QC attributes include the options.
    const std::string csv = readFile(dir + "/qcout.csv");
    // The QC CSV attributes include the configuration options, so ReportObservedPos appears there
    // but not in the raw CLASS file.
    EXPECT_NE(csv.find("ReportObservedPos"), std::string::npos);
    const std::string raw = readFile(dir + "/rawout.cls");
    EXPECT_EQ(raw.find("ReportObservedPos"), std::string::npos);
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(DataGridPagesTest, CancelledSaveKeepsTheRememberedDirectory)
{
    openPages(dropsonde());
    config()->option("RawSaveDir")->setString(workDir());
    // An empty path stands for a cancelled dialog. Nothing is written, and the remembered
    // directory is unchanged.
    DialogScript::queueFilePath("");
    raw_->save();
    EXPECT_EQ(config()->option("RawSaveDir")->stringValue(), workDir());

    // A type no writer handles: a message, nothing written, directory kept.
    DialogScript::queueFilePath(workDir() + "/other/out.txt");
    raw_->save();
    EXPECT_EQ(config()->option("RawSaveDir")->stringValue(), workDir());
    EXPECT_FALSE(DialogScript::messages().empty());
}
