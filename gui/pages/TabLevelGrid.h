#pragma once
// The "Levels" tab page: the significant and standard levels of the
// sounding, one row per level. Clicking rows disables or re-enables their
// levels (disabled levels are left out of the coded message); leaving the
// tab after a change has the message coded again.

#include <QWidget>

#include <string>
#include <vector>

class CLoftaEdDoc;
class ColorStatic;
class GridControl;
class Levels;
class PrintPageList;

class TabLevelGrid : public QWidget {
    Q_OBJECT
public:
    // Row background colours (COLORREF).
    static constexpr unsigned disabledColour = 0x0000FF;   // red
    static constexpr unsigned surfaceColour = 0xFFFF00;    // cyan, kinds 0 to 2
    static constexpr unsigned enabledColour = 0xFFFFFF;    // white, other kinds

    TabLevelGrid();
    ~TabLevelGrid() override;

    // The page follows the document's news of the levels made anew
    // (CLoftaEdDoc::changes).
    void setDocument(CLoftaEdDoc* doc);
    CLoftaEdDoc* document() const { return doc_; }

    // Builds the controls under parent and refreshes. True.
    bool create(QWidget* parent);

    // Renews the snapshot of the disabled flags; rebuilds the grid when the
    // document said the run's levels were made anew since the last fill.
    void refresh();
    // Toggles the levels of the selected rows; refused with a message while
    // the document's message is being transmitted. The first click that
    // leaves a change to code asks first when the message holds hand edits
    // (coding it again drops them); No or Cancel toggles nothing.
    void onGridClick();
    // Codes the message again when any disabled flag differs from the
    // snapshot of the last refresh.
    void applyChanges();
    // The levels report, every page titled with the print title; null
    // without levels. The caller owns the list.
    PrintPageList* printPages();

    void setupHeader();
    void fillRows(const Levels& levels);
    void setCell(int row, int col, double value, const char* format);
    // The column widths from the grid's client width; run again whenever
    // that width changes.
    void sizeColumns();

    ColorStatic* titleLabel() const { return title_; }
    GridControl* grid() const { return grid_; }
    int listedLevels() const { return static_cast<int>(snapshot_.size()); }
    const std::string& printTitle() const { return printTitle_; }

private:
    // The listed levels when they are still the run's current ones, else null.
    Levels* listedLevelsObject() const;
    unsigned rowColour(int kind, bool disabled) const;

    CLoftaEdDoc* doc_ = nullptr;
    ColorStatic* title_ = nullptr;
    GridControl* grid_ = nullptr;
    // The run's levels were made anew since the last fill (or none yet).
    bool levelsRenewed_ = true;
    bool headerDone_ = false;
    // The listed levels (by index into the run's levels of the last fill)
    // and their disabled flags at the last refresh.
    const Levels* listed_ = nullptr;
    std::vector<bool> snapshot_;
    std::string printTitle_;
};
