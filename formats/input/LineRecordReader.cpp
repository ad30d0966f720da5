/*
 * Reads line-record files one line at a time. readRecords classifies each line through the
 * reader's key table and sends data, launch and launch-observation lines to their own parsers.
 * Every other known kind goes to the virtual parseOtherLine, so a subclass overrides only the
 * kinds it reads differently. A launch line must come before any data line. finalSteps then shifts
 * times to the launch, adds the pressure offset and checks the launch date. Key tables are a
 * reader's own entries with the shared ones appended, and the lookup takes the first match.
 */
#include "input/LineRecordReader.h"

#include "data/TextHelpers.h"

namespace {

// classifyLine reads the key columns only after this length check, so a shorter line has no kind
// and is never indexed past its end for key columns below 36.
const std::string::size_type MIN_KIND_LENGTH = 36;
// With the Lofta label column 9, 9 + 27 = 36, the minimum length, so a label read there is never
// cut short.
const std::string::size_type LABEL_LENGTH = 27;

std::string part(const std::string& text, std::string::size_type pos,
                 std::string::size_type len)
{
    // A pos at or past the end gives an empty string rather than an exception from substr; a len
    // running past the end is cut by substr.
    return pos < text.size() ? text.substr(pos, len) : std::string();
}

std::string::size_type leadingDigits(std::string_view word)
{
    std::string::size_type n = 0;
    // Stops at the first non-digit, so "12a4" gives 2.
    while (n < word.size() && word[n] >= '0' && word[n] <= '9')
        ++n;
    return n;
}

// A date word: yymmdd, six digits and nothing else.
bool isDateWord(std::string_view word)
{
    return word.size() == 6 && leadingDigits(word) == 6;
}

// A time word: hhmmss, six digits, then nothing or a point and digits.
bool isTimeWord(std::string_view word)
{
    if (word.size() < 6 || leadingDigits(word) != 6)
        return false;
    // A fraction point with no digits passes as well: "123456." has 0 digits after the point, and
    // 7 - 7 = 0.
    return word.size() == 6 ||
           (word[6] == '.' && leadingDigits(word.substr(7)) == word.size() - 7);
}

int twoDigits(std::string_view word, std::string::size_type pos)
{
    // Both characters are taken to be digits, which isDateWord and isTimeWord have checked before
    // any call.
    return (word[pos] - '0') * 10 + (word[pos + 1] - '0');
}

// A date word and a time word that name a moment which exists: the month,
// day, hour, minute and second in range (11:15:61 or 30 February is no
// clock reading, whatever moment the calendar arithmetic would make of it).
bool isClockReading(std::string_view date, std::string_view time)
{
    if (!isDateWord(date) || !isTimeWord(time))
        return false;
    const int yy = twoDigits(date, 0);
    // Years pivot at 90: 89 becomes 2089 and 90 becomes 1990, the same pivot that parseLaunchLine
    // uses.
    const int year = yy + (yy < 90 ? 2000 : 1900);
    const int month = twoDigits(date, 2);
    const int day = twoDigits(date, 4);
    // daysInMonth gets the full year, so 240229 passes (2024 is a leap year) and 230229 fails;
    // seconds must be below 60, so a time of 235960 fails too.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           twoDigits(time, 0) < 24 && twoDigits(time, 2) < 60 && twoDigits(time, 4) < 60;
}

} // namespace

// The key table is kept by pointer, so it must outlive the reader.
LineRecordReader::LineRecordReader(std::istream& input, int key1Column,
                                   int key2Column, int labelColumn, const KeyTable& keys)
    : SoundingReader(input), key1Column_(key1Column), key2Column_(key2Column),
      labelColumn_(labelColumn), keys_(&keys)
{
}

LineRecordReader::~LineRecordReader() = default;

LineRecordReader::KeyTable LineRecordReader::withSharedKeys(const KeyTable& own)
{
    // A reader's own keys go first: they may tell a shared key otherwise.
    KeyTable table = own;
    // Entries with empty text match only lines whose keys are not T C, because classifyLine leaves
    // the label empty for those lines alone.
    table.insert(table.end(), {
        {LineKey('D', 'S', ""), LineKind::Data},
        {LineKey('D', 'A', ""), LineKind::LaunchObs},
        {LineKey('T', 'L', ""), LineKind::Launch},
        {LineKey('D', 'P', ""), LineKind::None},
        {LineKey('T', 'V', ""), LineKind::None},
        {LineKey('T', 'C', " COM Operator Name/Comments"), LineKind::OperatorComments},
        {LineKey('T', 'C', " COM Data Type/Data Channel"), LineKind::DataType},
        {LineKey('T', 'C', " COM Pre-launch Obs Data Sy"), LineKind::ObsSource},
        {LineKey('T', 'F', ""), LineKind::None},
    });
    return table;
}

LineRecordReader::KeyTable LineRecordReader::withColumn6Keys(const KeyTable& own)
{
    KeyTable table = own;
    table.insert(table.end(), {
        {LineKey('T', 'T', ""), LineKind::PtuWindTime},
        {LineKey('T', 'C', " COM Project Name/Flight ID"), LineKind::Project},
        {LineKey('T', 'C', " COM Operator Name:        "), LineKind::OperatorName},
        {LineKey('T', 'C', " COM Operator Comments:    "), LineKind::CommentsOnly},
        {LineKey('T', 'C', " COM Sonde Dynamic Errors  "), LineKind::PressureOffset},
    });
    // The resulting order is own, then these column-6 keys, then the shared keys, so the first two
    // can each stand for a shared entry.
    return withSharedKeys(table);
}

LineKind LineRecordReader::classifyLine(const std::string& line) const
{
    if (line.size() < MIN_KIND_LENGTH)
        return LineKind::None;
    char k1 = line[key1Column_];
    char k2 = line[key2Column_];
    std::string label;
    // Only comment lines (T C) carry a label. Every other key is looked up with an empty label, so
    // it matches the table's empty-text entries.
    if (k1 == 'T' && k2 == 'C')
        label = part(line, labelColumn_, LABEL_LENGTH);
    LineKey key(k1, k2, label);
    for (const auto& entry : *keys_)
        if (entry.first.matches(key))
            return entry.second;
    return LineKind::None;
}

bool LineRecordReader::readRecords(std::string line)
{
    // line already holds the first line handed in, so it is classified before readLine fetches the
    // next one.
    do {
        LineKind kind = classifyLine(line);
        switch (kind) {
        case LineKind::Data:
            if (!launchSeen_) {
                // Reading stops here: nothing after it was looked at.
                refuse("Sounding data (S) line occurs before launch (LAU) line in file.\n");
                return false;
            }
            parseDataLine(line, kMissingValue);
            break;
        case LineKind::Launch:
            parseLaunchLine(line);
            // A later LAU line is parsed again and overwrites the launch fields, so the last one
            // counts.
            launchSeen_ = true;
            break;
        case LineKind::LaunchObs:
            parseLaunchObsLine(line, kMissingValue);
            break;
        case LineKind::None:
            break;
        // Kinds a subclass reads in its own way reach its override of parseOtherLine; the base
        // version handles the rest.
        default:
            parseOtherLine(kind, line);
            break;
        }
        // Texts that grow with every line of their kind stay bounded.
        checkTextLength(collectedDescription_);
        checkTextLength(comments_);
    } while (readLine(line));
    // The loop ended because readLine found no more lines, not because of a refusal.
    return true;
}

void LineRecordReader::parseLaunchLine(const std::string& line)
{
    std::vector<std::string> w = words(line, 5);
    sondeId_ = w[2];
    const std::string& date = w[3];
    const std::string& time = w[4];
    // This location text is kept for launchDateProblem in finalSteps, which names it in the
    // invalid-date message.
    launchWhere_ = "the LAU line, line " + std::to_string(lineNumber_);
    // The date is yymmdd, the time hhmmss with an optional fraction.
    setDateField(MONTH, part(date, 2, 2), launchWhere_);
    setDateField(DAY, part(date, 4, 2), launchWhere_);
    setDateField(HOUR, part(time, 0, 2), launchWhere_);
    setDateField(MINUTE, part(time, 2, 2), launchWhere_);
    setDateField(SECOND, part(time, 4, 2), launchWhere_);
    // 89 + 1900 = 1989, which is below 1990 and so becomes 2089; 95 gives 1995.
    year_ = integerValue(part(date, 0, 2)) + 1900;
    if (year_ < 1990)
        year_ += 100;
    // The YEAR note is cleared before the format check, so a later LAU line with a proper yymmdd
    // date drops the note an earlier one set.
    dateProblem_[YEAR].clear();
    if (!isDateWord(date))
        setDateProblem(YEAR, "date \"" + date + "\" (" + launchWhere_ + ") is not yymmdd");
    if (!isTimeWord(time))
        setDateProblem(HOUR, "time \"" + time + "\" (" + launchWhere_ +
                                 ") is not hhmmss with an optional fraction");
    launchTime_ = launchLineTime(date, time);
}

void LineRecordReader::finalSteps()
{
    // A refused file gives its reason and nothing more.
    if (refused_)
        return;
    description_ = sondeId_ + " " + trim(collectedDescription_);

    // Times become relative to launchTime_ only when a LAU line was read; missing times stay
    // missing.
    if (launchSeen_)
        for (double& t : time_)
            if (t != kMissingValue)
                t -= launchTime_;
    screenLaunchObservations();

    // Every present pressure gets the offset plus 0.4: with an offset of -0.3, 850.0 becomes
    // 850.1.
    for (double& p : pres_)
        if (p != kMissingValue)
            p += pressureOffset_ + 0.4;

    // The rejection comes after the corrections, and a file without a LAU line never reaches the
    // date check.
    if (!launchSeen_) {
        reject("No launch line (LAU) found in file.\n");
        return;
    }
    const std::string problem = launchDateProblem(launchWhere_, false);
    if (!problem.empty())
        reject("Launch date or time is invalid: " + problem + ".\n");
}

void LineRecordReader::finishConstruction()
{
    trackingType_ = "08";
    radiationCorrection_ = "0";
    equipmentType_ = "8";
    sondeType_ = "96";
    // This runs after reading, so a refused file, which already carries its reason, gets no second
    // message.
    if (recordCount_ < 1 && !refused_)
        reject("No sounding data found in file.\n");
}

void LineRecordReader::valueWords(const std::string_view* w, int last, double missing,
                                  double (&v)[21])
{
    // The codes the sounding systems write for a missing value: pressure,
    // temperature, humidity, direction, speed, ascent rate, longitude,
    // latitude, altitude, satellites, rh1, rh2 (words 6 to 17); GPS altitude
    // (word 20).
    static const double CODE[18] = {0, 0, 0, 0, 0, 0, 9999, 99, 999, 999,
                                    999, 999, 999, 99, 99999, 99, 999, 999};
    // CODE is indexed by word number, so its first six entries are never read and last may be at
    // most 17. w is 0-based, so word 6 is w[5].
    for (int word = 6; word <= last; ++word)
        v[word] = codedValue(w[word - 1], CODE[word], missing);
    // Word 20 is always converted; callers test gpsAltitude_ to decide whether v[20] is used.
    v[20] = codedValue(w[19], 99999, missing);
}

double LineRecordReader::codedValue(std::string_view word, double code, double missing)
{
    const double v = wordValue(word.data(), word.data() + word.size());
    // A word equal to the code, such as pressure "9999" or "9999.0", becomes missing, as does a
    // non-number; "9999.5" is kept.
    return (v == code || v == kMissingValue) ? missing : v;
}

void LineRecordReader::parseDataLine(const std::string& line, double missing)
{
    // Column 11 marks the record (only its first character decides).
    double flag = (line.size() > 11 && line[11] == '1') ? 1.0 : missing;
    std::string_view w[20];
    wordViews(line, w, 20);
    // A date word that is not yymmdd, a time word that is not hhmmss with
    // an optional fraction, or a date and time that do not exist give no
    // time.
    double time = isClockReading(w[3], w[4])
                      ? launchLineTime(std::string(w[3]), std::string(w[4]))
                      : missing;
    double v[21];
    valueWords(w, 17, missing, v);
    double gps = gpsAltitude_ ? v[20] : missing;
    // The argument order differs from the word order: rh1 and rh2 (words 16 and 17) follow
    // humidity, and the satellite count (word 15) follows the GPS altitude.
    appendRecord(time, v[6], v[7], v[8], v[16], v[17], v[9], v[10], v[11], v[12], v[13],
                 v[14], gps, v[15], flag);
}

void LineRecordReader::parseLaunchObsLine(const std::string& line, double missing)
{
    std::string_view w[20];
    wordViews(line, w, 20);
    double v[21];
    // A launch-observation line is read only up to word 14, the altitude.
    valueWords(w, 14, missing, v);
    // A launch value that is there and is not a number is missing, and noted.
    static const std::pair<int, const char*> kNamed[] = {
        {6, "pressure"},   {7, "temperature"}, {8, "humidity"},  {9, "wind direction"},
        {10, "wind speed"}, {12, "longitude"},  {13, "latitude"}, {14, "altitude"},
        {20, "GPS altitude"}};
    const std::string where = "the " + std::string(w[0]) + " " + std::string(w[1]) +
                              " line (line " + std::to_string(lineNumber_) + ")";
    // GPS altitude is checked only when the file carries word 20, so a stray word 20 in an older
    // format is never reported.
    for (const auto& [word, name] : kNamed)
        if (word != 20 || gpsAltitude_)
            headerValue(w[word - 1], where, std::string(" as its ") + name,
                        std::string("the launch ") + name + " is taken as missing");
    // Lofta restores this word-14 altitude when the version it finds at the end is below 1.6.
    launchWord14_ = v[14];
    // With GPS altitude, both the launch altitude and the launch GPS altitude come from word 20;
    // word 11 is not passed.
    setLaunchObservations(v[6], v[7], v[8], v[9], v[10], v[12], v[13],
                          gpsAltitude_ ? v[20] : v[14], gpsAltitude_ ? v[20] : missing);
}

void LineRecordReader::parseOtherLine(LineKind kind, const std::string& line)
{
    switch (kind) {
    case LineKind::Project:
        readProjectPieces(line);
        break;
    case LineKind::OperatorComments:
        readOperatorPieces(line);
        break;
    case LineKind::StandardComments:
        readStandardComments(line);
        break;
    case LineKind::OperatorName:
        operator_ = trim(dropWords(line, 4));
        break;
    case LineKind::CommentsOnly:
        // Assignment, not append: an Operator Comments line discards comments gathered from
        // earlier standard or operator lines.
        comments_ = trim(dropWords(line, 4));
        break;
    case LineKind::DataType:
        dataType_ = trim(dropWords(line, 5));
        break;
    case LineKind::ObsSource:
        readObsSource(line);
        break;
    case LineKind::PressureOffset:
        readPressureOffset(line);
        break;
    case LineKind::PtuWindTime:
        readPtuWindTime(line);
        break;
    default:
        break;
    }
}

void LineRecordReader::readProjectPieces(const std::string& line)
{
    std::string rest = trim(dropWords(line, 5));
    std::vector<std::string> pieces = splitTokens(rest, ",");
    // The first comma piece is the project id and the second the mission id; later pieces are
    // ignored, but the whole text still goes into the description.
    if (!pieces.empty())
        projectId_ = pieces[0];
    if (pieces.size() >= 2)
        missionId_ = pieces[1];
    collectedDescription_ += rest + " ";
}

void LineRecordReader::readObsSource(const std::string& line)
{
    // "A, B" gives the source "A" and the time "B".
    splitAtComma(trim(dropWords(line, 6)), launchObsSource_, launchObsTime_);
}

void LineRecordReader::readOperatorPieces(const std::string& line)
{
    std::vector<std::string> pieces = splitTokens(trim(dropWords(line, 4)), ",");
    if (!pieces.empty())
        operator_ = pieces[0];
    // Only the first two pieces are used; a third is dropped.
    if (pieces.size() >= 2)
        appendComment(pieces[1]);
}

void LineRecordReader::readStandardComments(const std::string& line)
{
    appendComment(trim(dropWords(line, 4)));
}

void LineRecordReader::appendComment(const std::string& text)
{
    // Texts are joined with ", ", so "a" then "b" gives "a, b".
    if (!comments_.empty())
        comments_ += ", ";
    comments_ += text;
}

void LineRecordReader::readPressureOffset(const std::string& line)
{
    // The value follows the colon that ends the label's unit ("(mb): -0.3"),
    // whatever blanks the unit holds. The first of several values
    // ("(p,t,rh): -0.3, 0.0, 0.0") is the pressure's: the number before the
    // separator.
    const std::string::size_type errors = line.find("Errors");
    const std::string::size_type colon =
        errors == std::string::npos ? std::string::npos : line.find(':', errors);
    // With no colon after "Errors", the value is taken as the seventh word of the line.
    std::string word = colon == std::string::npos ? words(line, 7)[6]
                                                  : words(line.substr(colon + 1), 1)[0];
    word = word.substr(0, word.find_first_of(",;"));
    double v = headerValue(word,
                           "the Sonde Dynamic Errors line (line " + std::to_string(lineNumber_) +
                               ")",
                           "", "the pressure offset stays " +
                                   formatDouble("%.1f", pressureOffset_) + " mb");
    // A value that is not a number leaves the offset as it was.
    if (v != kMissingValue)
        pressureOffset_ = v;
}

void LineRecordReader::readPtuWindTime(const std::string& line)
{
    std::vector<std::string> w = words(line, 3);
    double v = wordValue(w[2]);
    // A word that is no number keeps the previous difference.
    if (v != kMissingValue)
        ptuWindTimeDiff_ = v;
}

void LineRecordReader::readSondeModel(const std::string& line, int skip, std::size_t piece)
{
    std::vector<std::string> pieces = splitTokens(trim(dropWords(line, skip)), ",");
    // With fewer than piece + 1 pieces the model stays as it was; Lofta reads piece 4 of its Sonde
    // line.
    if (pieces.size() > piece)
        sondeModel_ = pieces[piece];
}

void LineRecordReader::splitAtComma(const std::string& text, std::string& before,
                                    std::string& after)
{
    std::string::size_type comma = text.find(',');
    if (comma == std::string::npos) {
        before = text;
        after.clear();
    } else {
        before = text.substr(0, comma);
        // Only the part after the comma loses its leading blanks, so "A , B" gives "A " and "B".
        after = trimLeft(text.substr(comma + 1));
    }
}
