/*
 * Shows a processing run's series as a time-aligned table in a grid, prints it and saves it as a
 * sounding file, all driven by Settings. setDocument listens for run changes and only marks the
 * page stale when the shown part changed. refresh rebuilds when the document has a run, the page
 * is ready and it is stale. rebuild makes a new TimeAlignedTable from tableSeries, caches its row
 * count and first-row flag, then rewrites the header and rows. printPages and save both read that
 * table; save calls refresh first so it exports current data.
 */
#include "pages/DataGridPage.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorStatic.h"
#include "controls/GridControl.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "export/SaveFileDialog.h"
#include "export/SoundingExport.h"
#include "output/NumberFormat.h"
#include "output/OutputKinds.h"
#include "report/DataTablePages.h"
#include "report/PrintColumn.h"
#include "run/ProcessingRun.h"
#include "dialogs/ConfigSave.h"
#include "dialogs/MsgBox.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

const double kMissing = kMissingValue;
// Above this magnitude a cell switches to exponent form to stay narrow.
const double kExponentLimit = 1000000.0;

// Grid alignment codes.
const int kAlignCentre = 4;
const int kAlignRight = 7;

// The sounding path without the extension of its file name (a dot that
// starts the file name, or one in a directory name, is no extension).
std::string withoutExtension(const std::string& path)
{
    // "dir/run.dat" gives "dir/run". ".profile" (dot at 0) stays whole. In "dir/.hidden" and
    // "a.b/file" the dot does not lie inside a file name past its first character, so the path
    // stays whole.
    const std::string::size_type dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return path;
    const std::string::size_type sep = path.find_last_of("/\\");
    if (sep != std::string::npos && dot <= sep + 1) return path;
    return path.substr(0, dot);
}

} // namespace

DataGridPage::DataGridPage(Settings settings) : settings_(std::move(settings)) {}

DataGridPage::~DataGridPage() = default;

bool DataGridPage::create(QWidget* parent)
{
    setParent(parent);
    auto* layout = new QVBoxLayout(this);
    title_ = ColorStatic::pageTitle(this);
    layout->addWidget(title_);
    grid_ = new GridControl(this);
    grid_->onRowHover = [this](int row) { onRowHover(row); };
    grid_->onWidthChanged = [this]() { sizeColumns(); };
    layout->addWidget(grid_, 1);
    // The headings appear at creation, before any data is loaded.
    setupHeader();
    return true;
}

void DataGridPage::setupHeader()
{
    if (!grid_) return;
    const std::vector<GridColumn>& columns = settings_.gridColumns;
    grid_->setProperty(32, 2);
    grid_->setFixedCols(0);
    grid_->setCols(static_cast<int>(columns.size()));
    grid_->setProperty(28, 0);
    grid_->setProperty(169, 1);
    grid_->setFixedRows(1);
    // Only the heading row for now; fillRows grows the grid to the data.
    grid_->setRows(1);
    grid_->setRow(0);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid_->setCol(c);
        grid_->setText(columns[c].heading);
        grid_->setColAlignment(c, kAlignRight);
        // Every column is right-aligned. Headings get the centre code except the first, which gets
        // it only when centreFirstHeading is set.
        if (c > 0 || settings_.centreFirstHeading) grid_->setCellAlignment(kAlignCentre);
    }
}

std::string DataGridPage::formatValue(double value, const char* format)
{
    // Parses the format on each call; fillRows uses the NumberFormat overload to parse once per
    // column.
    return formatValue(value, NumberFormat(format));
}

std::string DataGridPage::formatValue(double value, const NumberFormat& format)
{
    // Missing values compare by exact equality and give an empty cell.
    if (value == kMissing) return std::string();
    // The limit is exclusive: 1000000 uses the column format, while 2500000 gives " 2.5e+06"
    // (padded to eight).
    if (std::fabs(value) > kExponentLimit) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%8.1e", value);
        return buffer;
    }
    return format.format(value);
}

std::string DataGridPage::saveName(const std::string& soundingPath, const std::string& suffix)
{
    std::string base = withoutExtension(soundingPath);
    // The suffix tells the saves apart (RAW, QC): a name too long for a
    // file name with it and the longest extension of the save's types is
    // shortened before the suffix, never in it.
    std::size_t extension = 0;
    // Counts only filters of the form "*.ext" with no further wildcard or list: "*.txt" counts 4,
    // while "*.*" and "*.a;*.b" are ignored.
    for (const std::string& filter : OutputKinds::saveFilters())
        if (filter.rfind("*.", 0) == 0 && filter.find_first_of("*?[;", 2) == std::string::npos)
            extension = std::max(extension, filter.size() - 1);   // with its dot
    const std::string::size_type sep = base.find_last_of("/\\");
    const std::size_t start = sep == std::string::npos ? 0 : sep + 1;
    // Room is 0 when the suffix and extension alone reach kNameMax, which cuts the whole file
    // name.
    const std::size_t room = SaveFileDialog::kNameMax > suffix.size() + extension
                                 ? SaveFileDialog::kNameMax - suffix.size() - extension
                                 : 0;
    // Only the file name past the last separator is measured; the directory is never shortened.
    // With a limit of 20, suffix "_QC" and extension ".txt", room is 13, so a 17-character name is
    // cut to 13.
    if (base.size() - start > room) {
        std::size_t end = start + room;
        // Not in the middle of a UTF-8 character.
        while (end > start && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80) --end;
        base.resize(end);
    }
    return base + suffix;
}

const double* DataGridPage::tableColumn(int c) const
{
    // Null while no table exists or it has no rows.
    return table_ && rows_ > 0 ? table_->column(c) : nullptr;
}

void DataGridPage::fillRows()
{
    if (!grid_ || !table_ || rows_ <= 0) return;
    const std::vector<GridColumn>& columns = settings_.gridColumns;
    if (settings_.resetRowsFirst) grid_->setRows(1);
    // One row more than the data for the heading row; data row r goes to grid row r+1.
    grid_->setRows(rows_ + 1);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const double* values = table_->column(columns[c].tableColumn);
        // A column the table lacks leaves that grid column without text.
        if (!values) continue;
        const NumberFormat format(columns[c].format);   // parsed once per column
        for (int r = 0; r < rows_; ++r) {
            const double v = values[r];
            // Missing values write no text; resetRowsFirst drops the grid to its heading row
            // before it grows.
            if (v == kMissing) continue;
            grid_->setTextMatrix(r + 1, c, formatValue(v, format));
        }
    }
    sizeColumns();
    grid_->setProperty(88, 1);
}

void DataGridPage::sizeColumns()
{
    if (!grid_) return;
    grid_->setColWidth(-1, static_cast<int>(grid_->clientWidth() * settings_.columnWidthFactor));
}

void DataGridPage::onRowHover(int row)
{
    if (!grid_) return;
    std::string text;
    // Shows column 1 of the hovered row, or empty text when the row is out of range or the grid
    // has one column or none; over row 0 it shows a heading.
    if (row >= 0 && row < grid_->rows() && grid_->cols() > 1) text = grid_->textMatrix(row, 1);
    grid_->setToolTipText("Pres: " + text);
}

void DataGridPage::setDocument(CLoftaEdDoc* doc)
{
    // Changes from a previous document stop marking this page.
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    if (!doc_) return;
    connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
        // Only marks stale; the rebuild waits for the next refresh.
        if (changes.has(shownPart())) stale_ = true;
    });
}

void DataGridPage::refresh()
{
    // Focus moves to the grid even when nothing is rebuilt.
    if (grid_) grid_->setFocus();
    if (!doc_ || !doc_->processingRun() || !ready()) return;
    if (!stale_) return;
    rebuild();
}

void DataGridPage::rebuild()
{
    ProcessingRun* run = doc_->processingRun();
    // The generation and stale flag are set before the build, so a change signalled during it
    // marks the page stale again.
    generation_ = currentGeneration();
    stale_ = false;
    printTitle_ = settings_.printTitlePrefix + run->title();

    // table_ is null while the new table builds, so tableColumn returns null meanwhile.
    table_.reset();
    auto table = std::make_unique<TimeAlignedTable>();
    for (const DataSeries* s : tableSeries()) {
        if (s) {
            table->addSeries(*s);
        } else {
            // A null series becomes an empty one so every later series keeps its column index.
            table->addSeries(DataSeries());
        }
    }
    table->build();
    table_ = std::move(table);
    rows_ = table_->rowCount();
    // The first-row flag is only read when the table has rows.
    firstRow_ = rows_ > 0 ? table_->firstRowFlagged() : false;

    if (grid_) {
        grid_->setRedraw(false);
        setupHeader();
        fillRows();
        grid_->setRedraw(true);
    }
    if (title_) title_->setText(QString::fromStdString(run->title()));
}

PrintPageList* DataGridPage::printPages()
{
    if (!doc_ || !table_) return nullptr;
    std::vector<PrintColumn> columns;
    for (const PrintCol& c : settings_.printColumns) {
        columns.emplace_back(tableColumn(c.tableColumn), c.format, c.width, c.name);
    }
    // The list is newly allocated and not kept, so the caller owns it.
    return new DataTablePages(columns, rows_, printTitle_, doc_->stampText());
}

void DataGridPage::save()
{
    // Brings the table up to date so the save exports the current run.
    refresh();
    if (!doc_ || !doc_->processingRun() || !ready() || !table_) return;
    ProcessingRun* run = doc_->processingRun();
    ConfigSet* config = doc_->configSet();

    const SoundingHeader header = run->launchHeader();
    ConfigOption* dirOption = config ? config->option(settings_.saveDirOption) : nullptr;
    const std::string initialDir = dirOption ? dirOption->stringValue() : std::string();
    const std::string defaultName = saveName(doc_->path(), settings_.saveNameSuffix);
    const std::vector<std::string> filters = OutputKinds::saveFilters();

    ProcessingRun::AttributeList attributes = run->descriptionList();
    if (settings_.appendOptionList) {
        const ProcessingRun::AttributeList options = run->optionList();
        attributes.insert(attributes.end(), options.begin(), options.end());
    }

    // scratch lives until the end of save, so columns pointing into it stay valid while the
    // exporter writes.
    const double* columns[13] = {};
    std::vector<std::vector<double>> scratch;
    exportColumns(columns, scratch);

    SoundingExport exporter(settings_.saveTitle, initialDir, defaultName,
                            OutputKinds::saved().front()->extension, filters, header,
                            attributes, rows_, columns, firstRow_);
    // A failed save shows its reason in a modal box.
    if (const Outcome saved = exporter.save(); !saved) MsgBox(saved.reason(), nullptr).DoModal();

    // A cancelled dialog reports no directory: the remembered one stays.
    if (dirOption && !exporter.directory().empty()) dirOption->setString(exporter.directory());
    // The configuration is written whether the save succeeded, failed or was cancelled.
    if (config) ConfigSave::save(*config, true);
}
