#include "input/ClassReader.h"

#include <algorithm>

#include "data/TextHelpers.h"

namespace {

// Header line 7 as the CLASS writer writes it when the sounding has WMO
// sonde, tracking and radiation-correction codes of its own.
const std::string WMO_CODES_LABEL = "WMO Sonde/Tracking/Radiation Corr: ";

} // namespace

ClassReader::ClassReader(std::istream& input, const std::string& firstLine)
    : SoundingReader(input)
{
    ascending_ = true;
    ClassReader::parseHeader(firstLine);
    if (isValid())
        parseData();
    if (isValid() && recordCount_ < 1)
        reject("No sounding data found in file.\n");
}

ClassReader::~ClassReader() = default;

void ClassReader::parseHeader(const std::string& /*firstLine*/)
{
    std::string projectText;
    readFixedHeader([&](int n, const std::string& line) {
        switch (n) {
        case 2:
            projectText = trim(dropWords(line, 2));
            break;
        case 3:
            projectId_ = trim(dropWords(line, 4)) + " " + projectText;
            break;
        case 6: {
            std::vector<std::string> w = words(dropWords(line, 4), 2);
            platformType_ = "TOVR CLASS " + w[0];
            sondeId_ = w[1];
            break;
        }
        case 7:
            // The WMO codes the CLASS writer keeps here ("/" when none).
            if (line.compare(0, WMO_CODES_LABEL.size(), WMO_CODES_LABEL) == 0) {
                std::vector<std::string> codes =
                    splitTokens(trim(line.substr(WMO_CODES_LABEL.size())), ",");
                if (codes.size() == 3) {
                    sondeType_ = codes[0];
                    trackingType_ = codes[1];
                    radiationCorrection_ = codes[2];
                }
            }
            break;
        case 9:
            launchObsSource_ = words(dropWords(line, 4), 1)[0];
            break;
        case 10: {
            std::string rest = line;
            nextToken(rest);
            std::string w2 = nextToken(rest);
            std::string w3 = nextToken(rest);
            operator_ = w2 + w3;
            comments_ = trim(rest);
            break;
        }
        default:
            break;
        }
    });
    description_ = projectText + "  ";
}

namespace {

// The CLASS missing codes, per row field 1 to 15 (as the CLASS writer
// writes them): a value above the threshold is missing. Altitude is
// missing from 99999.0 on.
const double MISSING_ABOVE[16] = {
    0,
    99998.0,                     // 1 time (99999.0)
    9998.0,                      // 2 pressure (9999.0)
    998.0, 998.0, 998.0,         // 3 temperature, 4 dew point, 5 RH (999.0)
    998.0, 998.0, 998.0, 998.0,  // 6 u, 7 v, 8 speed, 9 direction (999.0)
    98.0,                        // 10 ascent rate (99.0)
    998.0, 998.0,                // 11 longitude, 12 latitude (999.0)
    998.0, 998.0,                // 13 range, 14 azimuth (999.0)
    99998.0,                     // 15 altitude (99999.0 and more)
};

const int ROW_FIELDS = 15;

// The missing codes of fields 1 to 15 of a row become missing (absent
// words and words that are not numbers are missing already).
void clearMissingCodes(double (&field)[ROW_FIELDS + 1])
{
    for (int i = 1; i <= ROW_FIELDS; ++i) {
        const double v = field[i];
        const bool code = i == 15 ? v >= 99999.0 : v > MISSING_ABOVE[i];
        if (code)
            field[i] = kMissingValue;
    }
}

} // namespace

void ClassReader::takeLaunchRow(const double (&field)[16], const std::string& row, int line)
{
    // A launch word that is not a number is missing, and noted.
    const std::vector<std::string> w = words(row, ROW_FIELDS);
    const std::string where = "the launch row (line " + std::to_string(line) + ")";
    static const std::pair<int, const char*> kNamed[] = {
        {2, "pressure"},   {3, "temperature"}, {5, "humidity"}, {9, "wind direction"},
        {8, "wind speed"}, {11, "longitude"},  {12, "latitude"}, {15, "altitude"}};
    for (const auto& [word, name] : kNamed)
        headerValue(w[word - 1], where, std::string(" as its ") + name,
                    std::string("the launch ") + name + " is taken as missing");
    setLaunchObservations(field[2], field[3], field[5], field[9], field[8], field[11],
                          field[12], field[15], kMissingValue);
}

void ClassReader::appendRow(const double (&field)[16])
{
    appendRecord(field[1], field[2], field[3], field[5], kMissingValue, kMissingValue,
                 field[9], field[8], field[10], field[11], field[12], field[15],
                 kMissingValue, kMissingValue, kMissingValue);
}

void ClassReader::parseData()
{
    // Blank lines are no rows.
    std::string row;
    if (!readFirstDataRow(row))
        return;
    const int firstLine = lineNumber_;
    double first[ROW_FIELDS + 1];
    readRowValues(row, first, ROW_FIELDS);
    clearMissingCodes(first);

    // The last row read, kept aside: a descending sounding is written
    // bottom-up, its launch row last.
    double field[ROW_FIELDS + 1];
    double last[ROW_FIELDS + 1];
    bool haveLast = false;
    bool lastAppended = false;
    // The time steps from row to row (rows with a time, the first row and
    // rows of negative time included): an ascent's times rise down the
    // file, a drop written bottom-up has them fall. The direction is the
    // one of most steps, so that one row with a bad time cannot turn it.
    long rises = 0, falls = 0;
    double previousTime = first[1];
    // The last row's text and line, for a launch row at the end.
    std::string lastRow, next;
    int lastLine = firstLine;
    while (readLine(next)) {
        if (isBlank(next))
            continue;
        readRowValues(next, field, ROW_FIELDS);
        lastRow.swap(next);
        lastLine = lineNumber_;
        clearMissingCodes(field);
        std::copy(field, field + ROW_FIELDS + 1, last);
        haveLast = true;
        lastAppended = false;
        if (field[1] != kMissingValue) {
            if (previousTime != kMissingValue && field[1] > previousTime)
                ++rises;
            else if (previousTime != kMissingValue && field[1] < previousTime)
                ++falls;
            previousTime = field[1];
        }
        // Rows of negative or missing time are no records.
        if (field[1] < 0)
            continue;
        appendRow(field);
        lastAppended = true;
    }
    if (refused_)
        return;

    if (rises == falls && rises > 0) {
        reject("Lines " + std::to_string(firstLine) + " to " + std::to_string(lineNumber_) +
               ": the row times rise as often as they fall, so it is not known whether the "
               "rows are an ascent from its start or a drop from its end; file refused.\n");
        return;
    }
    const bool bottomUp = haveLast && falls > rises;
    if (!bottomUp) {
        takeLaunchRow(first, row, firstLine);
    } else {
        // Times fall down the file: a descending sounding written from its
        // last record up. The last row is the launch row; the first is a
        // record; the records go back into time order.
        ascending_ = false;
        takeLaunchRow(last, lastRow, lastLine);
        if (lastAppended)
            for (std::vector<double>* c : {&time_, &pres_, &tdry_, &rh_, &rh1_, &rh2_,
                                           &wdir_, &wspd_, &dz_, &lon_, &lat_, &alt_,
                                           &gpsAlt_, &sats_, &flag_}) {
                c->pop_back();
            }
        if (lastAppended)
            --recordCount_;
        for (std::vector<double>* c : {&time_, &pres_, &tdry_, &rh_, &rh1_, &rh2_, &wdir_,
                                       &wspd_, &dz_, &lon_, &lat_, &alt_, &gpsAlt_, &sats_,
                                       &flag_})
            std::reverse(c->begin(), c->end());
        // The first row is the last record in time.
        if (first[1] >= 0)
            appendRow(first);
    }
    screenLaunchObservations();

    // rh1 and rh2 carry nothing in a CLASS file.
    rh1_.clear();
    rh1_.shrink_to_fit();
    rh2_.clear();
    rh2_.shrink_to_fit();

    if (first[2] == kMissingValue)
        reject("Line " + std::to_string(firstLine) +
               ": the first data row has no pressure; file refused.\n");
}
