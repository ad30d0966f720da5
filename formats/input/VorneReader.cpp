#include "input/VorneReader.h"

#include "data/TextHelpers.h"

VorneReader::VorneReader(std::istream& input, const std::string& firstLine)
    : SoundingReader(input)
{
    VorneReader::parseHeader(firstLine);
    ascending_ = true;
    if (isValid()) {
        parseData();
        trackingType_ = "08";
        radiationCorrection_ = "0";
        equipmentType_ = "8";
        sondeType_ = "96";
    }
    if (isValid()) {
        // The record count is the length of the time column; a file whose rows all had negative or
        // missing time is refused here.
        recordCount_ = (int)time_.size();
        if (recordCount_ < 1)
            reject("No sounding data found in file.\n");
    }
}

VorneReader::~VorneReader() = default;

void VorneReader::parseHeader(const std::string& firstLine)
{
    dataType_ = trim(dropWords(firstLine, 2));
    readFixedHeader([&](int n, const std::string& line) {
        switch (n) {
        case 2: {
            std::string rest = dropWords(line, 2);
            std::string third = nextToken(rest);
            // A third word holding "Version:" is dropped; any other word is put back in front of
            // the rest.
            if (third.find("Version:") == std::string::npos)
                rest = third + " " + rest;
            rest = trim(rest);
            std::vector<std::string> pieces = splitTokens(rest, ",");
            if (!pieces.empty())
                projectId_ = pieces[0];
            // The description keeps the whole text, commas included, with two spaces after it.
            description_ = rest + "  ";
            break;
        }
        case 3: {
            std::vector<std::string> pieces = splitTokens(dropWords(line, 4), ",");
            if (pieces.size() >= 2)
                missionId_ = pieces[1];
            break;
        }
        case 6: {
            platformType_ = "TOVR VORNE";
            std::vector<std::string> pieces = splitTokens(dropWords(line, 4), ",");
            if (!pieces.empty()) {
                std::vector<std::string> w = splitTokens(pieces[0], " ");
                if (w.size() >= 3)
                    sondeId_ = w[2];
                std::string model;
                for (std::size_t i = 0; i + 1 < w.size(); ++i)
                    model += w[i] + " ";
                sondeModel_ = model;
            }
            break;
        }
        case 9: {
            std::string rest = trim(dropWords(line, 4));
            launchObsSource_ = nextToken(rest);
            break;
        }
        case 10: {
            std::vector<std::string> pieces = splitTokens(dropWords(line, 2), ",");
            if (!pieces.empty())
                operator_ = pieces[0];
            if (pieces.size() >= 2)
                comments_ = pieces[1];
            break;
        }
        default:
            break;
        }
    });
}

void VorneReader::parseData()
{
    // Blank lines are no rows; absent words and words that are not numbers
    // are missing.
    std::string row;
    if (!readFirstDataRow(row))
        return;
    const int firstLine = lineNumber_;
    double field[12];
    // field is indexed by word position from 1, as the table below pairs word 2 with field[2]; the
    // launch row reads ten words.
    readRowValues(row, field, 10);
    // The first row holds the launch observations: a word of them that is
    // not a number is missing, and noted.
    {
        const std::vector<std::string> w = words(row, 10);
        const std::string where = "the first data row (line " + std::to_string(firstLine) + ")";
        // Words 1 and 7 are neither checked nor used for the launch.
        static const std::pair<int, const char*> kNamed[] = {
            {2, "pressure"},   {3, "temperature"}, {4, "humidity"}, {5, "wind direction"},
            {6, "wind speed"}, {8, "longitude"},   {9, "latitude"}, {10, "altitude"}};
        for (const auto& [word, name] : kNamed)
            headerValue(w[word - 1], where, std::string(" as its ") + name,
                        std::string("the launch ") + name + " is taken as missing");
    }
    setLaunchObservations(field[2], field[3], field[4], field[5], field[6], field[8], field[9],
                          field[10], kMissingValue);
    screenLaunchObservations();

    // Record rows are read with eleven words; word 11 is the only one the launch row does not
    // read.
    readDataRows(field, 11, [&] {
        // Rows of negative or missing time are no records.
        if (field[1] < 0)
            return;
        appendRecord(field[1], field[2], field[3], field[4], field[4], field[4],
                     field[5], field[6], field[7], field[8], field[9], field[10],
                     kMissingValue, field[11], kMissingValue);
    });

    // A launch pressure at or below kMissingValue refuses the file, naming the line of the first
    // data row.
    if (launchPres_ <= kMissingValue)
        reject("Line " + std::to_string(firstLine) +
               ": the first data row has no pressure; file refused.\n");
}
