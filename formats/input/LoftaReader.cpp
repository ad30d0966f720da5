#include "input/LoftaReader.h"

#include <algorithm>

#include "data/TextHelpers.h"

const LineRecordReader::KeyTable& LoftaReader::keys()
{
    static const KeyTable table = withColumn6Keys({
        {LineKey('T', 'F', ""), LineKind::FormatVersion},
        {LineKey('T', 'C', " COM Project Name/Mission I"), LineKind::Project},
        {LineKey('T', 'C', " COM Aircraft Type/ID:     "), LineKind::Aircraft},
        {LineKey('T', 'C', " COM Standard Comments:    "), LineKind::StandardComments},
        {LineKey('T', 'C', " COM Sonde Type/ID/Ver/Batt"), LineKind::SondeType},
        {LineKey('T', 'C', " COM Sonde ID/ID$/Built/Fir"), LineKind::Sonde},
    });
    return table;
}

LoftaReader::LoftaReader(std::istream& input, const std::string& firstLine)
    : LineRecordReader(input, 6, 10, 9, keys())
{
    setValid();
    ascending_ = false;
    readAll(firstLine);
    finishConstruction();
}

LoftaReader::~LoftaReader() = default;

void LoftaReader::readAll(const std::string& firstLine)
{
    // One pass, so that a stream that cannot be positioned (a pipe) reads
    // as a file does. The format version may come after the data lines:
    // word 20 is kept as the GPS altitude of every line until the end,
    // where a version below 1.6 discards it.
    gpsAltitude_ = true;
    const bool complete = readRecords(firstLine);
    gpsAltitude_ = formatVersion_ >= 1.6;
    if (!gpsAltitude_) {
        std::fill(gpsAlt_.begin(), gpsAlt_.end(), kMissingValue);
        launchAlt_ = launchWord14_;
        launchGpsAlt_ = kMissingValue;
    }
    if (complete)
        finalSteps();
}

void LoftaReader::parseOtherLine(LineKind kind, const std::string& line)
{
    switch (kind) {
    case LineKind::Project: {
        std::string rest = trim(dropWords(line, 5));
        projectId_ = rest;
        collectedDescription_ += rest + " ";
        break;
    }
    case LineKind::Aircraft: {
        std::string rest = trim(dropWords(line, 4));
        platformType_ = rest;
        collectedDescription_ += rest + " ";
        break;
    }
    case LineKind::SondeType:
        readSondeModel(line, 5, 0);
        break;
    case LineKind::Sonde:
        readSondeModel(line, 4, 4);
        break;
    case LineKind::FormatVersion: {
        // A version line as the first line of the file is not read.
        if (lineNumber_ <= 1)
            break;
        std::vector<std::string> w = words(dropWords(line, 3), 1);
        double v = headerValue(w[0], "the format version line (line " +
                                         std::to_string(lineNumber_) + ")",
                               "", "the format is read as version " +
                                       formatDouble("%.1f", formatVersion_));
        if (v != kMissingValue)
            formatVersion_ = v;
        break;
    }
    default:
        LineRecordReader::parseOtherLine(kind, line);
        break;
    }
}
