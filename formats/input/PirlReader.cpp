/*
 * Reads PIRL line-record files through LineRecordReader: keys() adds three comment labels to the
 * shared key table, the constructor sets the PIRL flags and then reads the records, and
 * parseOtherLine takes the data-type and sonde lines and passes any other kind to the base class.
 */
#include "input/PirlReader.h"

#include "data/TextHelpers.h"

const LineRecordReader::KeyTable& PirlReader::keys()
{
    static const KeyTable table = withSharedKeys({
        {LineKey('T', 'C', " COM Project Name/Mission I"), LineKind::Project},
        {LineKey('T', 'C', " COM Standard Comments:    "), LineKind::StandardComments},
        {LineKey('T', 'C', " COM Sonde ID/ID$/Type/Sens"), LineKind::Sonde},
    });
    return table;
}

PirlReader::PirlReader(std::istream& input, const std::string& firstLine)
    : LineRecordReader(input, 5, 9, 8, keys())
{
    platformType_ = "TOVR PIRL";
    gpsAltitude_ = true;
    setValid();
    ascending_ = true;
    // The final steps run only when the records were read, but finishConstruction runs in either
    // case.
    if (readRecords(firstLine))
        finalSteps();
    finishConstruction();
}

PirlReader::~PirlReader() = default;

void PirlReader::parseOtherLine(LineKind kind, const std::string& line)
{
    switch (kind) {
    case LineKind::DataType: {
        std::vector<std::string> pieces = splitTokens(trim(dropWords(line, 5)), ",");
        if (!pieces.empty())
            dataType_ = pieces[0];
        break;
    }
    case LineKind::Sonde:
        readSondeModel(line, 4, 2);
        break;
    default:
        LineRecordReader::parseOtherLine(kind, line);
        break;
    }
}
