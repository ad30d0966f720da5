#include "input/SoundingReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "data/TextHelpers.h"
#include "input/NumberText.h"

SoundingReader::SoundingReader(std::istream& input) : input_(&input) {}

SoundingReader::~SoundingReader() = default;

void SoundingReader::releaseColumns()
{
    for (std::vector<double>* c : {&time_, &pres_, &tdry_, &rh_, &rh1_, &rh2_, &wdir_, &wspd_,
                                   &dz_, &lon_, &lat_, &alt_, &gpsAlt_, &sats_, &flag_})
        std::vector<double>().swap(*c);
}

std::string SoundingReader::cleanLine(const std::string& raw)
{
    std::string out(raw);
    for (char& c : out) {
        unsigned char u = (unsigned char)c;
        if (u < 0x20 || u >= 0x7F)
            c = ' ';
    }
    return out;
}

SoundingReader::Limits& SoundingReader::limits()
{
    static Limits bounds;
    return bounds;
}

SoundingReader::LineResult SoundingReader::readBoundedLine(std::istream& input,
                                                           std::string& line,
                                                           std::size_t maxLength)
{
    line.clear();
    // Room for one character more than allowed (that one tells a line that
    // is too long) and the terminating zero of istream::getline.
    thread_local std::string buffer;
    if (buffer.size() < maxLength + 2)
        buffer.resize(maxLength + 2);
    input.getline(&buffer[0], (std::streamsize)(maxLength + 2));
    std::size_t taken = (std::size_t)input.gcount();
    if (taken == 0 && input.eof())
        return NO_LINE;
    // gcount includes the line break when one ended the line.
    bool brokeLine = !input.eof() && !input.fail();
    std::size_t length = brokeLine ? taken - 1 : taken;
    if (length > maxLength) {
        line.assign(buffer, 0, maxLength);
        input.setstate(std::ios::failbit);
        return LINE_TOO_LONG;
    }
    if (input.fail() && !input.eof())
        return NO_LINE;
    line.assign(buffer, 0, length);
    return LINE_READ;
}

bool SoundingReader::readLine(std::string& line)
{
    line.clear();
    if (refused_ || !input_ || !input_->good())
        return false;
    // Whole line up to the bound; a last line without a line break counts.
    const std::size_t maxLength = limits().maxLineLength;
    LineResult r = readBoundedLine(*input_, line, maxLength);
    if (r == NO_LINE)
        return false;
    ++lineNumber_;
    if (r == LINE_TOO_LONG) {
        refuse("Line " + std::to_string(lineNumber_) + " is longer than " +
               std::to_string(maxLength) + " characters; file refused.\n");
        return false;
    }
    // Text files hold no NUL byte; one here is a binary or UTF-16 file.
    if (line.find('\0') != std::string::npos) {
        refuse("Line " + std::to_string(lineNumber_) +
               " holds a NUL byte: not a text file; file refused.\n");
        line.clear();
        return false;
    }
    // Control and non-ASCII characters read as blanks (written without a
    // branch, so that the compiler can do many characters at once).
    for (char& c : line) {
        const unsigned char u = (unsigned char)c;
        c = (unsigned char)(u - 0x20) < 0x5F ? c : ' ';
    }
    return true;
}

void SoundingReader::refuse(const std::string& reason)
{
    if (!refused_)
        errorText_ += reason;
    refused_ = true;
}

bool SoundingReader::roomForRecord()
{
    const int maxRecords = limits().maxRecords;
    if (recordCount_ < maxRecords)
        return true;
    refuse("More than " + std::to_string(maxRecords) + " records in file; file refused.\n");
    return false;
}

void SoundingReader::checkTextLength(const std::string& text)
{
    const std::size_t maxLength = limits().maxTextLength;
    if (text.size() > maxLength)
        refuse("Header text longer than " + std::to_string(maxLength) +
               " characters in file; file refused.\n");
}

std::string SoundingReader::readLine()
{
    std::string line;
    readLine(line);
    return line;
}

std::string SoundingReader::nextToken(std::string& line)
{
    std::string::size_type start = line.find_first_not_of(' ');
    if (start == std::string::npos) {
        line.clear();
        return std::string();
    }
    std::string::size_type blank = line.find(' ', start);
    if (blank == std::string::npos) {
        std::string word = line.substr(start);
        line.clear();
        return word;
    }
    std::string word = line.substr(start, blank - start);
    line.erase(0, blank);
    return word;
}

std::vector<std::string> SoundingReader::words(const std::string& line, int n)
{
    std::vector<std::string_view> views(n > 0 ? n : 0);
    wordViews(line, views.data(), n);
    return std::vector<std::string>(views.begin(), views.end());
}

void SoundingReader::wordViews(const std::string& line, std::string_view* out, int n)
{
    // The same words as n calls of nextToken, without moving the rest of
    // the line each time.
    const std::string_view text(line);
    std::string_view::size_type pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) {
            out[i] = std::string_view();
            pos = text.size();
            continue;
        }
        std::string_view::size_type blank = text.find(' ', pos);
        if (blank == std::string_view::npos)
            blank = text.size();
        out[i] = text.substr(pos, blank - pos);
        pos = blank;
    }
}

std::string SoundingReader::dropWords(const std::string& line, int n)
{
    std::string rest = line;
    for (int i = 0; i < n; ++i)
        nextToken(rest);
    return rest;
}

double SoundingReader::nextRowValue(const std::string& row, std::string::size_type& pos)
{
    pos = row.find_first_not_of(' ', pos);
    if (pos == std::string::npos) {
        pos = row.size();
        return kMissingValue;
    }
    std::string::size_type blank = row.find(' ', pos);
    if (blank == std::string::npos)
        blank = row.size();
    const double v = wordValue(row.data() + pos, row.data() + blank);
    pos = blank;
    return v;
}

double SoundingReader::wordValue(const std::string& word)
{
    return wordValue(word.data(), word.data() + word.size());
}

double SoundingReader::wordValue(const char* first, const char* last)
{
    if (first == last)
        return kMissingValue;
    // A word is a decimal number as a whole or no number at all: "0x10",
    // "inf", "1,017.0" or "12abc" are not read as some number at their
    // start.
    double v = 0.0;
    if (!NumberText::wholeDecimal(first, last, v))
        return kMissingValue;
    if (!std::isfinite(v))
        return kMissingValue;
    return v;
}

bool SoundingReader::isBlank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

bool SoundingReader::readFirstDataRow(std::string& row)
{
    while (readLine(row))
        if (!isBlank(row))
            return true;
    reject("No data rows after the " + std::to_string(kFixedHeaderLines) +
           " header lines; file refused.\n");
    return false;
}

void SoundingReader::readRowValues(const std::string& row, double* field, int count)
{
    std::string::size_type pos = 0;
    for (int i = 1; i <= count; ++i)
        field[i] = nextRowValue(row, pos);
}

void SoundingReader::readLaunchDateLine(const std::string& line)
{
    const std::string where = "line " + std::to_string(lineNumber_);
    std::vector<std::string> w = words(dropWords(line, 4), 4);
    // Year, month and day are written "2006, 05, 24,": one comma may end
    // each.
    for (int i = 0; i < 3; ++i) {
        std::string text = w[i];
        if (!text.empty() && text.back() == ',')
            text.pop_back();
        setDateField(DateField(YEAR + i), text, where);
    }
    // hh:mm:ss; a clock of the hour alone (or of hour and minute) leaves
    // the rest unset.
    const std::string& clock = w[3];
    if (clock.empty())
        return;
    const std::vector<std::string> parts = splitFields(clock, ':');
    bool shaped = parts.size() <= 3;
    for (const std::string& part : parts)
        shaped = shaped && !part.empty();
    if (!shaped) {
        setDateProblem(HOUR, "time \"" + clock + "\" (" + where + ") is not hh:mm:ss");
        return;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        setDateField(DateField(HOUR + i), parts[i], where);
}

void SoundingReader::setLaunchObservations(double pres, double tdry, double rh, double wdir,
                                           double wspd, double lon, double lat, double alt,
                                           double gpsAlt)
{
    launchPres_ = pres;
    launchTdry_ = tdry;
    launchRh_ = rh;
    launchWdir_ = wdir;
    launchWspd_ = wspd;
    launchLon_ = lon;
    launchLat_ = lat;
    launchAlt_ = alt;
    launchGpsAlt_ = gpsAlt;
}

void SoundingReader::reject(const std::string& reason)
{
    if (!refused_)
        errorText_ += reason;
    setInvalid();
}

namespace {

struct DateFieldRange {
    const char* name;
    int low, high;
};

// The range of each launch date and time field, in DateField order.
const DateFieldRange DATE_FIELDS[6] = {
    {"year", 1900, 2100}, {"month", 1, 12}, {"day", 1, 31},
    {"hour", 0, 23},      {"minute", 0, 59}, {"second", 0, 59},
};

// "the Month line": the header line of a field's own key.
std::string keyLine(const char* name)
{
    std::string line = std::string("the ") + name + " line";
    line[4] = (char)(line[4] - 'a' + 'A');
    return line;
}

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

}  // namespace

int daysInMonth(int year, int month)
{
    // Gregorian calendar: a year divisible by 4 is a leap year unless it
    // is divisible by 100 and not by 400.
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

void SoundingReader::setDateField(DateField field, const std::string& text,
                                  const std::string& where)
{
    int* const values[6] = {&year_, &month_, &day_, &hour_, &minute_, &second_};
    const DateFieldRange& f = DATE_FIELDS[field];
    const std::string word = trim(text);
    *values[field] = kMissingInteger;
    dateProblem_[field].clear();
    const std::string line = where.empty() ? keyLine(f.name) : where;
    if (word.empty())
        return;
    if (!isIntegerNumber(word.data(), word.data() + word.size())) {
        // Shown in quotes, unless it has quotes of its own.
        const std::string shown =
            word.find('"') == std::string::npos ? "\"" + word + "\"" : word;
        setDateProblem(field, std::string(f.name) + " " + shown + " (" + line +
                                  ") is not a whole number");
        return;
    }
    const int value = integerValue(word);
    if (value == kMissingInteger && word != kMissingText) {
        // Too large for any date: out of range, as written.
        setDateProblem(field, std::string(f.name) + " is " + word + " (" + line + "), outside " +
                                  std::to_string(f.low) + " to " + std::to_string(f.high));
        return;
    }
    *values[field] = value;
}

void SoundingReader::setDateProblem(DateField field, const std::string& what)
{
    dateProblem_[field] = what;
}

std::string SoundingReader::launchDateProblem(const std::string& where,
                                              bool clockMayBeMissing) const
{
    const int values[6] = {year_, month_, day_, hour_, minute_, second_};
    for (int i = 0; i < 6; ++i) {
        if (!dateProblem_[i].empty())
            return dateProblem_[i];
        const DateFieldRange& f = DATE_FIELDS[i];
        const int value = values[i];
        if (clockMayBeMissing && i >= MINUTE && value == kMissingInteger)
            continue;
        const std::string line = where.empty() ? keyLine(f.name) : where;
        if (value == kMissingInteger)
            return std::string(f.name) + " is missing (" + line + ")";
        if (value < f.low || value > f.high)
            return std::string(f.name) + " is " + std::to_string(value) + " (" + line +
                   "), outside " + std::to_string(f.low) + " to " + std::to_string(f.high);
        // The day exists in its month and year (both are in range here).
        if (i == DAY && value > daysInMonth(year_, month_))
            return "day is " + std::to_string(value) + " (" + line + "), but " +
                   MONTH_NAMES[month_ - 1] + " " + std::to_string(year_) + " has " +
                   std::to_string(daysInMonth(year_, month_)) + " days";
    }
    return std::string();
}

bool SoundingReader::checkLaunchDate(const std::string& where, bool clockMayBeMissing)
{
    const std::string problem = launchDateProblem(where, clockMayBeMissing);
    if (problem.empty())
        return true;
    reject("Launch " + problem + "; file refused.\n");
    return false;
}

void SoundingReader::screenLaunchObservations()
{
    struct Range {
        double* value;
        double low, high;
    };
    const Range ranges[] = {
        {&launchPres_, 1.0, 1200.0},     {&launchTdry_, -100.0, 60.0},
        {&launchRh_, 0.0, 110.0},        {&launchWspd_, 0.0, 150.0},
        {&launchWdir_, 0.0, 360.0},      {&launchLat_, -90.0, 90.0},
        {&launchLon_, -180.0, 360.0},    {&launchAlt_, -500.0, 50000.0},
        {&launchGpsAlt_, -500.0, 50000.0},
    };
    for (const Range& r : ranges)
        if (*r.value != kMissingValue && !(*r.value >= r.low && *r.value <= r.high))
            *r.value = kMissingValue;
}

double SoundingReader::headerValue(std::string_view text, const std::string& where,
                                   const std::string& as, const std::string& then)
{
    const std::string word = trim(std::string(text));
    const double value = wordValue(word);
    // -999 itself is a number (the files' own missing value).
    if (word.empty() || isDecimalNumber(word.data(), word.data() + word.size())) return value;
    // A file that repeats a bad header line is told so once per line text,
    // and the notes stop at a number no one reads through.
    const std::size_t kMostNotes = 50;
    const std::size_t kShownBytes = 40;
    const std::string shown =
        word.size() <= kShownBytes ? word : word.substr(0, kShownBytes) + "...";
    const std::string line = where + " holds \"" + shown + "\"" + as + ", not a number; " + then;
    if (std::find(notes_.begin(), notes_.end(), line) != notes_.end()) return value;
    if (notes_.size() < kMostNotes)
        notes_.push_back(line);
    else if (notes_.size() == kMostNotes)
        notes_.push_back("more header values are not numbers; they are taken as the others are");
    return value;
}

double SoundingReader::decimalValue(const std::string& text)
{
    const std::string word = trim(text);
    if (word.empty())
        return 0.0;
    return wordValue(word);
}

int SoundingReader::integerValue(const std::string& text)
{
    const std::string word = trim(text);
    if (word.empty())
        return 0;
    const char* first = word.data();
    const char* last = first + word.size();
    if (!isIntegerNumber(first, last))
        return kMissingInteger;
    const char* end = nullptr;
    bool overflowed = false;
    const long v = NumberText::toLong(first, last, end, overflowed);
    if (overflowed || v < INT_MIN || v > INT_MAX)
        return kMissingInteger;
    return (int)v;
}

double SoundingReader::missingIf(double value, double code)
{
    return value == code ? kMissingValue : value;
}

void SoundingReader::appendRecord(double time, double pres, double tdry,
                                  double rh, double rh1, double rh2,
                                  double wdir, double wspd, double dz,
                                  double lon, double lat, double alt,
                                  double gpsAlt, double sats, double flag)
{
    if (!roomForRecord())
        return;
    time_.push_back(time);
    pres_.push_back(pres);
    tdry_.push_back(tdry);
    rh_.push_back(rh);
    rh1_.push_back(rh1);
    rh2_.push_back(rh2);
    wdir_.push_back(wdir);
    wspd_.push_back(wspd);
    dz_.push_back(dz);
    lon_.push_back(lon);
    lat_.push_back(lat);
    alt_.push_back(alt);
    gpsAlt_.push_back(gpsAlt);
    sats_.push_back(sats);
    flag_.push_back(flag);
    ++recordCount_;
}

namespace {

// Integer value of the characters [pos, pos + len) of text: leading digits
// only, 0 when there are none.
int digitsAt(const std::string& text, std::string::size_type pos,
             std::string::size_type len)
{
    if (pos >= text.size())
        return 0;
    std::string part = text.substr(pos, len);
    int v = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

double launchLineTime(const std::string& date, const std::string& time)
{
    // The minute (date and hour-minute) changes once in sixty or more
    // records: its calendar conversion is kept for the next record. The
    // seconds are added after it, as the conversion itself would (it
    // counts a second field of 75 as 1 min 15 s).
    thread_local std::string lastMinute;
    thread_local double lastMinuteStart = 0.0;
    std::string minute = date.substr(0, 6);
    minute += '|';
    minute.append(time, 0, std::min<std::string::size_type>(time.size(), 4));
    if (minute != lastMinute) {
        int year = digitsAt(date, 0, 2);
        year += year < 90 ? 2000 : 1900;
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = digitsAt(date, 2, 2) - 1;
        t.tm_mday = digitsAt(date, 4, 2);
        t.tm_hour = digitsAt(time, 0, 2);
        t.tm_min = digitsAt(time, 2, 2);
        t.tm_sec = 0;
        t.tm_isdst = 0;
        // Calendar time taken as UTC (independent of the process time zone).
        lastMinuteStart = (double)timegm(&t);
        lastMinute = std::move(minute);
    }
    double seconds = lastMinuteStart + digitsAt(time, 4, 2);
    // Characters 6-7 of the time: the point and the first decimal.
    if (time.size() > 6) {
        std::string frac = time.substr(6, 2);
        double f = SoundingReader::decimalValue(frac);
        if (f != kMissingValue)
            seconds += f;
    }
    return seconds;
}
