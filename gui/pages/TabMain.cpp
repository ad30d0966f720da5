#include "pages/TabMain.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorEdit.h"
#include "controls/ColorStatic.h"
#include "dialogs/TrimmedText.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/MonthNames.h"
#include "run/ProcessingRun.h"
#include "sounding/SoundingHeader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
        if (config->getBool("SfcAltUnknown", value)) sfcAltUnknownValue_ = value;
        if (config->getBool("SetHtsMissing", value)) heightsMissingValue_ = value;
        if (config->getBool("DropsondeHitSfc", value)) hitSurfaceValue_ = value;
    }
    writeCheckBoxes();
}

void TabMain::onCheckBox()
{
    readCheckBoxes();
    ConfigSet* config = doc_ ? doc_->configSet() : nullptr;
    if (!config) return;
    const std::pair<const char*, bool> values[] = {{"SfcAltUnknown", sfcAltUnknownValue_},
                                                   {"SetHtsMissing", heightsMissingValue_},
                                                   {"DropsondeHitSfc", hitSurfaceValue_}};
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

void TabMain::onRecompute()
{
    // While this sounding's own processing runs, nothing changes under it.
    if (!doc_ || doc_->isBusy()) return;
    readCheckBoxes();
    applyOverrides();
    doc_->process();
    showResults();
}

void TabMain::onClear()
{
    readCheckBoxes();
    if (lastClearRow_ >= 0 && lastClearRow_ < RowCount && override_[lastClearRow_]) {
        override_[lastClearRow_]->clear();
    }
    writeCheckBoxes();
}
