#include "pages/TabLevelGrid.h"

#include "controls/ColorStatic.h"
#include "controls/GridControl.h"
#include "dialogs/MsgBox.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "levels/Level.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const int kColumns = 9;
// Grid columns.
const int cIndex = 0;
const int cType = 1;
// The value columns from column 2 on and the level variables they show:
// time, pressure, temperature, RH, wind speed, wind direction, altitude.
struct ValueColumn {
    const char* heading;
    int variable;
    const char* format;
};
const ValueColumn kValueColumns[] = {
    {"Time (s)", 0, "%6.1f "},  {"Pres (mb)", 1, "%6.1f "}, {"Tdry (C)", 2, "%6.1f "},
    {"RH (%)", 3, "%6.0f "},    {"Spd (m/s)", 4, "%6.1f "}, {"Dir (deg)", 5, "%6.0f "},
    {"Alt (m)", 8, "%6.0f "}};

const int kAlignLeft = 1;
const int kAlignCentre = 4;
const int kAlignRight = 7;

// Standard, surface thermodynamic and surface winds levels.
bool isSurfaceOrStandard(int kind)
{
    return kind >= 0 && kind <= 2;
}

// A level that holds nothing but its time gives the message nothing to
// code: the surface levels of a drop whose records end while the sonde
// still falls (the message codes that surface from the extrapolated
// surface pressure level). The page leaves such levels out.
bool isCoded(const Level& level)
{
    for (const auto& [variable, value] : level.values())
        if (variable != LevelVariable::Time) return true;
    return false;
}

} // namespace

TabLevelGrid::TabLevelGrid() = default;

TabLevelGrid::~TabLevelGrid() = default;

bool TabLevelGrid::create(QWidget* parent)
{
    setParent(parent);
    auto* layout = new QVBoxLayout(this);
    title_ = ColorStatic::pageTitle(this);
    layout->addWidget(title_);
    layout->addWidget(new QLabel(
        "Click on a level to disable/enable it.             Disabled levels are highlighted in red.",
        this));
    grid_ = new GridControl(this);
    grid_->onClick = [this]() { onGridClick(); };
    // Space and Return switch the current level (or the selected rows), as
    // a click does.
    grid_->onKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        onGridClick();
        return true;
    };
    grid_->onWidthChanged = [this]() { sizeColumns(); };
    layout->addWidget(grid_, 1);
    refresh();
    return true;
}

void TabLevelGrid::setupHeader()
{
    if (!grid_) return;
    grid_->setFixedCols(0);
    grid_->setCols(kColumns);
    grid_->setFixedRows(1);
    grid_->setRows(1);
    grid_->setProperty(32, 2);
    grid_->setRow(0);
    for (int c = 0; c < kColumns; ++c) {
        grid_->setCol(c);
        if (c == cIndex) {
            grid_->setText("n");
        } else if (c == cType) {
            grid_->setText("Type");
        } else {
            grid_->setText(kValueColumns[c - 2].heading);
        }
        grid_->setCellAlignment(kAlignCentre);
        grid_->setColAlignment(c, c <= cType ? kAlignLeft : kAlignRight);
    }
}

void TabLevelGrid::setCell(int row, int col, double value, const char* format)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    grid_->setTextMatrix(row, col, buffer);
}

void TabLevelGrid::setDocument(CLoftaEdDoc* doc)
{
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    if (!doc_) return;
    connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
        if (changes.has(RunChanges::LevelList)) levelsRenewed_ = true;
    });
}

Levels* TabLevelGrid::listedLevelsObject() const
{
    if (!doc_ || !doc_->processingRun()) return nullptr;
    const ProcessingRun* run = doc_->processingRun();
    Levels* levels = run->levels();
    // The list refers to the levels of the last fill only while the run
    // still has them: a recompute replaces them.
    if (!levels || levels != listed_ || levelsRenewed_) return nullptr;
    if (levels->size() != listedLevels()) return nullptr;
    return levels;
}

void TabLevelGrid::refresh()
{
    if (!doc_ || !doc_->processingRun()) return;
    const ProcessingRun* run = doc_->processingRun();
    if (title_) title_->setText(QString::fromStdString(run->title()));
    Levels* levels = run->levels();
    if (!levels) return;

    if (Levels* current = listedLevelsObject()) {
        for (int i = 0; i < current->size(); ++i) snapshot_[i] = current->level(i).isFlagged();
        return;
    }

    printTitle_ = "Levels " + run->title();
    if (!grid_) {
        // Without controls only the list is kept.
        levelsRenewed_ = false;
        listed_ = levels;
        snapshot_.clear();
        for (const Level& l : levels->levels()) snapshot_.push_back(l.isFlagged());
        return;
    }
    grid_->setRedraw(false);
    if (!headerDone_) {
        setupHeader();
        headerDone_ = true;
    }
    levelsRenewed_ = false;
    fillRows(*levels);
    grid_->setRedraw(true);
}

void TabLevelGrid::fillRows(const Levels& levels)
{
    const int n = levels.size();
    int shown = 0;
    for (int i = 0; i < n; ++i) shown += isCoded(levels.level(i)) ? 1 : 0;
    grid_->setRows(1);
    grid_->setRows(shown + 1);
    listed_ = &levels;
    snapshot_.clear();
    snapshot_.reserve(n);
    int row = 0;
    for (int i = 0; i < n; ++i) {
        const Level& level = levels.level(i);
        snapshot_.push_back(level.isFlagged());
        // The "n" cell names the level, so the rows need not be every level.
        if (!isCoded(level)) continue;
        ++row;
        setCell(row, cIndex, i, "%3.0f");
        for (int k = 0; k < 7; ++k) {
            double value = 0.0;
            if (level.value(kValueColumns[k].variable, value)) {
                setCell(row, 2 + k, value, kValueColumns[k].format);
            }
        }
        grid_->setTextMatrix(row, cType, level.kindName());
        if (isSurfaceOrStandard(level.kind())) {
            grid_->setCellBackColor(row, 0, row, kColumns - 1, surfaceColour);
        }
        if (level.isFlagged()) {
            // A level disabled before this fill (by an earlier list of the
            // same levels) shows as disabled.
            grid_->setCellBackColor(row, 0, row, kColumns - 1, disabledColour);
        }
    }
    sizeColumns();
    grid_->setProperty(88, 1);
    grid_->setCol(1);
    grid_->setProperty(111, 1);
}

void TabLevelGrid::sizeColumns()
{
    if (!grid_) return;
    // Column width unit: 2/21 of the client width; "Type" three units,
    // "n" half a unit, every value column one.
    const int w = static_cast<int>(grid_->clientWidth() * (2.0 / 21.0));
    for (int c = 0; c < kColumns; ++c) {
        if (c == cType) {
            grid_->setColWidth(c, 3 * w);
        } else if (c == cIndex) {
            grid_->setColWidth(c, w / 2);
        } else {
            grid_->setColWidth(c, w);
        }
    }
}

unsigned TabLevelGrid::rowColour(int kind, bool disabled) const
{
    if (disabled) return disabledColour;
    return isSurfaceOrStandard(kind) ? surfaceColour : enabledColour;
}

void TabLevelGrid::onGridClick()
{
    if (!grid_) return;
    Levels* levels = listedLevelsObject();
    if (!levels) return;
    // The message is going out as it stands: a level switched now would
    // not reach it, and the page and the message would disagree.
    if (doc_->isTransmitting()) {
        MsgBox(doc_->busyText() + "\nLevels can be switched off or on when it has ended.", nullptr)
            .DoModal();
        return;
    }
    const int first = std::max(std::min(grid_->row(), grid_->rowSel()), grid_->fixedRows());
    const int last = std::min(std::max(grid_->row(), grid_->rowSel()), grid_->rows() - 1);
    // The rows of the click and their levels.
    std::vector<std::pair<int, int>> rows;
    for (int row = first; row <= last; ++row) {
        const std::string text = grid_->textMatrix(row, cIndex);
        char* end = nullptr;
        const long index = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || index < 0 || index >= levels->size()) continue;
        rows.emplace_back(row, static_cast<int>(index));
    }
    // A click that gives the levels a change to code (none pending before)
    // drops the hand edits of the message when the tab is left: asked now,
    // and No or Cancel leaves every level as it is.
    std::vector<bool> after(static_cast<std::size_t>(levels->size()));
    for (int i = 0; i < levels->size(); ++i) after[i] = levels->level(i).isFlagged();
    const bool pendingBefore = after != snapshot_;
    for (const auto& [row, index] : rows) after[index] = !after[index];
    if (!pendingBefore && after != snapshot_ &&
        !doc_->mayDropHandEdits("Switching levels off or on"))
        return;
    for (const auto& [row, index] : rows) {
        Level& level = levels->level(index);
        level.setFlag(!level.isFlagged());
        grid_->setCellBackColor(row, 0, row, kColumns - 1,
                                rowColour(level.kind(), level.isFlagged()));
    }
    grid_->setCol(0);
}

void TabLevelGrid::applyChanges()
{
    Levels* levels = listedLevelsObject();
    if (!levels) return;
    bool changed = false;
    for (int i = 0; i < levels->size() && !changed; ++i) {
        changed = levels->level(i).isFlagged() != snapshot_[i];
    }
    if (!changed) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    doc_->recodeMessage();
    QApplication::restoreOverrideCursor();
}

PrintPageList* TabLevelGrid::printPages()
{
    if (!doc_ || !doc_->processingRun()) return nullptr;
    const Levels* levels = doc_->processingRun()->levels();
    if (!levels) return nullptr;
    // The levels' listing, 50 rows a page, of the levels the page lists.
    auto* list = new PrintPageList;
    PrintPage* current = nullptr;
    int rows = 0;
    for (int i = 0; i < levels->size(); ++i) {
        if (!isCoded(levels->level(i))) continue;
        if (rows++ % 50 == 0) {
            current = list->append(new PrintPage);
            current->lines.push_back(levels->listingHeader());
            current->lines.push_back(" ");
        }
        current->lines.push_back(levels->printRow(i));
    }
    const std::string footer = doc_->stampText();
    for (PrintPage* page : list->pages) {
        page->setTitle(printTitle_);
        page->setFooter(footer);
    }
    return list;
}
