#include "input/CsvReader.h"

#include <algorithm>
#include <cctype>

#include "data/TextHelpers.h"

namespace {

// Every character below the blank (bytes from 0x80 up included) removed,
// and with keepQuotes false every double quote too.
std::string cleanValue(const std::string& text, bool keepQuotes = false)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if ((keepQuotes || c != '"') && (signed char)c >= ' ')
            out += c;
    return out;
}

// A value between double quotes without them, each doubled quote inside
// turned into one; any other value unchanged.
std::string unquote(const std::string& text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::string::size_type i = 1; i + 1 < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"' && i + 2 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

std::string lowerCopy(const std::string& text)
{
    std::string out = text;
    toLowerInPlace(out);
    return out;
}

} // namespace

CsvReader::CsvReader(std::istream& input, const std::string& firstLine)
    : SoundingReader(input)
{
    readAll(firstLine);
}

CsvReader::~CsvReader() = default;

void CsvReader::readAll(const std::string& firstLine)
{
    setValid();
    std::string line = firstLine;
    do {
        // The line without its leading and trailing blanks, as a view (data
        // lines are most of a file: they are read without a copy).
        const std::size_t b = line.find_first_not_of(' ');
        const std::string_view t =
            b == std::string::npos
                ? std::string_view()
                : std::string_view(line).substr(b, line.find_last_not_of(' ') - b + 1);
        // "data," in any case (a letter's case is its bit 0x20 in ASCII;
        // the line holds nothing else).
        if (t.size() >= 5 && (t[0] | 0x20) == 'd' && (t[1] | 0x20) == 'a' &&
            (t[2] | 0x20) == 't' && (t[3] | 0x20) == 'a' && t[4] == ',')
            parseDataLine(t);
        else
            parseHeaderLine(std::string(t));
    } while (readLine(line));

    if (refused_)
        return;

    // Data lines read while no Fields line named the time are no records.
    recordCount_ = (int)time_.size();
    if (rejectedDataLine_)
        reject(rejectedReason_);
    // The first date or time field, in order, that is absent or cannot be
    // read decides the reason.
    const std::pair<const char*, int> dateKeys[] = {{"Year", year_},     {"Month", month_},
                                                    {"Day", day_},       {"Hour", hour_},
                                                    {"Minute", minute_}, {"Second", second_}};
    bool dateComplete = true;
    for (int i = 0; i < 6 && dateComplete; ++i) {
        if (!dateProblem_[i].empty())
            break;
        if (dateKeys[i].second == kMissingInteger) {
            reject(std::string("No ") + dateKeys[i].first + " line in file.\n");
            dateComplete = false;
        }
    }
    if (dateComplete)
        checkLaunchDate("", false);
    if (recordCount_ == 0 && dataLines_ > 0)
        reject("Line " + std::to_string(firstDataLine_) +
               ": data lines, but no Fields line before them names a Time column; file "
               "refused.\n");
    else if (recordCount_ == 0 && !rejectedDataLine_)
        // (A data line refused above is sounding data: its reason stands
        // alone.)
        reject("No sounding data found in file.\n");
    screenLaunchObservations();

    for (std::vector<double>* c : {&time_, &pres_, &tdry_, &rh_, &rh1_, &rh2_, &wdir_, &wspd_,
                                   &dz_, &lon_, &lat_, &alt_, &gpsAlt_, &sats_, &flag_})
        padColumns(*c);
}

std::vector<std::string> CsvReader::splitCommas(const std::string& line)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type comma = line.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(trim(line.substr(start)));
            break;
        }
        pieces.push_back(trim(line.substr(start, comma - start)));
        start = comma + 1;
    }
    return pieces;
}

void CsvReader::splitCommas(std::string_view line, std::vector<std::string_view>& pieces)
{
    // One walk over the line: each piece between commas without its
    // leading and trailing blanks (an empty view for a blank piece).
    pieces.clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (true) {
        const char* comma = p;
        while (comma != end && *comma != ',') ++comma;
        const char* first = p;
        while (first != comma && *first == ' ') ++first;
        const char* last = comma;
        while (last != first && last[-1] == ' ') --last;
        pieces.push_back(first == last ? std::string_view()
                                       : std::string_view(first, static_cast<std::size_t>(last - first)));
        if (comma == end) break;
        p = comma + 1;
    }
}

void CsvReader::padColumns(std::vector<double>& column)
{
    if (column.size() < (std::size_t)recordCount_)
        column.resize(recordCount_, kMissingValue);
}

bool CsvReader::isNumericKey(const std::string& key)
{
    return fieldsOfKey(key) == 3 || key == "ptuwindtimediff" || key == "year" ||
           key == "month" || key == "day" || key == "hour" || key == "minute" ||
           key == "second";
}

int CsvReader::fieldsOfKey(const std::string& key)
{
    static const char* const LAUNCH_KEYS[] = {"latitude", "longitude", "pressure",
                                              "temperature", "rh", "speed",
                                              "direction", "altitude", "gpsaltitude"};
    static const char* const VALUE_KEYS[] = {
        "year", "month", "day", "hour", "minute", "second", "ascending", "comments",
        "datatype", "equipmenttype", "platformtype", "projectid", "ptuwindtimediff",
        "radiationcorr", "trackingtype", "sondeid", "sondemodel", "missionid", "sondetype",
        "operator", "soundingdescription", "launchobssource", "launchobstime"};
    for (const char* k : LAUNCH_KEYS)
        if (key == k)
            return 3;
    for (const char* k : VALUE_KEYS)
        if (key == k)
            return 2;
    return 0;
}

std::vector<double>* CsvReader::columnNamed(const std::string& name)
{
    if (name == "time") return &time_;
    if (name == "pressure") return &pres_;
    if (name == "temperature") return &tdry_;
    if (name == "rh") return &rh_;
    if (name == "rh1") return &rh1_;
    if (name == "rh2") return &rh2_;
    if (name == "speed") return &wspd_;
    if (name == "direction") return &wdir_;
    if (name == "latitude") return &lat_;
    if (name == "longitude") return &lon_;
    if (name == "altitude") return &alt_;
    if (name == "ascent") return &dz_;
    if (name == "sats") return &sats_;
    // "GPS Altitude" is the name the CSV writer gives the column.
    if (name == "gpsalt" || name == "gps altitude") return &gpsAlt_;
    return nullptr;
}

void CsvReader::parseHeaderLine(const std::string& line)
{
    std::vector<std::string> pieces = splitCommas(line);
    if (pieces.size() < 2)
        return;
    std::string key = cleanValue(pieces[0]);
    toLowerInPlace(key);
    if (key == "fields") { parseFieldList(line); return; }
    const int allowed = fieldsOfKey(key);
    if (allowed == 0)
        return;

    // A text value that opens with a double quote runs to the last double
    // quote of the line, so a quoted text keeps its commas. Numbers are the
    // second piece, quotes removed.
    std::string rawValue = pieces[1];
    int fields = (int)pieces.size();
    std::string::size_type firstComma = line.find(',');
    std::string afterKey = trimLeft(line.substr(firstComma + 1));
    if (!isNumericKey(key) && !afterKey.empty() && afterKey[0] == '"') {
        std::string::size_type close = afterKey.rfind('"');
        if (close > 0) {
            rawValue = afterKey.substr(0, close + 1);
            const std::string rest = afterKey.substr(close + 1);
            fields = 2 + (int)std::count(rest.begin(), rest.end(), ',');
        }
    }
    const bool quoted = rawValue.size() >= 2 && rawValue.front() == '"' && rawValue.back() == '"';
    std::string value = quoted ? cleanValue(unquote(rawValue), true) : cleanValue(rawValue);

    // A known key has its value and, for a launch observation, a units
    // field; more fields than that are a value cut at a comma ("1,017.0"
    // would be read as 1).
    if (fields > allowed) {
        refuse("Line " + std::to_string(lineNumber_) + ": " + pieces[0] + " line with " +
               std::to_string(fields) + " fields, but a " + pieces[0] + " line has " +
               (allowed == 2 ? "2 (key, value)" : "at most 3 (key, value, units)") +
               "; a comma inside the value? File refused.\n");
        return;
    }

    // The date and time keys read the value as split, quotes included: a
    // quoted or otherwise not whole number is named in the refusal.
    static const std::pair<const char*, DateField> DATE_KEYS[] = {
        {"year", YEAR}, {"month", MONTH},   {"day", DAY},
        {"hour", HOUR}, {"minute", MINUTE}, {"second", SECOND}};
    for (const auto& d : DATE_KEYS)
        if (key == d.first) {
            setDateField(d.second, pieces[1], "");
            return;
        }

    // Launch observations; an empty value is a missing one (the CSV writer
    // writes a launch value it does not have as an empty field).
    double* launchValue = nullptr;
    const char* what = nullptr;   // the launch value's name in a note
    if (key == "latitude") launchValue = &launchLat_, what = "latitude";
    else if (key == "longitude") launchValue = &launchLon_, what = "longitude";
    else if (key == "pressure") launchValue = &launchPres_, what = "pressure";
    else if (key == "temperature") launchValue = &launchTdry_, what = "temperature";
    else if (key == "rh") launchValue = &launchRh_, what = "humidity";
    else if (key == "speed") launchValue = &launchWspd_, what = "wind speed";
    else if (key == "direction") launchValue = &launchWdir_, what = "wind direction";
    else if (key == "altitude") launchValue = &launchAlt_, what = "altitude";
    else if (key == "gpsaltitude") launchValue = &launchGpsAlt_, what = "GPS altitude";
    if (launchValue) {
        // Not a number: missing, as an empty value, and noted.
        *launchValue = headerValue(value, "the " + pieces[0] + " line", "",
                                   std::string("the launch ") + what + " is taken as missing");
        return;
    }

    if (key == "ascending") { ascending_ = lowerCopy(value) != "false"; return; }
    if (key == "comments") { comments_ = value; return; }
    if (key == "datatype") { dataType_ = value; return; }
    if (key == "equipmenttype") { equipmentType_ = value; return; }
    if (key == "platformtype") { platformType_ = value; return; }
    if (key == "projectid") { projectId_ = value; return; }
    if (key == "ptuwindtimediff") {
        double v = headerValue(value, "the " + pieces[0] + " line", "",
                               "the PTU and wind time difference is taken as 0 s");
        // A time difference that is not a number counts as none.
        ptuWindTimeDiff_ = v == kMissingValue ? 0.0 : v;
        return;
    }
    if (key == "radiationcorr") { radiationCorrection_ = value; return; }
    if (key == "trackingtype") { trackingType_ = value; return; }
    if (key == "sondeid") { sondeId_ = value; return; }
    if (key == "sondemodel") { sondeModel_ = value; return; }
    if (key == "missionid") { missionId_ = value; return; }
    if (key == "sondetype") { sondeType_ = value; return; }
    if (key == "operator") { operator_ = value; return; }
    if (key == "soundingdescription") { description_ = value; return; }
    if (key == "launchobssource") { launchObsSource_ = value; return; }
    if (key == "launchobstime") { launchObsTime_ = value; return; }
}

void CsvReader::parseFieldList(const std::string& line)
{
    std::vector<std::string> pieces = splitCommas(line);
    // A later Fields line (a file put together from two exports) names the
    // columns of the data lines that follow it.
    fieldCount_ = (int)pieces.size() - 1;
    columnOrder_.clear();
    for (std::size_t i = 1; i < pieces.size(); ++i)
        columnOrder_.push_back(columnNamed(lowerCopy(trim(pieces[i]))));
    timeNamed_ = std::find(columnOrder_.begin(), columnOrder_.end(), &time_) != columnOrder_.end();
    // The fields whose values are read: the first that names each column
    // (a column named twice takes the first of its values only).
    fieldRead_.assign(columnOrder_.size() + 1, 0);
    readFields_.clear();
    for (std::size_t i = 0; i < columnOrder_.size(); ++i) {
        std::vector<double>* column = columnOrder_[i];
        if (!column)
            continue;
        bool first = true;
        for (const auto& f : readFields_)   // at most one per column
            first = first && f.second != column;
        if (!first)
            continue;
        readFields_.emplace_back(i + 1, column);
        fieldRead_[i + 1] = 1;
    }
    // The names of all Fields lines together stay bounded.
    fieldNamesRead_ += columnOrder_.size();
    const std::size_t maxNames = limits().maxTextLength;
    if (fieldNamesRead_ > maxNames)
        refuse("More than " + std::to_string(maxNames) + " field names in file; file refused.\n");
}

void CsvReader::parseDataLine(std::string_view line)
{
    // One walk over the line: each value between commas read as
    // fieldValue reads it, for the columns the Fields line names (the
    // values of the others are not read); the number of pieces counted on
    // the way. Nothing is stored before the count is known to be right.
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p != end && *p != ',') ++p;   // the "Data" key
    std::vector<double>& values = dataValues_;
    values.resize((std::size_t)fieldCount_ + 1);
    std::size_t commas = 0;
    while (p != end) {
        ++p;   // past the comma
        ++commas;
        if (commas <= (std::size_t)fieldCount_ && fieldRead_[commas])
            values[commas] = fieldValue(p, end, ',');
        else
            while (p != end && *p != ',') ++p;
    }
    if (commas != (std::size_t)fieldCount_) {
        if (!rejectedDataLine_)
            rejectedReason_ =
                "Line " + std::to_string(lineNumber_) + ": data line with " +
                std::to_string(commas) + " values, " +
                (columnOrder_.empty() ? std::string("before any Fields line")
                                      : "the Fields line names " + std::to_string(fieldCount_)) +
                "; file refused.\n";
        rejectedDataLine_ = true;
        setInvalid();
        return;
    }
    if (dataLines_++ == 0)
        firstDataLine_ = lineNumber_;
    // A data line is a record when its Fields line names the time.
    if (!timeNamed_)
        return;
    // Counts the records while reading; readAll sets the record count from
    // the time column afterwards.
    if (!roomForRecord())
        return;
    const std::size_t record = (std::size_t)recordCount_;
    ++recordCount_;
    // A column this line's Fields line does not name, but an earlier one
    // did, is missing here: every column that has values has them record
    // by record.
    for (const auto& [field, column] : readFields_) {
        if (column->size() < record)
            column->resize(record, kMissingValue);
        column->push_back(values[field]);
    }
}
