/*
 * Builds and drives the Main page. buildControls lays out the title, the launch time, a grid of
 * rows (label, reported value, override edit, Clear button), the height-integration results, the
 * check boxes and RECOMPUTE. initialise then fills these from the document's processing run.
 * choices_ sits between the check boxes and the configuration set: readCheckBoxes and
 * writeCheckBoxes copy between it and the widgets, and loadCheckBoxes and onCheckBox copy between
 * it and the options. Override texts reach the configuration only when RECOMPUTE passes validation
 * and the document consents; the run is then processed and showResults refreshes the result rows.
 */
#include "pages/TabMain.h"

#include "controls/ColorEdit.h"
#include "controls/ColorStatic.h"
#include "dialogs/ReadingTabOrder.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocPrompts.h"
#include "run/ProcessingRun.h"
#include "sounding/SoundingHeader.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These use the same byte order as the COLORREF colours of TabLevelGrid, so 0x0000FF is red and
// 0xFF0000 is blue. Headings are drawn in red and row and field labels in blue.
const unsigned kRed = 0x0000FF;
const unsigned kBlue = 0xFF0000;

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

ColorStatic* colouredLabel(const char* text, unsigned colour, QWidget* parent)
{
    auto* label = new ColorStatic(parent);
    label->setText(text);
    label->setTextColor(colour);
    return label;
}

QLineEdit* readOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

TabMain::TabMain() = default;

TabMain::~TabMain() = default;

const char* TabMain::overrideOption(int row)
{
    return OverrideRows::overrideOption(row);
}

// A row outside 0 to RowCount-1 gives null instead of indexing past rows_. Before create the
// stored pointers are null as well.
QLineEdit* TabMain::reportedField(int row) const
{
    return row >= 0 && row < RowCount ? rows_[row].reported : nullptr;
}

QLineEdit* TabMain::overrideEdit(int row) const
{
    return row >= 0 && row < RowCount ? rows_[row].edit : nullptr;
}

QPushButton* TabMain::clearButton(int row) const
{
    return row >= 0 && row < RowCount ? rows_[row].clear : nullptr;
}

// buildControls must come before initialise, because initialise writes into the controls it makes.
// The result is true in every case.
bool TabMain::create(QWidget* parent)
{
    setParent(parent);
    buildControls();
    initialise();
    return true;
}

void TabMain::buildControls()
{
    auto* page = new QVBoxLayout(this);

    title_ = ColorStatic::pageTitle(this);
    page->addWidget(title_);

    auto* timeGroup = new QGroupBox("Launch Time", this);
    auto* timeLayout = new QHBoxLayout(timeGroup);
    launchTime_ = new ColorStatic(timeGroup);
    timeLayout->addWidget(launchTime_);
    page->addWidget(timeGroup);

    // Rows: label, reported value, override edit, Clear.
    auto* grid = new QGridLayout();
    int line = 0;
    grid->addWidget(colouredLabel("Reported", kRed, this), line, 1);
    grid->addWidget(colouredLabel("Override", kRed, this), line, 2);
    ++line;
    for (int r = 0; r < RowCount; ++r) {
        RowControls& row = rows_[r];
        if (r == LaunchPressure) grid->addWidget(new QLabel("Launch", this), line++, 0);
        if (r == SurfacePressure) grid->addWidget(new QLabel("Surface", this), line++, 0);
        grid->addWidget(colouredLabel(OverrideRows::row(r).label, kBlue, this), line, 0);
        // Only the end-of-drop row's reported field is a ColorEdit. It is made read-only like the
        // plain fields.
        if (r == EndOfDrop) {
            auto* field = new ColorEdit(this);
            field->setReadOnly(true);
            row.reported = field;
        } else {
            row.reported = readOnlyField(this);
        }
        grid->addWidget(row.reported, line, 1);
        row.edit = new QLineEdit(this);
        grid->addWidget(row.edit, line, 2);
        row.clear = new QPushButton("Clear", this);
        // Turning auto-default off keeps Enter typed in an edit from being taken as a press of
        // this button.
        row.clear->setAutoDefault(false);
        // One onClear serves every row. The lambda records which row was pressed in lastClearRow_
        // before calling it.
        connect(row.clear, &QPushButton::clicked, this, [this, r]() {
            lastClearRow_ = r;
            onClear();
        });
        grid->addWidget(row.clear, line, 3);
        // The surface note exists only beside the surface pressure row, in a fifth column.
        // Everything that uses surfaceNote_ checks it for null.
        if (r == SurfacePressure) {
            surfaceNote_ = new QLabel(this);
            surfaceNote_->setObjectName(QStringLiteral("surfaceNote"));
            grid->addWidget(surfaceNote_, line, 4);
        }
        ++line;
    }
    page->addLayout(grid);

    auto* heights = new QGroupBox("Dropsonde Height Integration Results", this);
    auto* heightLayout = new QGridLayout(heights);
    heightLayout->addWidget(colouredLabel("Upward", kRed, heights), 0, 0);
    heightLayout->addWidget(colouredLabel("Launch altitude (m)", kBlue, heights), 0, 1);
    upward_ = readOnlyField(heights);
    heightLayout->addWidget(upward_, 0, 2);
    heightLayout->addWidget(colouredLabel("Downward", kRed, heights), 1, 0);
    heightLayout->addWidget(colouredLabel("Low altitude (m)", kBlue, heights), 1, 1);
    downward_ = readOnlyField(heights);
    heightLayout->addWidget(downward_, 1, 2);
    page->addWidget(heights);

    auto* overrides = new QGroupBox("Height Overrides", this);
    auto* boxLayout = new QVBoxLayout(overrides);
    for (int b = 0; b < OverrideRows::BoxCount; ++b) {
        QCheckBox* box = new QCheckBox(OverrideRows::box(b).label, overrides);
        boxes_[b] = box;
        boxLayout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this]() { onCheckBox(); });
    }
    page->addWidget(overrides);

    recompute_ = new QPushButton("RECOMPUTE", this);
    recompute_->setAutoDefault(false);
    connect(recompute_, &QPushButton::clicked, this, [this]() { onRecompute(); });
    page->addWidget(recompute_);
    page->addStretch(1);
    ReadingTabOrder::apply(this);

    // At this point choices_ still holds its initial values. loadCheckBoxes replaces them with the
    // options later, in initialise.
    writeCheckBoxes();
}

void TabMain::initialise()
{
    // Without a document or run the page stays empty. The title is set even when the run has no
    // data, but every other field needs data.
    if (!doc_ || !doc_->processingRun()) return;
    const ProcessingRun* run = doc_->processingRun();
    title_->setText(QString::fromStdString(run->title()));
    if (!run->hasData()) return;

    // Whether the sounding ascends decides which check boxes and which override rows can be used.
    // The reported fields are filled in both cases.
    const bool ascending = run->launchHeader().ascending;
    for (int b = 0; b < OverrideRows::BoxCount; ++b)
        boxes_[b]->setEnabled(OverrideRows::boxEnabled(b, ascending));
    for (int r = 0; r < RowCount; ++r) {
        const bool enabled = OverrideRows::rowEnabled(r, ascending);
        rows_[r].edit->setEnabled(enabled);
        rows_[r].clear->setEnabled(enabled);
    }

    // The rows of results are shown by showResults.
    for (int r = 0; r < RowCount; ++r) {
        // Result rows are skipped here because showResults fills them. showResults also runs after
        // every RECOMPUTE, while these rows are written only once.
        if (OverrideRows::row(r).showsResult) continue;
        rows_[r].reported->setText(qText(OverrideRows::reportedText(*run, r)));
    }

    showResults();
    loadCheckBoxes();
    launchTime_->setText(qText(launchTimeText()));
}

void TabMain::showResults()
{
    if (!doc_ || !doc_->processingRun() || !upward_) return;
    const ProcessingRun* run = doc_->processingRun();
    // The value is an out parameter. When the run has no such altitude the field is emptied, so a
    // stale number is not left behind.
    double value = 0.0;
    upward_->setText(run->launchAltitude(value) ? qText(OverrideRows::oneDecimal(value))
                                                : QString());
    downward_->setText(run->lastAltitude(value) ? qText(OverrideRows::oneDecimal(value))
                                                : QString());
    for (int r = 0; r < RowCount; ++r)
        if (OverrideRows::row(r).showsResult)
            rows_[r].reported->setText(qText(OverrideRows::reportedText(*run, r)));
    // The note is computed from the surface pressure edit's current text, which may not yet have
    // been applied.
    if (surfaceNote_)
        surfaceNote_->setText(qText(OverrideRows::surfaceNote(
            *run, rows_[SurfacePressure].edit->text().toStdString())));
}

void TabMain::writeCheckBoxes()
{
    // The hit-surface box stands in for all three boxes. They are all created in one loop, so
    // while it is null they are all null, before buildControls.
    if (!hitSurfaceBox()) return;
    hitSurfaceBox()->setChecked(choices_.hitSurface);
    heightsMissingBox()->setChecked(choices_.heightsMissing);
    surfaceAltitudeUnknownBox()->setChecked(choices_.surfaceAltitudeUnknown);
}

void TabMain::readCheckBoxes()
{
    if (!hitSurfaceBox()) return;
    choices_.hitSurface = hitSurfaceBox()->isChecked();
    choices_.heightsMissing = heightsMissingBox()->isChecked();
    choices_.surfaceAltitudeUnknown = surfaceAltitudeUnknownBox()->isChecked();
}

void TabMain::loadCheckBoxes()
{
    // Without a configuration set choices_ keeps its values, and the boxes are still rewritten
    // from it.
    if (ConfigSet* config = doc_ ? doc_->configSet() : nullptr)
        OverrideRows::loadChoices(*config, choices_);
    writeCheckBoxes();
}

void TabMain::onCheckBox()
{
    // choices_ is read first so that it holds the clicked state. When the options refuse a value,
    // loadCheckBoxes puts both choices_ and the boxes back to the stored option values.
    readCheckBoxes();
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    if (!config) return;
    // A value outside an option's range is not taken: the box shows the
    // option's value again.
    if (!OverrideRows::storeChoices(*config, choices_)) loadCheckBoxes();
}

std::string TabMain::launchTimeText() const
{
    if (!doc_ || !doc_->processingRun()) return std::string();
    return OverrideRows::launchTimeText(doc_->processingRun()->launchHeader());
}

void TabMain::applyOverride(const std::string& optionName, const std::string& text)
{
    if (ConfigSet* config = doc_ ? doc_->configSet() : nullptr)
        OverrideRows::apply(*config, optionName, text);
}

void TabMain::applyOverrides()
{
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    // A null first edit means the controls are not built yet, so there are no texts to apply.
    if (!rows_[0].edit || !config) return;
    OverrideRows::applyAll(*config, overrideTexts());
}

OverrideRows::Texts TabMain::overrideTexts() const
{
    OverrideRows::Texts texts;
    for (int r = 0; r < RowCount; ++r)
        if (rows_[r].edit) texts[r] = rows_[r].edit->text().toStdString();
    return texts;
}

std::string TabMain::overrideError(int row) const
{
    if (row < 0 || row >= RowCount || !rows_[row].edit) return std::string();
    return OverrideRows::error(row, rows_[row].edit->text().toStdString());
}

bool TabMain::reportOverrideErrors()
{
    // A negative firstRow means every edit is blank or in range. doc_ is used unchecked because
    // onRecompute, the only caller, has already checked it.
    const OverrideRows::Refusal refused = OverrideRows::refusal(overrideTexts());
    if (refused.firstRow < 0) return false;
    doc_->prompts().tell(refused.message);
    // Back to the first field to mend, its text ready to be typed over.
    QLineEdit* first = rows_[refused.firstRow].edit;
    first->setFocus();
    first->selectAll();
    return true;
}

std::vector<std::string> TabMain::ineffectiveOverrides() const
{
    const ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    const ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!config || !run) return {};
    return OverrideRows::ineffective(*config, *run);
}

bool TabMain::onRecompute()
{
    // While this sounding's own processing runs, nothing changes under it.
    if (!doc_ || doc_->isBusy()) return false;
    // An override that is not a number in its range is named, and nothing
    // is applied or recomputed until it is mended.
    if (reportOverrideErrors()) return false;
    // Hand edits of the message and switched-off levels go only with the
    // operator's consent.
    if (!doc_->mayRecompute()) return false;
    // The steps below need the order they have. Check boxes are read and overrides applied before
    // process runs. showResults reads the new run. ineffectiveOverrides looks at the processing
    // that has just finished.
    readCheckBoxes();
    applyOverrides();
    doc_->process();
    showResults();
    // The notice comes after the new results are shown, and only when some override did not take
    // effect.
    const std::string notes = OverrideRows::noticeText(ineffectiveOverrides());
    if (!notes.empty()) doc_->prompts().tell(notes);
    return true;
}

void TabMain::onClear()
{
    // The boxes are read into choices_ and written back unchanged, so they keep what is shown.
    // Only the edit text is cleared; the option changes at the next RECOMPUTE.
    readCheckBoxes();
    // lastClearRow_ is -1 until a Clear button has been pressed. A value outside the rows leaves
    // every edit untouched.
    if (lastClearRow_ >= 0 && lastClearRow_ < RowCount && rows_[lastClearRow_].edit) {
        rows_[lastClearRow_].edit->clear();
    }
    writeCheckBoxes();
}
