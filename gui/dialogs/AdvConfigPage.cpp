/*
 * Builds the three-column option table that both option pages share and keeps its value column in
 * step with a ConfigSet. setConfigSet fills one row for each option that the subclass's shows()
 * accepts, and names_ records that row's option name. Each value cell carries two roles: the text
 * last written to the set, and the last text its option accepted. Edits reach checkEntry through
 * itemChanged, which refuses bad numbers at once. updateConfig later writes back only the cells
 * whose text differs from the written text. restoring_ keeps the page's own setText calls from
 * counting as edits.
 */
#include "dialogs/AdvConfigPage.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "data/TextHelpers.h"
#include "dialogs/OptionEffect.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Text the cell held when it was filled or last written back; updateConfig skips a cell that still
// equals it.
const int kOriginalRole = Qt::UserRole;
// The last text of a value cell that its option accepts.
const int kAcceptedRole = Qt::UserRole + 1;

const char* const kEditNote =
    "Double-click a value to change it. The last column says when a change takes effect.";
// Room for the three columns without a scroll bar across.
const int kMinimumWidth = 440;
// Lines of text the note has room for.
const int kNoteLines = 3;

// The entry as a number, when it is one whole decimal number.
bool numberOf(const QString& text, double& value)
{
    return decimalValue(text.toStdString(), value);
}

QString shownText(const ConfigOption* option)
{
    // The C locale keeps '.' as the decimal point whatever the user's locale, and 12 significant
    // digits in 'g' form print 2.5 as "2.5" and 3 as "3".
    if (option->isNumeric())
        return QLocale::c().toString(option->numericValue(), 'g', 12);
    return QString::fromStdString(option->stringValue());
}

} // namespace

AdvConfigPage::AdvConfigPage()
    : table_(new QTableWidget(this)), note_(new QLabel(QString::fromLatin1(kEditNote), this))
{
    auto* layout = new QVBoxLayout(this);
    note_->setWordWrap(true);
    // The note's room is always there, as high as a refusal of several
    // lines: a refusal never moves the table under the pointer, so the next
    // double-click edits the value it was aimed at.
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three line spacings plus the label's top and bottom margins, so the layout gives the note
    // neither more nor less room than that.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * kNoteLines +
                          note_->contentsMargins().top() + note_->contentsMargins().bottom());
    layout->addWidget(note_);
    layout->addWidget(table_);
    setMinimumWidth(kMinimumWidth);
    table_->setColumnCount(3);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Option"), QStringLiteral("Value"), QStringLiteral("Takes effect")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the sheet's buttons; the arrow keys move between cells.
    table_->setTabKeyNavigation(false);
    // AnyKeyPressed lets typing over a selected value start an edit, as a double-click or the
    // platform's edit key does.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Fires on every text change, the page's own included; checkEntry relies on restoring_ to tell
    // them apart.
    connect(table_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { checkEntry(item); });
}

AdvConfigPage::~AdvConfigPage() = default;

void AdvConfigPage::setConfigSet(ConfigSet* set)
{
    set_ = set;
    names_.clear();
    note_->setText(QString::fromLatin1(kEditNote));
    const bool wasRestoring = restoring_;
    restoring_ = true;   // filling the table is no entry
    // Dropping all rows deletes their items, and names_ was cleared above, so row indexes and
    // names start over together.
    table_->setRowCount(0);
    if (!set_)
        return;
    for (const ConfigOption* option : set_->options()) {
        if (!option || !shows(option->name()))
            continue;
        // names_ grows in step with the inserted rows, so names_[row] is always the option of that
        // row.
        names_.push_back(option->name());
        const int row = table_->rowCount();
        table_->insertRow(row);
        auto* nameItem = new QTableWidgetItem(QString::fromStdString(option->name()));
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, 0, nameItem);
        const QString text = shownText(option);
        auto* valueItem = new QTableWidgetItem(text);
        // Both roles start at the shown text: nothing has been edited or refused yet.
        valueItem->setData(kOriginalRole, text);
        valueItem->setData(kAcceptedRole, text);
        if (option->isNumeric())
            valueItem->setToolTip(QStringLiteral("From %1 to %2")
                                      .arg(QString::fromStdString(
                                               ConfigOption::numberText(option->minimum())),
                                           QString::fromStdString(
                                               ConfigOption::numberText(option->maximum()))));
        valueItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        table_->setItem(row, 1, valueItem);
        const char* when = OptionEffect::when(option->name());
        auto* effectItem = new QTableWidgetItem(QString::fromLatin1(when));
        effectItem->setToolTip(QString::fromLatin1(OptionEffect::explanation(when)));
        effectItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, 2, effectItem);
    }
    restoring_ = wasRestoring;
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(2);
}

void AdvConfigPage::checkEntry(QTableWidgetItem* item)
{
    // Only edits to the value column are checked; the page's own fills and reverts pass through
    // while restoring_ is set.
    if (restoring_ || !set_ || !item || item->column() != 1) return;
    const int row = item->row();
    if (row < 0 || row >= int(names_.size())) return;
    const ConfigOption* option = set_->option(names_[size_t(row)]);
    // String options take any text, so only numeric ones can be refused.
    if (!option || !option->isNumeric()) return;
    const QString text = item->text();
    double value = 0.0;
    // With a range of 0 to 10, "7" is stored as the new accepted text, while "12" or "abc" falls
    // through to the refusal below.
    if (numberOf(text, value) && option->accepts(value)) {
        item->setData(kAcceptedRole, text);
        note_->setText(QString::fromLatin1(kEditNote));
        return;
    }
    note_->setText(QStringLiteral("%1 takes a number from %2 to %3: \"%4\" is refused.")
                       .arg(QString::fromStdString(option->name()),
                            QString::fromStdString(ConfigOption::numberText(option->minimum())),
                            QString::fromStdString(ConfigOption::numberText(option->maximum())),
                            text));
    // setText fires itemChanged again; restoring_ keeps that second call from checking the
    // restored text.
    restoring_ = true;
    item->setText(item->data(kAcceptedRole).toString());
    restoring_ = false;
}

void AdvConfigPage::updateConfig()
{
    if (!set_)
        return;
    for (int row = 0; row < int(names_.size()); ++row) {
        QTableWidgetItem* item = table_->item(row, 1);
        ConfigOption* option = set_->option(names_[size_t(row)]);
        if (!item || !option)
            continue;
        const QString text = item->text();
        // Only what the user edited is written back.
        if (text == item->data(kOriginalRole).toString())
            continue;
        if (option->isNumeric()) {
            double value = 0.0;
            // The set takes no value outside the option's range.
            if (!numberOf(text, value) || !option->accepts(value))
                continue;
            // Setters run only when the value differs, so a text that parses to the option's
            // current value flags nothing as changed.
            if (value != option->numericValue())
                option->setNumeric(value);
        } else {
            const std::string value = text.toStdString();
            if (value != option->stringValue())
                option->setString(value);
        }
        // The written text becomes the new baseline, so the next updateConfig skips this cell
        // unless it is edited again.
        item->setData(kOriginalRole, text);
    }
}

std::vector<std::string> AdvConfigPage::shownOptions() const
{
    return names_;
}

int AdvConfigPage::rowOf(const std::string& name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return int(i);
    return -1;
}

std::string AdvConfigPage::shownValue(const std::string& name) const
{
    const int row = rowOf(name);
    QTableWidgetItem* item = row < 0 ? nullptr : table_->item(row, 1);
    return item ? item->text().toStdString() : std::string();
}

bool AdvConfigPage::setShownValue(const std::string& name, const std::string& value)
{
    const int row = rowOf(name);
    QTableWidgetItem* item = row < 0 ? nullptr : table_->item(row, 1);
    if (!item)
        return false;
    // setText fires itemChanged, so checkEntry refuses an out-of-range number here just as it
    // would a typed one, yet true is still returned.
    item->setText(QString::fromStdString(value));
    return true;
}
