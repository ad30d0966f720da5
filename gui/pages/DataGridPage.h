#pragma once
// The common design of the Raw and QC data pages: a table of series laid
// side by side by time (one row per distinct time), shown in a grid with
// the pressure of the row under the mouse as a tip, printed as a column
// table and saved as a CLASS, netCDF, CSV or IXO file. The two pages
// differ only in their series, columns and formats.

#include <QWidget>

#include "doc/RunChanges.h"

#include <memory>
#include <string>
#include <vector>

class CLoftaEdDoc;
class ColorStatic;
class DataSeries;
class GridControl;
class NumberFormat;
class PrintPageList;
class TimeAlignedTable;

class DataGridPage : public QWidget {
    Q_OBJECT
public:
    // One column of the grid: heading, table column, printf cell format.
    struct GridColumn {
        const char* heading;
        int tableColumn;
        const char* format;
    };
    // One printed column: name, table column, field width, printf format.
    struct PrintCol {
        const char* name;
        int tableColumn;
        int width;
        const char* format;
    };

    // What tells one page from the other apart from its series: the
    // page gives it once, at construction.
    struct Settings {
        std::vector<GridColumn> gridColumns;
        std::vector<PrintCol> printColumns;
        // "Raw Data " or "QC Data ".
        std::string printTitlePrefix;
        // The share of the client width that each grid column gets.
        double columnWidthFactor = 1.0;
        // Whether the first heading cell gets the centred alignment.
        bool centreFirstHeading = false;
        // The QC page sets one row before the row count.
        bool resetRowsFirst = false;
        // Save: the option that remembers the directory, the suffix of the
        // proposed file name, the dialog title, and whether the options
        // follow the description in the saved attributes.
        const char* saveDirOption = "";
        const char* saveNameSuffix = "";
        const char* saveTitle = "";
        bool appendOptionList = false;
    };

    explicit DataGridPage(Settings settings);
    ~DataGridPage() override;

    // The page follows the document's news of the parts of the run made
    // anew (CLoftaEdDoc::changes).
    void setDocument(CLoftaEdDoc* doc);
    CLoftaEdDoc* document() const { return doc_; }

    // Builds the title label and the grid under parent and writes the grid
    // heading. True.
    bool create(QWidget* parent);

    // Rebuilds the table and the grid when the document said the page's
    // part of the run was made anew since the last rebuild (and before the
    // first); otherwise nothing changes.
    void refresh();
    // File Save of the tab: asks for a file and writes the table.
    void save();
    // The table as printed pages (the caller owns them); null without a table.
    PrintPageList* printPages();

    void setupHeader();
    void fillRows();
    // Every column the page's share of the grid's client width; run again
    // whenever that width changes.
    void sizeColumns();
    // The cell text of a value: empty for -999, "%8.1e" above 1000000 in
    // magnitude, else the format.
    static std::string formatValue(double value, const char* format);
    static std::string formatValue(double value, const NumberFormat& format);
    // The proposed name of a saved file: the sounding path without the
    // extension of its file name, then the suffix; a file name too long to
    // take the suffix and an extension of the save's types (at most
    // SaveFileDialog::kNameMax bytes) is shortened before the suffix.
    static std::string saveName(const std::string& soundingPath, const std::string& suffix);
    // Tip "Pres: " + the pressure cell's text of the grid row.
    void onRowHover(int row);

    ColorStatic* titleLabel() const { return title_; }
    GridControl* grid() const { return grid_; }
    const TimeAlignedTable* table() const { return table_.get(); }
    int rowCount() const { return rows_; }
    bool firstRowFlagged() const { return firstRow_; }
    int generationSeen() const { return generation_; }
    const std::string& printTitle() const { return printTitle_; }
    // The table column of a series, in the table's order (-1 when none).
    const double* tableColumn(int c) const;

protected:
    // What the page reads from its document: the part of the run it shows
    // and that part's generation now.
    virtual RunChanges::Part shownPart() const = 0;
    virtual int currentGeneration() const = 0;
    // false: the page shows nothing yet (refresh and save do nothing).
    virtual bool ready() const = 0;
    // The table's series, in column order; a null entry (a series the
    // sounding lacks) gives an empty column.
    virtual std::vector<const DataSeries*> tableSeries() const = 0;
    // The thirteen columns handed to the export, in the writers' order;
    // scratch holds any arrays computed for the call.
    virtual void exportColumns(const double* columns[13],
                               std::vector<std::vector<double>>& scratch) const = 0;

    CLoftaEdDoc* doc_ = nullptr;

private:
    void rebuild();

    const Settings settings_;

    ColorStatic* title_ = nullptr;
    GridControl* grid_ = nullptr;
    std::unique_ptr<TimeAlignedTable> table_;
    int rows_ = 0;
    bool firstRow_ = false;
    // The generation last shown (-1: none yet).
    int generation_ = -1;
    // The page's part was made anew since the last rebuild.
    bool stale_ = true;
    std::string printTitle_;
};
