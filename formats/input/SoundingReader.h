#pragma once

#include <cmath>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataConstants.h"
#include "input/NumberText.h"

// Base of the sounding-file readers, one per input kind (InputKinds).
// Holds everything a reader can deliver, with its defaults, and the line
// and word reading they share. Each reader reads its whole stream in its
// constructor; afterwards it is only read.
//
// Columns hold one value per record, -999 where the record has no value:
// time (s since launch), pressure (hPa), temperature (deg C), relative
// humidity (%), rh1 and rh2 (the two humidity sensors, %), wind direction
// (degrees), wind speed (m/s), ascent rate (m/s), longitude and latitude
// (degrees, east and north positive), altitude and GPS altitude (m),
// satellite count, flag (1 for a record the sounding system marked, else
// -999). Launch observations use the same units, -999 when missing.
class SoundingReader {
public:
    // Resource bounds. A file with a line longer than maxLineLength
    // characters (line break excluded), more than maxRecords records, or a
    // text gathered from several header lines (description, comments, the
    // CSV field list) longer than maxTextLength characters or names is
    // refused: reading stops there, the reader is invalid and its error text
    // says why. Memory then stays proportional to the bounds, whatever the
    // input. The tests may lower them (restore afterwards).
    struct Limits {
        std::size_t maxLineLength = 65536;
        int maxRecords = 1000000;
        std::size_t maxTextLength = 65536;
    };
    static Limits& limits();

    // Lines of the fixed header of the CLASS layout (readFixedHeader), the
    // first included: the CLASS and the VORNE files have it.
    static constexpr int kFixedHeaderLines = 15;

    explicit SoundingReader(std::istream& input);
    virtual ~SoundingReader();

    SoundingReader(const SoundingReader&) = delete;
    SoundingReader& operator=(const SoundingReader&) = delete;

    // False also when the file was refused by a resource bound.
    bool isValid() const { return valid_ && !refused_; }
    void setValid() { valid_ = true; }
    void setInvalid() { valid_ = false; }

    // The next line of the stream without its line break, cleaned (control
    // and non-printable characters become blanks). The line is read whole up
    // to limits().maxLineLength characters; a longer one refuses the file,
    // and so does a line holding a NUL byte (not a text file: binary data,
    // UTF-16). A last line without a line break is a line too. Returns false (and an
    // empty line) when no line is left or the file has been refused.
    bool readLine(std::string& line);
    std::string readLine();

    // Reads one raw line (no cleaning) of at most maxLength characters into
    // line. Returns LINE_READ, NO_LINE at the end of the input, or
    // LINE_TOO_LONG when the line goes on past maxLength (line then holds its
    // first maxLength characters and the stream is left in its failed state;
    // no more than maxLength + 1 characters are taken from it).
    enum LineResult { NO_LINE, LINE_READ, LINE_TOO_LONG };
    static LineResult readBoundedLine(std::istream& input, std::string& line,
                                      std::size_t maxLength);

    // Removes the first blank-separated word from line and returns it; line
    // keeps the rest from the blank after the word on.
    static std::string nextToken(std::string& line);

    // The first n blank-separated words of line (empty words past its end).
    static std::vector<std::string> words(const std::string& line, int n);
    // The same words as views into line, written to out[0 .. n - 1] (for
    // the data rows: no copy of any word).
    static void wordViews(const std::string& line, std::string_view* out, int n);
    // line without its first n words (the rest keeps its leading blank).
    static std::string dropWords(const std::string& line, int n);

    // Rows of blank-separated numbers, read left to right: the word at pos
    // after its leading blanks as wordValue reads it; -999 (missing) when
    // the row has no word left. pos then moves to the next blank after it.
    static double nextRowValue(const std::string& row, std::string::size_type& pos);

    // The decimal number a word is (isDecimalNumber: no hexadecimal
    // number, "inf", "nan", digit group separator or trailing text); -999
    // (missing) for an empty word, a word that is not such a number as a
    // whole, or a value that is not finite ("1e999").
    static double wordValue(const std::string& word);
    // The same of the word [first, last).
    static double wordValue(const char* first, const char* last);
    // The field at p of a line cut at every separator, up to the next
    // separator or end: its value as wordValue reads the field without its
    // leading and trailing blanks. p moves to that separator (or to end).
    // One walk: a number is read as it is checked, and the field's end is
    // looked for only after it.
    // (Inline: the CSV reader calls it for every value.)
    static double fieldValue(const char*& p, const char* end, char separator);

    // True when line holds nothing but blanks.
    static bool isBlank(const std::string& line);

    // The next line that is not blank, for the first data row after the
    // fixed header of the CLASS layout (readFixedHeader): false, with the
    // file refused as having no data rows after its kFixedHeaderLines
    // header lines, when only blank lines (or none) are left.
    bool readFirstDataRow(std::string& row);

    // Values 1 to count of a row of blank-separated numbers (as
    // nextRowValue reads them) into field[1 .. count].
    static void readRowValues(const std::string& row, double* field, int count);

    // The rest of the data rows after the first, blank lines skipped: for
    // each, values 1 to count into field[1 .. count], then onRow().
    template <class OnRow>
    void readDataRows(double* field, int count, OnRow onRow)
    {
        std::string row;
        while (readLine(row)) {
            if (isBlank(row))
                continue;
            readRowValues(row, field, count);
            onRow();
        }
    }


    // Every control or non-printable character (below 0x20, 0x7F, 0x80 and
    // up) replaced by a blank.
    static std::string cleanLine(const std::string& raw);

    // The decimal number text is, blanks around it ignored: 0 for a text of
    // blanks only; -999 (missing) for a text that is not a decimal number as
    // a whole (as wordValue) or whose value is not finite.
    static double decimalValue(const std::string& text);
    // The whole integer text is, blanks around it ignored: 0 for a text of
    // blanks only; -999 for a text that is not an integer as a whole or does
    // not fit an int.
    static int integerValue(const std::string& text);
    // -999 when value equals code exactly, else value.
    static double missingIf(double value, double code);

    int launchSecond() const { return second_; }
    int launchMinute() const { return minute_; }
    int launchHour() const { return hour_; }
    int launchDay() const { return day_; }
    int launchMonth() const { return month_; }
    int launchYear() const { return year_; }
    int recordCount() const { return recordCount_; }

    // Frees the fifteen columns (they read back empty afterwards); the
    // record count and the launch values stay. For a caller that has made
    // its series from the columns and reads them no more.
    void releaseColumns();

    const std::vector<double>& timeColumn() const { return time_; }
    const std::vector<double>& presColumn() const { return pres_; }
    const std::vector<double>& tdryColumn() const { return tdry_; }
    const std::vector<double>& rhColumn() const { return rh_; }
    const std::vector<double>& rh1Column() const { return rh1_; }
    const std::vector<double>& rh2Column() const { return rh2_; }
    const std::vector<double>& wdirColumn() const { return wdir_; }
    const std::vector<double>& wspdColumn() const { return wspd_; }
    const std::vector<double>& dzColumn() const { return dz_; }
    const std::vector<double>& lonColumn() const { return lon_; }
    const std::vector<double>& latColumn() const { return lat_; }
    const std::vector<double>& altColumn() const { return alt_; }
    const std::vector<double>& gpsAltColumn() const { return gpsAlt_; }
    const std::vector<double>& satsColumn() const { return sats_; }
    const std::vector<double>& flagColumn() const { return flag_; }

    bool isAscending() const { return ascending_; }

    double launchPres() const { return launchPres_; }
    double launchTdry() const { return launchTdry_; }
    double launchRh() const { return launchRh_; }
    double launchWspd() const { return launchWspd_; }
    double launchWdir() const { return launchWdir_; }
    double launchAlt() const { return launchAlt_; }
    double launchGpsAlt() const { return launchGpsAlt_; }
    double launchLon() const { return launchLon_; }
    double launchLat() const { return launchLat_; }

    const std::string& description() const { return description_; }
    const std::string& equipmentType() const { return equipmentType_; }
    const std::string& radiationCorrection() const { return radiationCorrection_; }
    const std::string& sondeType() const { return sondeType_; }
    const std::string& trackingType() const { return trackingType_; }
    const std::string& platformType() const { return platformType_; }
    const std::string& missionId() const { return missionId_; }
    const std::string& sondeId() const { return sondeId_; }
    const std::string& sondeModel() const { return sondeModel_; }
    const std::string& comments() const { return comments_; }
    const std::string& operatorName() const { return operator_; }
    const std::string& dataType() const { return dataType_; }
    double ptuWindTimeDiff() const { return ptuWindTimeDiff_; }
    const std::string& projectId() const { return projectId_; }
    double missingValue() const { return kMissingValue; }
    const std::string& errorText() const { return errorText_; }
    const std::string& launchObsSource() const { return launchObsSource_; }
    const std::string& launchObsTime() const { return launchObsTime_; }
    // The header values that are there and are not numbers, one line each,
    // naming the value by its key and its text and saying what was taken
    // instead: "the Pressure line holds "abc", not a number; the launch
    // pressure is taken as missing". Empty when every value was read.
    const std::vector<std::string>& notes() const { return notes_; }

protected:
    // The number a header value's text is (wordValue, blanks around it
    // ignored). A text that is there and is not a number gives -999 and is
    // noted: "<where> holds "<text>"<as>, not a number; <then>".
    double headerValue(std::string_view text, const std::string& where, const std::string& as,
                       const std::string& then);
    void note(const std::string& line) { notes_.push_back(line); }

    // Refuses the file: the reason (ending in a line break) is appended to
    // the error text once, the reader becomes invalid and readLine reads no
    // further line.
    void refuse(const std::string& reason);
    // False, after refusing the file, when recordCount_ records are already
    // there.
    bool roomForRecord();
    // Refuses the file when text is longer than limits().maxTextLength.
    void checkTextLength(const std::string& text);

    // Marks the reader invalid and appends reason (ending in a line break)
    // to the error text; after a refusal nothing is appended (the reader
    // stopped there and found nothing more).
    void reject(const std::string& reason);

    // The launch date and time fields, in their order.
    enum DateField { YEAR, MONTH, DAY, HOUR, MINUTE, SECOND };
    // Sets a launch date or time field from its text, blanks around it
    // ignored. A text that is not a whole number (quotes, a point, "0x10",
    // "2023x") or one that does not fit an int leaves the field unset and
    // is kept, with where it stood ("the Year line", "line 5"), for
    // launchDateProblem to name.
    void setDateField(DateField field, const std::string& text, const std::string& where);
    // Records a date or time text that cannot be read, as the problem of
    // that field: what (the text after "Launch "), e.g. "date \"06O524\" (line
    // 3) is not yymmdd".
    void setDateProblem(DateField field, const std::string& what);
    // The first of the launch date and time fields, in their order, whose
    // text could not be read (setDateField) or whose value is out of range
    // (year 1900 to 2100, month 1 to 12, day 1 to the length of that month,
    // 29 February only in a leap year, hour 0 to 23, minute and second 0 to
    // 59), described after the word "Launch": "day is 29 (line 5), but
    // February 2023 has 28 days". where names the header line ("line 5";
    // empty: the line of the field's own key, "the Month line"). With
    // clockMayBeMissing a minute or second still at -999 passes. Empty when
    // every field passes.
    std::string launchDateProblem(const std::string& where, bool clockMayBeMissing) const;
    // Rejects the file with "Launch " + the problem + "; file refused." when
    // there is one. Returns true when every field passes.
    bool checkLaunchDate(const std::string& where, bool clockMayBeMissing);

    // The fixed header of the CLASS layout, lines 2 to 15 after the first:
    // each line is handed to onLine(n, line), except line 5, the launch
    // date and time (words 5 to 8: year, month and day, each a whole number
    // that may end in one comma, and hh:mm:ss, where minute and second may
    // be left out), read here.
    // Afterwards the reader is valid unless the launch date is out of range.
    template <class OnLine>
    void readFixedHeader(OnLine onLine)
    {
        for (int n = 2; n <= kFixedHeaderLines; ++n) {
            std::string line = readLine();
            if (n == 5)
                readLaunchDateLine(line);
            else
                onLine(n, line);
        }
        setValid();
        checkLaunchDate("line 5", true);
    }
    void readLaunchDateLine(const std::string& line);

    // Launch observations outside their physical range become missing:
    // pressure 1 to 1200 hPa, temperature -100 to 60 deg C, relative
    // humidity 0 to 110 %, wind speed 0 to 150 m/s, wind direction 0 to
    // 360 degrees, latitude -90 to 90, longitude -180 to 360 degrees,
    // altitude and GPS altitude -500 to 50000 m.
    void screenLaunchObservations();

    // Sets the launch observations (units as the columns').
    void setLaunchObservations(double pres, double tdry, double rh, double wdir, double wspd,
                               double lon, double lat, double alt, double gpsAlt);

    // Appends one record of the fifteen columns (refuses the file instead
    // when it already holds limits().maxRecords records).
    void appendRecord(double time, double pres, double tdry, double rh,
                      double rh1, double rh2, double wdir, double wspd,
                      double dz, double lon, double lat, double alt,
                      double gpsAlt, double sats, double flag);

    int second_ = kMissingInteger;
    int minute_ = kMissingInteger;
    int hour_ = kMissingInteger;
    int day_ = kMissingInteger;
    int month_ = kMissingInteger;
    int year_ = kMissingInteger;
    int recordCount_ = 0;
    std::istream* input_;

    std::vector<double> time_, pres_, tdry_, rh_, rh1_, rh2_, wdir_, wspd_,
        dz_, lon_, lat_, alt_, gpsAlt_, sats_, flag_;

    bool ascending_ = true;
    double launchTime_ = kMissingValue;

    double launchPres_ = kMissingValue;
    double launchTdry_ = kMissingValue;
    double launchRh_ = kMissingValue;
    double launchWspd_ = kMissingValue;
    double launchWdir_ = kMissingValue;
    double launchAlt_ = kMissingValue;
    double launchGpsAlt_ = kMissingValue;
    double launchLon_ = kMissingValue;
    double launchLat_ = kMissingValue;

    bool valid_ = false;
    bool refused_ = false;
    std::string dateProblem_[6];   // per DateField: its text could not be read
    int lineNumber_ = 1;   // the last line read; line 1 is read by SoundingFile

    std::string description_;
    std::string equipmentType_ = "0";
    std::string radiationCorrection_ = "0";
    std::string sondeType_ = "90";
    std::string trackingType_ = "19";
    std::string platformType_;
    std::string missionId_;
    std::string sondeId_;
    std::string sondeModel_;
    std::string comments_;
    std::string operator_;
    std::string dataType_;
    double ptuWindTimeDiff_ = 0.0;
    std::string projectId_;
    std::string errorText_;
    std::vector<std::string> notes_;
    std::string launchObsSource_ = "unknown";
    std::string launchObsTime_ = "unknown";
};

// The days in month (1 to 12) of year in the Gregorian calendar.
int daysInMonth(int year, int month);

// The launch time of a line-record file in seconds since 1970-01-01 UTC:
// date as yymmdd (years below 90 count from 2000), time as hhmmss with an
// optional fraction of which the first decimal is used (123456.52 adds 0.5).
double launchLineTime(const std::string& date, const std::string& time);

inline double SoundingReader::fieldValue(const char*& p, const char* end, char separator)
{
    const char* q = p;
    while (q != end && *q == ' ') ++q;
    double v = 0.0;
    const char* numberEnd = nullptr;
    if (q != end && *q != separator && NumberText::decimalPrefix(q, end, v, numberEnd)) {
        q = numberEnd;
        while (q != end && *q == ' ') ++q;
        if (q == end || *q == separator) {
            // The field is that number as a whole.
            p = q;
            return std::isfinite(v) ? v : kMissingValue;
        }
    }
    // Empty, or not a decimal number as a whole ("12abc", "1 2", "0x10").
    while (q != end && *q != separator) ++q;
    p = q;
    return kMissingValue;
}
