#pragma once

#include <istream>
#include <string>

#include "input/LineRecordReader.h"

// Reads a QUVAN line-record file (an ascending sounding). Key characters at
// columns 6 and 10, comment labels from column 9. No GPS altitude; the
// "Sonde Dynamic Errors" line gives the pressure offset (hPa). Units as in
// SoundingReader.h.
class QuvanReader : public LineRecordReader {
public:
    QuvanReader(std::istream& input, const std::string& firstLine);
    ~QuvanReader() override;

    void readAll(const std::string& firstLine);

protected:
    void parseOtherLine(LineKind kind, const std::string& line) override;

private:
    static const KeyTable& keys();
};
