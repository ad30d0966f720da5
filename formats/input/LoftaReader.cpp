#include "input/LoftaReader.h"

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
    // First pass: the format version, from the lines after the first.
    std::string line;
    while (readLine(line)) {
        if (classifyLine(line) == LineKind::FormatVersion) {
            std::vector<std::string> w = words(dropWords(line, 3), 1);
            double v = wordValue(w[0]);
            if (v != MISSING)
                formatVersion_ = v;
        }
    }
    gpsAltitude_ = formatVersion_ >= 1.6;

    // Rewind to the start and skip the first line.
    input_->clear();
    input_->seekg(0, std::ios::beg);
    bool rewound = !input_->fail();
    if (rewound) {
        std::string skipped;
        lineNumber_ = 0;   // the main pass counts the lines afresh
        rewound = readLine(skipped);
    }

    // Main pass; without a rewind nothing is read.
    bool complete = true;
    if (rewound)
        complete = readRecords(firstLine);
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
    default:
        // The format-version line is read in the first pass only.
        LineRecordReader::parseOtherLine(kind, line);
        break;
    }
}
