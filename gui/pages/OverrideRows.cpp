/*
 * Holds the fixed tables of the override rows and height-integration check boxes, and turns the
 * texts typed into the rows into run-time options and the page's messages. kRows and kBoxes are
 * indexed by the Row and Box enums, so their entries must stay in enum order, while kApplyOrder
 * lists every row once in the order applyAll defines the options. refusal checks the texts
 * strictly (each must be wholly one number in range); apply reads only the leading number, so it
 * takes a text that refusal would refuse. After processing, ineffective compares the defined
 * options with the run's launch points, and reportedText and surfaceNote read the run's results
 * for display.
 */
#include "pages/OverrideRows.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "data/TextHelpers.h"
#include "dialogs/TrimmedText.h"
#include "doc/MonthNames.h"
#include "levels/Level.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "qc/QCEngine.h"
#include "run/ProcessingRun.h"
#include "sounding/SeriesName.h"
#include "sounding/SoundingHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

namespace O = OptionName;
namespace S = SeriesName;

// In Row enum order; only the five launch pressure, temperature, RH and wind rows name a launch
// series, so only they can get a note from ineffective other than the QC-off note, and only the
// two surface rows are dropsonde-only.
const OverrideRows::RowInfo kRows[OverrideRows::RowCount] = {
    {"End of drop time", O::lastDataTimeOverride, "End of drop time (s)", nullptr, false, false},
    {"Pressure (mb)", O::launchPresOverride, "Launch Pressure (mb)", S::QCPres, false, false},
    {"Temperature (deg C)", O::launchTdryOverride, "Launch Temperature (deg C)", S::QCTdry, false,
     false},
    {"RH (%)", O::launchRhOverride, "Launch RH (%)", S::QCRH, false, false},
    {"Wind Speed (m/s)", O::launchWspdOverride, "Launch Wind Speed (m/s)", S::QCWspd, false,
     false},
    {"Wind Direction (deg)", O::launchWdirOverride, "Launch Wind Direction (deg)", S::QCWdir,
     false, false},
    {"Latitude (deg)", O::launchLatOverride, "Launch Latitude (deg)", nullptr, false, false},
    {"Longitude (deg)", O::launchLonOverride, "Launch Longitude (deg)", nullptr, false, false},
    {"Altitude (m)", O::launchAltOverride, "Launch Altitude (m)", nullptr, false, false},
    {"Pressure (mb)", O::sfcPresOverride, "Surface Pressure (mb)", nullptr, true, true},
    {"Altitude (m)", O::sfcAltOverride, "Surface Altitude (m)", nullptr, true, true}};

// In Box enum order: the hit-surface and surface-altitude-unknown boxes are dropsonde-only, and
// the heights-missing box serves either kind of sounding.
const OverrideRows::BoxInfo kBoxes[OverrideRows::BoxCount] = {
    {"Hit surface?", true},
    {"Set heights missing?", false},
    {"Surface Altitude Unknown (Dropsonde over land)", true}};

// The order in which RECOMPUTE applies the overrides.
const std::array<int, OverrideRows::RowCount> kApplyOrder = {
    OverrideRows::LaunchAltitude,     OverrideRows::LaunchPressure,
    OverrideRows::LaunchTemperature,  OverrideRows::LaunchRH,
    OverrideRows::LaunchWindDirection, OverrideRows::LaunchWindSpeed,
    OverrideRows::LaunchLatitude,     OverrideRows::LaunchLongitude,
    OverrideRows::SurfacePressure,    OverrideRows::SurfaceAltitude,
    OverrideRows::EndOfDrop};

// The end of the drop counts in seconds from the launch; a day is beyond
// any sounding.
constexpr double kEndOfDropLow = 0.0;
constexpr double kEndOfDropHigh = 86400.0;

// "%g" keeps the bounds short, e.g. "0 to 86400"; an unbounded side prints as printf writes
// infinity.
std::string rangeText(double low, double high)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g to %g", low, high);
    return buffer;
}

// The longest leading decimal number of the text, read the same way in
// every locale; 0 when the text starts with none or it is not finite.
double leadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus sign, so one leading '+' is stepped over
    // here; leading white space is not skipped, which is why apply trims first.
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    // Parsing stops at the first character that cannot extend the number, so "12.5 mb" gives 12.5;
    // an out-of-range value fails with an error code, and "inf" or "nan" parse but are refused by
    // the finiteness check.
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

// The value a row's override leaves on the launch point of its series when
// it took effect. A launch wind given as a speed and a direction goes into
// the sounding as its components (windComponents), from which the QC
// rebuilds the speed and direction (windSpeedDirection): the launch point
// then carries the rebuilt pair, whose direction differs from the typed one
// by the round trip's few ten-thousandths of a degree (the system's pi of
// 3.14159 against the arc tangent's). Every other override is the given
// value itself.
double takenValue(const ConfigSet& config, int row, double given)
{
    double speed = 0.0, direction = 0.0;
    // The round trip runs only when both wind options are defined; a lone speed or direction comes
    // back unchanged, and ineffective then gives the partner reason.
    if ((row != OverrideRows::LaunchWindSpeed && row != OverrideRows::LaunchWindDirection) ||
        !config.getNumeric(kRows[OverrideRows::LaunchWindSpeed].option, speed) ||
        !config.getNumeric(kRows[OverrideRows::LaunchWindDirection].option, direction))
        return given;
    double u = 0.0, v = 0.0;
    windComponents(speed, direction, u, v);
    windSpeedDirection(u, v, speed, direction);
    return row == OverrideRows::LaunchWindSpeed ? speed : direction;
}

std::string reportedText(bool present, double value)
{
    // Blank rather than "0.0" when the file did not report the value.
    return present ? OverrideRows::oneDecimal(value) : std::string();
}

// The options of the three height-integration choices, in the order they
// are stored.
std::array<std::pair<const char*, bool>, 3> choiceOptions(const OverrideRows::HeightChoices& c)
{
    // storeChoices walks this list, so every choice added to HeightChoices needs an entry here.
    return {{{OptionName::SfcAltUnknown, c.surfaceAltitudeUnknown},
             {OptionName::SetHtsMissing, c.heightsMissing},
             {OptionName::DropsondeHitSfc, c.hitSurface}}};
}

} // namespace

const OverrideRows::RowInfo& OverrideRows::row(int row)
{
    // No bounds check: an index outside 0 .. RowCount-1 reads past the table.
    return kRows[row];
}

const char* OverrideRows::overrideOption(int row)
{
    return row >= 0 && row < RowCount ? kRows[row].option : "";
}

const OverrideRows::BoxInfo& OverrideRows::box(int box)
{
    return kBoxes[box];
}

bool OverrideRows::rowEnabled(int row, bool ascending)
{
    // On a descent every valid row is enabled; on an ascent the dropsonde-only ones are not (the
    // two surface rows).
    return row >= 0 && row < RowCount && !(ascending && kRows[row].dropsondeOnly);
}

bool OverrideRows::boxEnabled(int box, bool ascending)
{
    return box >= 0 && box < BoxCount && !(ascending && kBoxes[box].dropsondeOnly);
}

const std::array<int, OverrideRows::RowCount>& OverrideRows::applyOrder()
{
    return kApplyOrder;
}

void OverrideRows::range(int row, double& low, double& high)
{
    // Starting unbounded means any side that QCEngine::overrideRange leaves untouched stays
    // unlimited; the end of drop has its own range and never asks QC.
    low = -HUGE_VAL;
    high = HUGE_VAL;
    if (row == EndOfDrop) {
        low = kEndOfDropLow;
        high = kEndOfDropHigh;
        return;
    }
    QCEngine::overrideRange(kRows[row].option, low, high);
}

std::string OverrideRows::error(int row, const std::string& typed)
{
    if (row < 0 || row >= RowCount) return std::string();
    const std::string text = trimmed(typed);
    // A blank text is accepted because applying it removes the option.
    if (text.empty()) return std::string();
    double low = 0.0, high = 0.0;
    range(row, low, high);
    double value = 0.0;
    // Both bounds are inclusive. With "90000" for the end of drop the message reads: End of drop
    // time (s) override: "90000" is not a number from 0 to 86400.
    if (decimalValue(text, value) && value >= low && value <= high) return std::string();
    return std::string(kRows[row].fieldName) + " override: \"" + text +
           "\" is not a number from " + rangeText(low, high) + ".";
}

OverrideRows::Refusal OverrideRows::refusal(const Texts& texts)
{
    Refusal refused;
    std::string errors;
    // Every row is checked so that one message lists all errors; firstRow is the lowest index
    // refused, in the shown order and not in apply order.
    for (int r = 0; r < RowCount; ++r) {
        const std::string message = error(r, texts[r]);
        if (message.empty()) continue;
        if (refused.firstRow < 0) refused.firstRow = r;
        errors += message + "\n";
    }
    // Each error already ends in "\n", so this adds a blank line before the closing sentence; with
    // rows 2 and 5 refused the message has two error lines, a blank line and "Nothing was
    // recomputed.".
    if (refused.firstRow >= 0) refused.message = errors + "\nNothing was recomputed.";
    return refused;
}

void OverrideRows::apply(ConfigSet& config, const std::string& optionName, const std::string& text)
{
    const std::string value = trimmed(text);
    // Removing the option means a cleared override no longer reaches the next processing.
    if (value.empty()) {
        config.removeOption(optionName);
        return;
    }
    // The longest leading number; none (or one beyond the double range)
    // gives 0.
    double number = leadingNumber(value);
    config.defineNumeric(optionName, number, number, number, false, false);
}

void OverrideRows::applyAll(ConfigSet& config, const Texts& texts)
{
    // Launch altitude is defined first and the end of drop last.
    for (int r : kApplyOrder) apply(config, kRows[r].option, texts[r]);
}

std::vector<std::string> OverrideRows::ineffective(const ConfigSet& config,
                                                   const ProcessingRun& run)
{
    std::vector<std::string> notes;
    // Without data there is nothing to compare the options against, so no note is given.
    if (!run.hasData()) return notes;
    auto given = [&config](int row, double& v) { return config.getNumeric(kRows[row].option, v); };
    auto isGiven = [&given](int row) {
        double v = 0.0;
        return given(row, v);
    };
    double doQC = 1.0;
    // An undefined DoQC keeps the default 1.0, which counts as QC on.
    config.getNumeric(OptionName::DoQC, doQC);
    // With QC off, one note is given at most, however many overrides are defined, and no per-row
    // notes follow.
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
        // Rows without a launch series are skipped: their effect cannot be read from a launch
        // point.
        if (!kRows[r].launchSeries || !given(r, value)) continue;
        // The launch point carries the value, flagged as the operator's (a
        // launch wind speed or direction alone is flagged but taken back from
        // the wind components).
        const DataSeries* series = run.series(kRows[r].launchSeries);
        const double taken = takenValue(config, r, value);
        // Taken when the first point carries the override flag and equals the expected value
        // within a relative 1e-9 (absolute below magnitude 1): for 1013.2 the tolerance is about
        // 1.0e-6.
        if (series && series->size() > 0 && series->testFlags(0, DataPoint::kOverrideFlag) &&
            std::fabs(series->y(0) - taken) <= 1e-9 * std::max(1.0, std::fabs(taken)))
            continue;
        // The partner reason is given only when the other wind row has no option defined; with
        // both defined the failure means the sounding lacks the launch observation.
        const int partner = r == LaunchWindSpeed       ? LaunchWindDirection
                            : r == LaunchWindDirection ? LaunchWindSpeed
                                                       : -1;
        const std::string why =
            partner >= 0 && !isGiven(partner)
                ? "a launch wind is taken only from both a speed and a direction."
                : "the sounding has no launch observation of it to replace.";
        notes.push_back("The " + std::string(kRows[r].fieldName) + " override had no effect: " +
                        why);
    }
    return notes;
}

std::string OverrideRows::noticeText(const std::vector<std::string>& notes)
{
    std::string text;
    // The last note also ends in "\n".
    for (const std::string& note : notes) text += note + "\n";
    return text;
}

void OverrideRows::loadChoices(const ConfigSet& config, HeightChoices& choices)
{
    bool value = false;
    // Each choice changes only when its option reads as a boolean; the same scratch value is
    // reused for all three.
    if (config.getBool(OptionName::SfcAltUnknown, value)) choices.surfaceAltitudeUnknown = value;
    if (config.getBool(OptionName::SetHtsMissing, value)) choices.heightsMissing = value;
    if (config.getBool(OptionName::DropsondeHitSfc, value)) choices.hitSurface = value;
}

bool OverrideRows::storeChoices(ConfigSet& config, const HeightChoices& choices)
{
    // A missing option is skipped without making the result false; a refused value clears the
    // result but the loop still stores the remaining options.
    bool taken = true;
    for (const auto& [name, on] : choiceOptions(choices)) {
        ConfigOption* option = config.option(name);
        if (!option) continue;
        if (option->accepts(on ? 1.0 : 0.0))
            option->setNumeric(on ? 1.0 : 0.0);
        else
            taken = false;
    }
    return taken;
}

std::string OverrideRows::oneDecimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string OverrideRows::surfaceNote(const ProcessingRun& run, const std::string& overrideText)
{
    double typed = 0.0, coded = 0.0;
    // A blank or non-numeric override gives no note, just as apply would take nothing for it.
    if (trimmed(overrideText).empty() || !decimalValue(overrideText, typed)) return std::string();
    const Levels* levels = run.levels();
    if (!levels) return std::string();
    double surfaceTime = 0.0;
    bool found = false;
    // The first surface thermodynamic level that holds both a pressure and a time is the one used.
    for (const Level& level : levels->levels())
        if (level.kind() == LevelKind::SurfaceThermodynamic &&
            level.value(LevelVariable::Pressure, coded) &&
            level.value(LevelVariable::Time, surfaceTime)) {
            found = true;
            break;
        }
    // A difference under 0.05 mb, half the last step of the one-decimal display, counts as equal,
    // so no note is shown.
    if (!found || std::fabs(coded - typed) < 0.05) return std::string();
    char text[128];
    // How far the coded surface lies past the last data time; from 0.005 s on it shows as at least
    // 0.01 in "%.2f", so the reason is given.
    const double below = surfaceTime - run.lastDataTime();
    if (below >= 0.005)
        std::snprintf(text, sizeof text, "coded surface %.1f mb: %.2f s below the last frame",
                      coded, below);
    else
        std::snprintf(text, sizeof text, "coded surface %.1f mb", coded);
    return text;
}

std::string OverrideRows::reportedText(const ProcessingRun& run, int row)
{
    double value = 0.0;
    switch (row) {
    // These three rows read the processing's results; every other row falls through to the launch
    // header.
    case EndOfDrop:
        return oneDecimal(run.lastDataTime());
    case SurfacePressure:
        return run.surfacePressure(value) ? oneDecimal(value) : std::string();
    case SurfaceAltitude:
        return run.surfaceAltitude(value) ? oneDecimal(value) : std::string();
    default:
        break;
    }
    // The header is read once for all launch rows.
    const SoundingHeader header = run.launchHeader();
    switch (row) {
    case LaunchPressure:
        return ::reportedText(header.launchPressurePresent, header.launchPressure);
    case LaunchTemperature:
        return ::reportedText(header.launchTemperaturePresent, header.launchTemperature);
    case LaunchRH:
        return ::reportedText(header.launchRHPresent, header.launchRH);
    case LaunchWindSpeed:
        return ::reportedText(header.launchWindSpeedPresent, header.launchWindSpeed);
    case LaunchWindDirection:
        return ::reportedText(header.launchWindDirectionPresent, header.launchWindDirection);
    case LaunchLatitude:
        return ::reportedText(header.launchLatitudePresent, header.launchLatitude);
    case LaunchLongitude:
        return ::reportedText(header.launchLongitudePresent, header.launchLongitude);
    case LaunchAltitude:
        return ::reportedText(header.launchAltitudePresent, header.launchAltitude);
    default:
        // Reached for an index outside the Row values as well.
        return std::string();
    }
}

std::string OverrideRows::launchTimeText(const SoundingHeader& header)
{
    // tm counts years from 1900 and months from 0, while the header holds the calendar year and a
    // month from 1.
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
    // Hours, minutes, seconds and day are padded to two digits, the year is written in full.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d    %02d-%s-%d", utc.tm_hour, utc.tm_min,
                  utc.tm_sec, utc.tm_mday, monthAbbreviation(utc.tm_mon), utc.tm_year + 1900);
    return buffer;
}
