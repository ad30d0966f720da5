#include "ClassReader.h"

#include "TextHelpers.h"

ClassReader::ClassReader(std::istream& input, const std::string& firstLine)
    : SoundingReader(input)
{
    ascending_ = true;
    ClassReader::parseHeader(firstLine);
    if (isValid()) {
        parseData();
        if (recordCount_ < 1)
            setInvalid();
    }
}

ClassReader::~ClassReader() = default;

void ClassReader::parseHeader(const std::string& /*firstLine*/)
{
    std::string projectText;
    for (int n = 2; n <= 15; ++n) {
        std::string line = readLine();
        switch (n) {
        case 2:
            projectText = trim(dropWords(line, 2));
            break;
        case 3:
            projectId_ = trim(dropWords(line, 4)) + " " + projectText;
            break;
        case 5: {
            std::vector<std::string> w = words(dropWords(line, 4), 4);
            year_ = integerValue(w[0]);
            month_ = integerValue(w[1]);
            day_ = integerValue(w[2]);
            parseClock(w[3], hour_, minute_, second_);
            break;
        }
        case 6: {
            std::vector<std::string> w = words(dropWords(line, 4), 2);
            platformType_ = "TOVR CLASS " + w[0];
            sondeId_ = w[1];
            break;
        }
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
    }
    description_ = projectText + "  ";
    setValid();
}

void ClassReader::parseData()
{
    std::string row = readLine();
    std::string::size_type pos = 0;
    double field[16];
    for (int i = 1; i <= 15; ++i)
        field[i] = nextRowValue(row, pos);
    launchPres_ = field[2];
    launchTdry_ = field[3];
    launchRh_ = field[5];
    launchWspd_ = field[8];
    launchWdir_ = field[9];
    launchLon_ = field[11];
    launchLat_ = field[12];
    launchAlt_ = field[15];

    auto above = [](double v, double limit) { return v > limit ? MISSING : v; };
    while (readLine(row)) {
        pos = 0;
        for (int i = 1; i <= 15; ++i)
            field[i] = nextRowValue(row, pos);
        double time = field[1];
        if (time < 0)
            continue;
        double alt = field[15] >= 99999.0 ? MISSING : field[15];
        appendRecord(time, above(field[2], 9998), above(field[3], 998),
                     above(field[5], 998), MISSING, MISSING,
                     above(field[9], 998), above(field[8], 998),
                     above(field[10], 98), above(field[11], 998),
                     above(field[12], 998), alt, MISSING, MISSING, MISSING);
    }
    // rh1 and rh2 carry nothing in a CLASS file.
    rh1_.clear();
    rh1_.shrink_to_fit();
    rh2_.clear();
    rh2_.shrink_to_fit();

    if (launchPres_ <= -999)
        setInvalid();
}
