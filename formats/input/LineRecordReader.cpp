#include "LineRecordReader.h"

#include "TextHelpers.h"

namespace {

const std::string::size_type MIN_KIND_LENGTH = 36;
const std::string::size_type LABEL_LENGTH = 27;

std::string part(const std::string& text, std::string::size_type pos,
                 std::string::size_type len)
{
    return pos < text.size() ? text.substr(pos, len) : std::string();
}

std::string::size_type leadingDigits(std::string_view word)
{
    std::string::size_type n = 0;
    while (n < word.size() && word[n] >= '0' && word[n] <= '9')
        ++n;
    return n;
}

} // namespace

LineRecordReader::LineRecordReader(std::istream& input, int key1Column,
                                   int key2Column, int labelColumn)
    : SoundingReader(input), key1Column_(key1Column), key2Column_(key2Column),
      labelColumn_(labelColumn)
{
}

LineRecordReader::~LineRecordReader() = default;

LineKind LineRecordReader::classifyWith(const KeyTable& table,
                                        const std::string& line) const
{
    if (line.size() < MIN_KIND_LENGTH)
        return LineKind::None;
    char k1 = line[key1Column_];
    char k2 = line[key2Column_];
    std::string label;
    if (k1 == 'T' && k2 == 'C')
        label = part(line, labelColumn_, LABEL_LENGTH);
    LineKey key(k1, k2, label);
    for (const auto& entry : table)
        if (entry.first.matches(key))
            return entry.second;
    return LineKind::None;
}

bool LineRecordReader::readRecords(std::string line)
{
    do {
        LineKind kind = classifyLine(line);
        switch (kind) {
        case LineKind::Data:
            if (!launchSeen_) {
                errorText_ += "Sounding data (S) line occurs before launch (LAU) line in file.\n";
                setInvalid();
                return false;
            }
            parseDataLine(line, missingValue_);
            break;
        case LineKind::Launch:
            parseLaunchLine(line);
            launchSeen_ = true;
            break;
        case LineKind::LaunchObs:
            parseLaunchObsLine(line, missingValue_);
            break;
        case LineKind::None:
            break;
        default:
            parseOtherLine(kind, line);
            break;
        }
        // Texts that grow with every line of their kind stay bounded.
        checkTextLength(collectedDescription_);
        checkTextLength(comments_);
    } while (readLine(line));
    return true;
}

void LineRecordReader::parseLaunchLine(const std::string& line)
{
    std::vector<std::string> w = words(line, 5);
    sondeId_ = w[2];
    const std::string& date = w[3];
    const std::string& time = w[4];
    year_ = integerValue(part(date, 0, 2)) + 1900;
    if (year_ < 1990)
        year_ += 100;
    month_ = integerValue(part(date, 2, 2));
    day_ = integerValue(part(date, 4, 2));
    hour_ = integerValue(part(time, 0, 2));
    minute_ = integerValue(part(time, 2, 2));
    second_ = integerValue(part(time, 4, 4));
    launchTime_ = launchLineTime(date, time);
}

void LineRecordReader::finalSteps()
{
    description_ = sondeId_ + " " + trim(collectedDescription_);

    if (launchSeen_)
        for (double& t : time_)
            if (t != MISSING)
                t -= launchTime_;
    screenLaunchObservations();

    for (double& p : pres_)
        if (p != MISSING)
            p += pressureOffset_ + 0.4;

    if (!launchSeen_) {
        errorText_ += "No launch line (LAU) found in file.\n";
        setInvalid();
    }
    if (second_ > 59 || minute_ > 59 || hour_ > 23 || day_ > 31 || month_ > 12) {
        errorText_ += "Launch date or time is invalid.\n";
        setInvalid();
    }
}

void LineRecordReader::finishConstruction()
{
    trackingType_ = "08";
    radiationCorrection_ = "0";
    equipmentType_ = "8";
    sondeType_ = "96";
    if (recordCount_ < 1) {
        errorText_ += "No sounding data found in file.\n";
        setInvalid();
    }
}

void LineRecordReader::readDataWords(const std::string& line, double missing,
                                     bool withGps)
{
    // Column 11 marks the record (only its first character decides).
    double flag = (line.size() > 11 && line[11] == '1') ? 1.0 : missing;
    std::string_view w[20];
    wordViews(line, w, 20);
    auto value = [&](int word, double code) {
        const std::string_view text = w[word - 1];
        double v = wordValue(text.data(), text.data() + text.size());
        return (v == code || v == MISSING) ? missing : v;
    };
    // A date or time word without its six digits gives no time.
    double time = (leadingDigits(w[3]) >= 6 && leadingDigits(w[4]) >= 6)
                      ? launchLineTime(std::string(w[3]), std::string(w[4]))
                      : missing;
    double pres = value(6, 9999);
    double tdry = value(7, 99);
    double rh = value(8, 999);
    double wdir = value(9, 999);
    double wspd = value(10, 999);
    double dz = value(11, 999);
    double lon = value(12, 999);
    double lat = value(13, 99);
    double alt = value(14, 99999);
    double sats = value(15, 99);
    double rh1 = value(16, 999);
    double rh2 = value(17, 999);
    double gps = withGps ? value(20, 99999) : missing;
    appendRecord(time, pres, tdry, rh, rh1, rh2, wdir, wspd, dz, lon, lat, alt,
                 gps, sats, flag);
}

std::vector<std::string> LineRecordReader::readLaunchObsWords(const std::string& line,
                                                              double missing)
{
    std::vector<std::string> w = words(line, 20);
    auto value = [&](int word, double code) {
        double v = wordValue(w[word - 1]);
        return (v == code || v == MISSING) ? missing : v;
    };
    launchPres_ = value(6, 9999);
    launchTdry_ = value(7, 99);
    launchRh_ = value(8, 999);
    launchWdir_ = value(9, 999);
    launchWspd_ = value(10, 999);
    launchLon_ = value(12, 999);
    launchLat_ = value(13, 99);
    return w;
}

void LineRecordReader::readProjectPieces(const std::string& line)
{
    std::string rest = trim(dropWords(line, 5));
    std::vector<std::string> pieces = splitTokens(rest, ",");
    if (!pieces.empty())
        projectId_ = pieces[0];
    if (pieces.size() >= 2)
        missionId_ = pieces[1];
    collectedDescription_ += rest + " ";
}

void LineRecordReader::readObsSource(const std::string& line)
{
    std::string rest = trim(dropWords(line, 6));
    std::string::size_type comma = rest.find(',');
    if (comma == std::string::npos) {
        launchObsSource_ = rest;
        launchObsTime_.clear();
    } else {
        launchObsSource_ = rest.substr(0, comma);
        launchObsTime_ = trimLeft(rest.substr(comma + 1));
    }
}

void LineRecordReader::readOperatorPieces(const std::string& line)
{
    std::vector<std::string> pieces = splitTokens(trim(dropWords(line, 4)), ",");
    if (!pieces.empty())
        operator_ = pieces[0];
    if (pieces.size() >= 2)
        appendComment(pieces[1]);
}

void LineRecordReader::readStandardComments(const std::string& line)
{
    appendComment(trim(dropWords(line, 4)));
}

void LineRecordReader::appendComment(const std::string& text)
{
    if (!comments_.empty())
        comments_ += ", ";
    comments_ += text;
}

void LineRecordReader::readPressureOffset(const std::string& line)
{
    std::vector<std::string> w = words(line, 7);
    double v = wordValue(w[6]);
    // A value that is not a number leaves the offset as it was.
    if (v != MISSING)
        pressureOffset_ = v;
}

void LineRecordReader::readPtuWindTime(const std::string& line)
{
    std::vector<std::string> w = words(line, 3);
    double v = wordValue(w[2]);
    if (v != MISSING)
        ptuWindTimeDiff_ = v;
}
