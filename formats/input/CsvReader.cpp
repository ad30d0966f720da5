#include "input/CsvReader.h"

#include <algorithm>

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
        std::string t = trim(line);
        if (t.size() >= 5 && lowerCopy(t.substr(0, 5)) == "data,")
            parseDataLine(t);
        else
            parseHeaderLine(t);
    } while (readLine(line));

    recordCount_ = (int)time_.size();
    if (refused_)
        return;

    if (rejectedDataLine_)
        reject(rejectedReason_);
    const std::pair<const char*, int> dateKeys[] = {{"Year", year_},     {"Month", month_},
                                                    {"Day", day_},       {"Hour", hour_},
                                                    {"Minute", minute_}, {"Second", second_}};
    bool dateComplete = true;
    for (const auto& k : dateKeys)
        if (k.second == -999) {
            reject(std::string("No ") + k.first + " line in file.\n");
            dateComplete = false;
            break;
        }
    if (dateComplete)
        checkLaunchDate("", false);
    if (recordCount_ == 0)
        reject("No sounding data found in file.\n");
    screenLaunchObservations();

    std::vector<double>* columns[] = {&time_, &pres_, &tdry_, &rh_, &rh1_,
                                      &rh2_, &wdir_, &wspd_, &dz_, &lon_,
                                      &lat_, &alt_, &gpsAlt_, &sats_, &flag_};
    bool covered = true;
    for (std::vector<double>* c : columns) {
        padColumns(*c);
        // A column that got values for only some of the records (named only
        // by a later "Fields" line) cannot be lined up with the times.
        if ((int)c->size() != recordCount_)
            covered = false;
    }
    if (!covered && recordCount_ > 0)
        reject("The columns of a later Fields line do not cover every record; file refused.\n");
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

void CsvReader::padColumns(std::vector<double>& column)
{
    if (column.empty())
        column.assign(recordCount_, MISSING);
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
    std::string rawValue = pieces[1];

    // A value that opens with a double quote runs to the last double quote
    // of the line, so a quoted text keeps its commas.
    std::string::size_type firstComma = line.find(',');
    std::string afterKey = trimLeft(line.substr(firstComma + 1));
    if (!afterKey.empty() && afterKey[0] == '"') {
        std::string::size_type close = afterKey.rfind('"');
        if (close > 0)
            rawValue = afterKey.substr(0, close + 1);
    }
    const bool quoted = rawValue.size() >= 2 && rawValue.front() == '"' && rawValue.back() == '"';
    std::string value = quoted ? cleanValue(unquote(rawValue), true) : cleanValue(rawValue);

    if (key == "fields") { parseFieldList(line); return; }

    // The date and time keys read the value as split, quotes included.
    if (key == "year") { year_ = integerValue(pieces[1]); return; }
    if (key == "month") { month_ = integerValue(pieces[1]); return; }
    if (key == "day") { day_ = integerValue(pieces[1]); return; }
    if (key == "hour") { hour_ = integerValue(pieces[1]); return; }
    if (key == "minute") { minute_ = integerValue(pieces[1]); return; }
    if (key == "second") { second_ = integerValue(pieces[1]); return; }

    // Launch observations; an empty value is a missing one (the CSV writer
    // writes a launch value it does not have as an empty field).
    double* launchValue = nullptr;
    if (key == "latitude") launchValue = &launchLat_;
    else if (key == "longitude") launchValue = &launchLon_;
    else if (key == "pressure") launchValue = &launchPres_;
    else if (key == "temperature") launchValue = &launchTdry_;
    else if (key == "rh") launchValue = &launchRh_;
    else if (key == "speed") launchValue = &launchWspd_;
    else if (key == "direction") launchValue = &launchWdir_;
    else if (key == "altitude") launchValue = &launchAlt_;
    else if (key == "gpsaltitude") launchValue = &launchGpsAlt_;
    if (launchValue) {
        // Not a number: missing, as an empty value.
        *launchValue = wordValue(value);
        return;
    }

    if (key == "ascending") { ascending_ = lowerCopy(value) != "false"; return; }
    if (key == "comments") { comments_ = value; return; }
    if (key == "datatype") { dataType_ = value; return; }
    if (key == "equipmenttype") { equipmentType_ = value; return; }
    if (key == "platformtype") { platformType_ = value; return; }
    if (key == "projectid") { projectId_ = value; return; }
    if (key == "ptuwindtimediff") {
        double v = decimalValue(value);
        // A time difference that is not a number counts as none.
        ptuWindTimeDiff_ = v == MISSING ? 0.0 : v;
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
    fieldCount_ = (int)pieces.size() - 1;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        columnOrder_.push_back(columnNamed(lowerCopy(trim(pieces[i]))));
    // Every "Fields" line adds to the column order: keep it bounded.
    const std::size_t maxNames = limits().maxTextLength;
    if (columnOrder_.size() > maxNames)
        refuse("More than " + std::to_string(maxNames) + " field names in file; file refused.\n");
}

void CsvReader::parseDataLine(const std::string& line)
{
    std::vector<std::string> pieces = splitCommas(line);
    if ((int)pieces.size() != fieldCount_ + 1) {
        if (!rejectedDataLine_)
            rejectedReason_ =
                "Line " + std::to_string(lineNumber_) + ": data line with " +
                std::to_string(pieces.size() - 1) + " values, " +
                (columnOrder_.empty() ? std::string("before any Fields line")
                                      : "the Fields line names " + std::to_string(fieldCount_)) +
                "; file refused.\n";
        rejectedDataLine_ = true;
        setInvalid();
        return;
    }
    // Counts the data lines while reading (at most one value per column
    // each); readAll sets the record count from the time column afterwards.
    if (!roomForRecord())
        return;
    ++recordCount_;
    // A column named twice takes the first of its values only, so every
    // column grows by at most one value per line.
    std::vector<std::vector<double>*> filled;
    for (int i = 1; i <= fieldCount_; ++i) {
        std::vector<double>* column = columnOrder_[i - 1];
        if (!column)
            continue;
        if (std::find(filled.begin(), filled.end(), column) != filled.end())
            continue;
        filled.push_back(column);
        const std::string& piece = pieces[i];
        column->push_back(wordValue(piece));
    }
}
