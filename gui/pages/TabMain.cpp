#include "pages/TabMain.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorEdit.h"
#include "controls/ColorStatic.h"
#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "dialogs/MsgBox.h"
#include "dialogs/ReadingTabOrder.h"
#include "dialogs/TrimmedText.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/MonthNames.h"
#include "qc/QCEngine.h"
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

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const unsigned kRed = 0x0000FF;
const unsigned kBlue = 0xFF0000;

const char* const kRowLabels[TabMain::RowCount] = {
    "End of drop time", "Pressure (mb)",  "Temperature (deg C)", "RH (%)",
    "Wind Speed (m/s)", "Wind Direction (deg)", "Latitude (deg)", "Longitude (deg)",
    "Altitude (m)",     "Pressure (mb)",  "Altitude (m)"};

const char* const kOverrideOptions[TabMain::RowCount] = {
    "lastDataTimeOverride", "launchPresOverride", "launchTdryOverride", "launchRhOverride",
    "launchWspdOverride",   "launchWdirOverride", "launchLatOverride",  "launchLonOverride",
    "launchAltOverride",    "sfcPresOverride",    "sfcAltOverride"};

// The order in which RECOMPUTE applies the overrides.
const int kApplyOrder[TabMain::RowCount] = {
    TabMain::LaunchAltitude,     TabMain::LaunchPressure,     TabMain::LaunchTemperature,
    TabMain::LaunchRH,           TabMain::LaunchWindDirection, TabMain::LaunchWindSpeed,
    TabMain::LaunchLatitude,     TabMain::LaunchLongitude,    TabMain::SurfacePressure,
    TabMain::SurfaceAltitude,    TabMain::EndOfDrop};

// The quantity of each row as the messages name it (with its unit).
const char* const kFieldNames[TabMain::RowCount] = {
    "End of drop time (s)",   "Launch Pressure (mb)",       "Launch Temperature (deg C)",
    "Launch RH (%)",          "Launch Wind Speed (m/s)",    "Launch Wind Direction (deg)",
    "Launch Latitude (deg)",  "Launch Longitude (deg)",     "Launch Altitude (m)",
    "Surface Pressure (mb)",  "Surface Altitude (m)"};

// The end of the drop counts in seconds from the launch; a day is beyond
// any sounding.
constexpr double kEndOfDropLow = 0.0;
constexpr double kEndOfDropHigh = 86400.0;

// The QC series whose launch point an override replaces, for the rows whose
// effect shows there (DataPoint::kOverrideFlag on the first point); null for
// the others.
const char* const kLaunchSeries[TabMain::RowCount] = {
    nullptr, SeriesName::QCPres, SeriesName::QCTdry, SeriesName::QCRH, SeriesName::QCWspd,
    SeriesName::QCWdir, nullptr, nullptr,  nullptr,  nullptr, nullptr};

std::string rangeText(double low, double high)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g to %g", low, high);
    return buffer;
}

std::string oneDecimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

QString reportedText(bool present, double value)
{
    return present ? QString::fromStdString(oneDecimal(value)) : QString();
}

// The longest leading decimal number of the text, read the same way in
// every locale; 0 when the text starts with none or it is not finite.
double leadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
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

// The range a row's override may take (in the row's unit).
void rowRange(int row, double& low, double& high)
{
    low = -HUGE_VAL;
    high = HUGE_VAL;
    if (row == TabMain::EndOfDrop) {
        low = kEndOfDropLow;
        high = kEndOfDropHigh;
        return;
    }
    QCEngine::overrideRange(kOverrideOptions[row], low, high);
}

} // namespace

TabMain::TabMain() = default;

TabMain::~TabMain() = default;

const char* TabMain::overrideOption(int row)
{
    return row >= 0 && row < RowCount ? kOverrideOptions[row] : "";
}

QLineEdit* TabMain::reportedField(int row) const
{
    return row >= 0 && row < RowCount ? reported_[row] : nullptr;
}

QLineEdit* TabMain::overrideEdit(int row) const
{
    return row >= 0 && row < RowCount ? override_[row] : nullptr;
}

QPushButton* TabMain::clearButton(int row) const
{
    return row >= 0 && row < RowCount ? clear_[row] : nullptr;
}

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
    auto* rows = new QGridLayout();
    int line = 0;
    rows->addWidget(colouredLabel("Reported", kRed, this), line, 1);
    rows->addWidget(colouredLabel("Override", kRed, this), line, 2);
    ++line;
    for (int r = 0; r < RowCount; ++r) {
        if (r == LaunchPressure) rows->addWidget(new QLabel("Launch", this), line++, 0);
        if (r == SurfacePressure) rows->addWidget(new QLabel("Surface", this), line++, 0);
        rows->addWidget(colouredLabel(kRowLabels[r], kBlue, this), line, 0);
        if (r == EndOfDrop) {
            auto* field = new ColorEdit(this);
            field->setReadOnly(true);
            reported_[r] = field;
        } else {
            reported_[r] = readOnlyField(this);
        }
        rows->addWidget(reported_[r], line, 1);
        override_[r] = new QLineEdit(this);
        rows->addWidget(override_[r], line, 2);
        clear_[r] = new QPushButton("Clear", this);
        clear_[r]->setAutoDefault(false);
        connect(clear_[r], &QPushButton::clicked, this, [this, r]() {
            lastClearRow_ = r;
            onClear();
        });
        rows->addWidget(clear_[r], line, 3);
        ++line;
    }
    page->addLayout(rows);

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
    hitSurface_ = new QCheckBox("Hit surface?", overrides);
    heightsMissing_ = new QCheckBox("Set heights missing?", overrides);
    sfcAltUnknown_ = new QCheckBox("Surface Altitude Unknown (Dropsonde over land)", overrides);
    for (QCheckBox* box : {hitSurface_, heightsMissing_, sfcAltUnknown_}) {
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

    writeCheckBoxes();
}

void TabMain::initialise()
{
    if (!doc_ || !doc_->processingRun()) return;
    const ProcessingRun* run = doc_->processingRun();
    title_->setText(QString::fromStdString(run->title()));
    if (!run->hasData()) return;

    const SoundingHeader header = run->launchHeader();
    if (header.ascending) {
        // An upsonde has no surface to hit and no surface values to override.
        hitSurface_->setEnabled(false);
        sfcAltUnknown_->setEnabled(false);
        for (int r : {SurfacePressure, SurfaceAltitude}) {
            override_[r]->setEnabled(false);
            clear_[r]->setEnabled(false);
        }
    }

    reported_[LaunchPressure]->setText(
        reportedText(header.launchPressurePresent, header.launchPressure));
    reported_[LaunchTemperature]->setText(
        reportedText(header.launchTemperaturePresent, header.launchTemperature));
    reported_[LaunchRH]->setText(reportedText(header.launchRHPresent, header.launchRH));
    reported_[LaunchWindSpeed]->setText(
        reportedText(header.launchWindSpeedPresent, header.launchWindSpeed));
    reported_[LaunchWindDirection]->setText(
        reportedText(header.launchWindDirectionPresent, header.launchWindDirection));
    reported_[LaunchAltitude]->setText(
        reportedText(header.launchAltitudePresent, header.launchAltitude));
    reported_[LaunchLatitude]->setText(
        reportedText(header.launchLatitudePresent, header.launchLatitude));
    reported_[LaunchLongitude]->setText(
        reportedText(header.launchLongitudePresent, header.launchLongitude));

    // -1.0 while the time is not known.
    reported_[EndOfDrop]->setText(QString::fromStdString(oneDecimal(run->lastDataTime())));

    showResults();
    loadCheckBoxes();
    launchTime_->setText(QString::fromStdString(launchTimeText()));
}

void TabMain::showResults()
{
    if (!doc_ || !doc_->processingRun() || !upward_) return;
    const ProcessingRun* run = doc_->processingRun();
    double value = 0.0;
    upward_->setText(run->launchAltitude(value) ? QString::fromStdString(oneDecimal(value))
                                                : QString());
    downward_->setText(run->lastAltitude(value) ? QString::fromStdString(oneDecimal(value))
                                                : QString());
    reported_[SurfacePressure]->setText(
        run->surfacePressure(value) ? QString::fromStdString(oneDecimal(value)) : QString());
    reported_[SurfaceAltitude]->setText(
        run->surfaceAltitude(value) ? QString::fromStdString(oneDecimal(value)) : QString());
}

void TabMain::writeCheckBoxes()
{
    if (!hitSurface_) return;
    hitSurface_->setChecked(hitSurfaceValue_);
    heightsMissing_->setChecked(heightsMissingValue_);
    sfcAltUnknown_->setChecked(sfcAltUnknownValue_);
}

void TabMain::readCheckBoxes()
{
    if (!hitSurface_) return;
    hitSurfaceValue_ = hitSurface_->isChecked();
    heightsMissingValue_ = heightsMissing_->isChecked();
    sfcAltUnknownValue_ = sfcAltUnknown_->isChecked();
}

void TabMain::loadCheckBoxes()
{
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    if (config) {
        bool value = false;
        if (config->getBool(OptionName::SfcAltUnknown, value)) sfcAltUnknownValue_ = value;
        if (config->getBool(OptionName::SetHtsMissing, value)) heightsMissingValue_ = value;
        if (config->getBool(OptionName::DropsondeHitSfc, value)) hitSurfaceValue_ = value;
    }
    writeCheckBoxes();
}

void TabMain::onCheckBox()
{
    readCheckBoxes();
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    if (!config) return;
    const std::pair<const char*, bool> values[] = {
        {OptionName::SfcAltUnknown, sfcAltUnknownValue_},
        {OptionName::SetHtsMissing, heightsMissingValue_},
        {OptionName::DropsondeHitSfc, hitSurfaceValue_}};
    bool refused = false;
    for (const auto& [name, on] : values) {
        ConfigOption* option = config->option(name);
        if (!option) continue;
        if (option->accepts(on ? 1.0 : 0.0))
            option->setNumeric(on ? 1.0 : 0.0);
        else
            refused = true;
    }
    // A value outside an option's range is not taken: the box shows the
    // option's value again.
    if (refused) loadCheckBoxes();
}

std::string TabMain::launchTimeText() const
{
    if (!doc_ || !doc_->processingRun()) return std::string();
    const SoundingHeader header = doc_->processingRun()->launchHeader();
    std::tm fields{};
    fields.tm_year = header.year - 1900;
    fields.tm_mon = header.month - 1;
    fields.tm_mday = header.day;
    fields.tm_hour = header.hour;
    fields.tm_min = header.minute;
    fields.tm_sec = header.second;
    // Normalises out-of-range fields in place as the calendar does (UTC).
    timegm(&fields);
    const std::tm& utc = fields;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d    %02d-%s-%d", utc.tm_hour,
                  utc.tm_min, utc.tm_sec, utc.tm_mday, monthAbbreviation(utc.tm_mon), utc.tm_year + 1900);
    return buffer;
}

void TabMain::applyOverride(const std::string& optionName, const std::string& text)
{
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    if (!config) return;
    const std::string value = trimmed(text);
    if (value.empty()) {
        config->removeOption(optionName);
        return;
    }
    // The longest leading number; none (or one beyond the double range)
    // gives 0.
    double number = leadingNumber(value);
    config->defineNumeric(optionName, number, number, number, false, false);
}

void TabMain::applyOverrides()
{
    if (!override_[0]) return;
    for (int r : kApplyOrder) {
        applyOverride(kOverrideOptions[r], override_[r]->text().toStdString());
    }
}

std::string TabMain::overrideError(int row) const
{
    if (row < 0 || row >= RowCount || !override_[row]) return std::string();
    const std::string text = trimmed(override_[row]->text().toStdString());
    if (text.empty()) return std::string();
    double low = 0.0, high = 0.0;
    rowRange(row, low, high);
    double value = 0.0;
    if (decimalValue(text, value) && value >= low && value <= high) return std::string();
    return std::string(kFieldNames[row]) + " override: \"" + text + "\" is not a number from " +
           rangeText(low, high) + ".";
}

bool TabMain::reportOverrideErrors()
{
    std::string errors;
    int first = -1;
    for (int r = 0; r < RowCount; ++r) {
        const std::string error = overrideError(r);
        if (error.empty()) continue;
        if (first < 0) first = r;
        errors += error + "\n";
    }
    if (first < 0) return false;
    MsgBox(errors + "\nNothing was recomputed.", nullptr).DoModal();
    // Back to the first field to mend, its text ready to be typed over.
    override_[first]->setFocus();
    override_[first]->selectAll();
    return true;
}

std::vector<std::string> TabMain::ineffectiveOverrides() const
{
    std::vector<std::string> notes;
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    const ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!config || !run || !run->hasData()) return notes;
    auto given = [config](int row, double& v) { return config->getNumeric(kOverrideOptions[row], v); };
    auto isGiven = [&given](int row) {
        double v = 0.0;
        return given(row, v);
    };
    double doQC = 1.0;
    config->getNumeric(OptionName::DoQC, doQC);
    if (doQC == 0.0) {
        for (int r = 0; r < RowCount; ++r)
            if (isGiven(r)) {
                notes.push_back("The overrides had no effect: QC is switched off (\"DoQC\" is 0).");
                break;
            }
        return notes;
    }
    for (int r = 0; r < RowCount; ++r) {
        double value = 0.0;
        if (!kLaunchSeries[r] || !given(r, value)) continue;
        // The launch point carries the value, flagged as the operator's (a
        // launch wind speed or direction alone is flagged but taken back from
        // the wind components).
        const DataSeries* series = run->series(kLaunchSeries[r]);
        if (series && series->size() > 0 && series->testFlags(0, DataPoint::kOverrideFlag) &&
            std::fabs(series->y(0) - value) <= 1e-9 * std::max(1.0, std::fabs(value)))
            continue;
        const int partner = r == LaunchWindSpeed       ? LaunchWindDirection
                            : r == LaunchWindDirection ? LaunchWindSpeed
                                                       : -1;
        const std::string why =
            partner >= 0 && !isGiven(partner)
                ? "a launch wind is taken only from both a speed and a direction."
                : "the sounding has no launch observation of it to replace.";
        notes.push_back("The " + std::string(kFieldNames[r]) + " override had no effect: " + why);
    }
    return notes;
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
    readCheckBoxes();
    applyOverrides();
    doc_->process();
    showResults();
    std::string notes;
    for (const std::string& note : ineffectiveOverrides()) notes += note + "\n";
    if (!notes.empty()) MsgBox(notes, nullptr).DoModal();
    return true;
}

void TabMain::onClear()
{
    readCheckBoxes();
    if (lastClearRow_ >= 0 && lastClearRow_ < RowCount && override_[lastClearRow_]) {
        override_[lastClearRow_]->clear();
    }
    writeCheckBoxes();
}
