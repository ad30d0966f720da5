#pragma once
// What the override rows of the "Main" page mean and do, apart from the
// widgets that show them: one row per overridable value (its label, the
// run-time option it feeds, its name in the messages, its range, the QC
// series whose launch point it replaces), the check of a typed text, the
// order in which RECOMPUTE defines the options, the overrides the last
// processing could not apply, the three height-integration choices and their
// check boxes, which controls an ascent leaves unused, and the texts of the
// reported values and the launch time.
//
// Units of the rows: time s, pressure hPa (mb), temperature deg C, RH %,
// wind speed m/s, wind direction deg, latitude and longitude deg, altitude m.

#include <array>
#include <string>
#include <vector>

class ConfigSet;
class ProcessingRun;
class SoundingHeader;

class OverrideRows {
public:
    // The rows of the page, in the order shown.
    enum Row {
        EndOfDrop = 0,
        LaunchPressure,
        LaunchTemperature,
        LaunchRH,
        LaunchWindSpeed,
        LaunchWindDirection,
        LaunchLatitude,
        LaunchLongitude,
        LaunchAltitude,
        SurfacePressure,
        SurfaceAltitude,
        RowCount
    };

    // One row of the page.
    struct RowInfo {
        // Shown beside the row, with its unit.
        const char* label;
        // The run-time option the row's override defines.
        const char* option;
        // The quantity as the messages name it, with its unit.
        const char* fieldName;
        // The QC series whose launch point the override replaces (its
        // first point then carries DataPoint::kOverrideFlag); null for the
        // rows whose effect does not show there.
        const char* launchSeries;
        // Only a dropsonde has it: an upsonde has no surface values.
        bool dropsondeOnly;
        // The row's reported field shows a result of the processing
        // (reportedText) in place of what the file reported, shown anew
        // after every RECOMPUTE; the other rows' are shown once, when the
        // page is filled.
        bool showsResult;
    };

    // The height-integration check boxes of the page, in the order shown.
    enum Box { HitSurfaceBox = 0, HeightsMissingBox, SurfaceAltitudeUnknownBox, BoxCount };

    // One check box of the page.
    struct BoxInfo {
        // The box's text.
        const char* label;
        // Only a dropsonde has it: an upsonde hits no surface and has no
        // surface altitude to be unknown.
        bool dropsondeOnly;
    };

    // The typed text of every row's override edit, by row.
    using Texts = std::array<std::string, RowCount>;

    // The three height-integration choices of the page.
    struct HeightChoices {
        bool hitSurface = true;             // "DropsondeHitSfc"
        bool heightsMissing = false;        // "SetHtsMissing"
        bool surfaceAltitudeUnknown = false; // "SfcAltUnknown"
    };

    // The overrides refused before anything is applied.
    struct Refusal {
        // The first row to mend; -1 when every text can be taken.
        int firstRow = -1;
        // One line per refused row, then "\nNothing was recomputed.";
        // empty when none is refused.
        std::string message;
    };

    // The row (a valid row index 0 .. RowCount-1).
    static const RowInfo& row(int row);
    // The option a row's override feeds; "" for an index that is no row.
    static const char* overrideOption(int row);
    // The check box (a valid box index 0 .. BoxCount-1).
    static const BoxInfo& box(int box);
    // Whether a row's override edit and Clear button, or a check box, can
    // be used on a sounding that ascends (an upsonde) or descends (a
    // dropsonde): on an ascent a dropsonde's own are not; false for an
    // index that is no row or box.
    static bool rowEnabled(int row, bool ascending);
    static bool boxEnabled(int box, bool ascending);
    // The rows in the order in which RECOMPUTE defines their options.
    static const std::array<int, RowCount>& applyOrder();

    // The range (low, high) a row's override may take, in the row's unit:
    // the end of the drop from 0 to a day (86400 s), the others as QC
    // accepts them; unbounded where QC knows no range.
    static void range(int row, double& low, double& high);
    // Why the text typed for a row cannot be taken, naming the field and its
    // range; empty when it is blank or wholly one number in range (white
    // space around it is ignored).
    static std::string error(int row, const std::string& text);
    // The errors of all rows in one message and the first row to mend.
    static Refusal refusal(const Texts& texts);

    // Blank text (after trimming) removes the option; otherwise the leading
    // number of the text (0 when there is none or it is not finite) defines
    // it as a non-persistent numeric option with value, default, minimum and
    // maximum all equal.
    static void apply(ConfigSet& config, const std::string& optionName, const std::string& text);
    // Every row's text applied to its option, in applyOrder().
    static void applyAll(ConfigSet& config, const Texts& texts);

    // The overrides given that the last processing could not apply (a
    // launch value the sounding has no launch point for, a launch wind
    // speed without a direction or the reverse, QC switched off), each with
    // its reason; empty when all took effect or the run has no data.
    static std::vector<std::string> ineffective(const ConfigSet& config, const ProcessingRun& run);
    // The notes, each followed by "\n"; empty for none.
    static std::string noticeText(const std::vector<std::string>& notes);

    // The choices read from their options; an option that is not defined
    // leaves its choice as it is.
    static void loadChoices(const ConfigSet& config, HeightChoices& choices);
    // Stores the choices in their options (0 or 1), an option that is not
    // defined skipped; false when an option does not take its value (that
    // option then keeps its value).
    static bool storeChoices(ConfigSet& config, const HeightChoices& choices);

    // "%.1f" of a value.
    static std::string oneDecimal(double value);
    // The text of a row's reported value: the launch header's value (blank
    // when the file did not report it), the run's last data time (-1.0
    // while it is not known) for the end of the drop, the run's surface
    // pressure and altitude (blank when it has none) for the surface rows.
    static std::string reportedText(const ProcessingRun& run, int row);
    // Beside the surface pressure override: which surface pressure the
    // message codes and why, when that differs from the override typed
    // (overrideText): the override goes to the last frame and the coded
    // surface lies below it ("coded surface 1008.7 mb: 0.54 s below the last
    // frame"). Empty without an override, without a surface level, or when
    // the coded value is the override.
    static std::string surfaceNote(const ProcessingRun& run, const std::string& overrideText);
    // Launch date and time of the launch header, "%H:%M:%S    %d-%b-%Y"
    // (UTC), out-of-range fields normalised as the calendar does.
    static std::string launchTimeText(const SoundingHeader& header);
};
