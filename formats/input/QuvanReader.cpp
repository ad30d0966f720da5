#include "QuvanReader.h"

#include "TextHelpers.h"

QuvanReader::QuvanReader(std::istream& input, const std::string& firstLine)
    : LineRecordReader(input, 6, 10, 9)
{
    setValid();
    ascending_ = true;
    readAll(firstLine);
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

LineKind QuvanReader::classifyLine(const std::string& line) const
{
    static const KeyTable table = {
        {LineKey('D', 'S', ""), LineKind::Data},
        {LineKey('D', 'A', ""), LineKind::LaunchObs},
        {LineKey('T', 'L', ""), LineKind::Launch},
        {LineKey('T', 'T', ""), LineKind::PtuWindTime},
        {LineKey('D', 'P', ""), LineKind::None},
        {LineKey('T', 'F', ""), LineKind::None},
        {LineKey('T', 'V', ""), LineKind::None},
        {LineKey('T', 'C', " COM Project Name/Flight ID"), LineKind::Project},
        {LineKey('T', 'C', " COM Operator Name/Comments"), LineKind::OperatorComments},
        {LineKey('T', 'C', " COM Operator Name:        "), LineKind::OperatorName},
        {LineKey('T', 'C', " COM Operator Comments:    "), LineKind::CommentsOnly},
        {LineKey('T', 'C', " COM Data Type/Data Channel"), LineKind::DataType},
        {LineKey('T', 'C', " COM Pre-launch Obs Data Sy"), LineKind::ObsSource},
        {LineKey('T', 'C', " COM Pre-launch Obs (lon,la"), LineKind::LaunchPosition},
        {LineKey('T', 'C', " COM Launch Obs (lon,lat,al"), LineKind::LaunchPosition},
        {LineKey('T', 'C', " COM Sonde ID/ID$/Built/Ver"), LineKind::Sonde},
        {LineKey('T', 'C', " COM Sonde Dynamic Errors  "), LineKind::PressureOffset},
    };
    return classifyWith(table, line);
}

void QuvanReader::parseOtherLine(LineKind kind, const std::string& line)
{
    switch (kind) {
    case LineKind::OperatorComments: {
        std::string rest = trim(dropWords(line, 4));
        std::string::size_type comma = rest.find(',');
        if (comma == std::string::npos) {
            operator_ = rest;
            comments_.clear();
        } else {
            operator_ = rest.substr(0, comma);
            comments_ = trimLeft(rest.substr(comma + 1));
        }
        break;
    }
    case LineKind::LaunchPosition: {
        std::vector<std::string> w = words(dropWords(line, 5), 5);
        launchLon_ = codedValue(w[0], 999, MISSING);
        launchLat_ = codedValue(w[2], 99, MISSING);
        launchAlt_ = codedValue(w[4], 99999, MISSING);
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
