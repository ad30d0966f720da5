/*
 * Reads QUVAN line-record files through LineRecordReader: keys() adds the launch-observation and
 * sonde comment labels to the column-6 keys, the constructor reads all records through readAll,
 * and parseOtherLine takes the operator, launch position and sonde lines and passes any other kind
 * to the base class.
 */
#include "input/QuvanReader.h"

#include "data/TextHelpers.h"

const LineRecordReader::KeyTable& QuvanReader::keys()
{
    static const KeyTable table = withColumn6Keys({
        {LineKey('T', 'C', " COM Pre-launch Obs (lon,la"), LineKind::LaunchPosition},
        {LineKey('T', 'C', " COM Launch Obs (lon,lat,al"), LineKind::LaunchPosition},
        {LineKey('T', 'C', " COM Sonde ID/ID$/Built/Ver"), LineKind::Sonde},
    });
    return table;
}

QuvanReader::QuvanReader(std::istream& input, const std::string& firstLine)
    : LineRecordReader(input, 6, 10, 9, keys())
{
    setValid();
    ascending_ = true;
    readAll(firstLine);
    // Because it is set after readAll, this value replaces whatever platformType_ held once the
    // records were read.
    platformType_ = "TOVR QUVAN";
    finishConstruction();
}

QuvanReader::~QuvanReader() = default;

void QuvanReader::readAll(const std::string& firstLine)
{
    // The first line is compared in lower case, so it is never of a kind.
    std::string first = firstLine;
    toLowerInPlace(first);
    if (readRecords(first))
        finalSteps();
}

void QuvanReader::parseOtherLine(LineKind kind, const std::string& line)
{
    switch (kind) {
    case LineKind::OperatorComments:
        splitAtComma(trim(dropWords(line, 4)), operator_, comments_);
        break;
    case LineKind::LaunchPosition: {
        // Longitude, latitude and altitude are words 0, 2 and 4 of the text after the first five
        // words.
        std::vector<std::string> w = words(dropWords(line, 5), 5);
        const std::string where =
            "the launch position line (line " + std::to_string(lineNumber_) + ")";
        // Each of the three words goes to headerValue with the line number and the note that the
        // launch value is taken as missing.
        for (const auto& [word, name] : {std::pair<int, const char*>{0, "longitude"},
                                         {2, "latitude"}, {4, "altitude"}})
            headerValue(w[word], where, std::string(" as its ") + name,
                        std::string("the launch ") + name + " is taken as missing");
        launchLon_ = codedValue(w[0], 999, kMissingValue);
        launchLat_ = codedValue(w[2], 99, kMissingValue);
        launchAlt_ = codedValue(w[4], 99999, kMissingValue);
        break;
    }
    case LineKind::Sonde:
        readSondeModel(line, 4, 4);
        break;
    default:
        LineRecordReader::parseOtherLine(kind, line);
        break;
    }
}
