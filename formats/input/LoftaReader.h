#pragma once

#include <istream>
#include <string>

#include "input/LineRecordReader.h"

// Reads a Lofta D-file: a dropsonde (descending) sounding in line records
// (key characters at columns 6 and 10, comment labels from column 9).
// A first pass finds the format version (T F line; 1.4 without one); from
// version 1.6 the launch-observation and data lines carry the GPS altitude
// as word 20. The stream is read twice and must be seekable. Units as in
// SoundingReader.h; pressure offset in hPa.
class LoftaReader : public LineRecordReader {
public:
    LoftaReader(std::istream& input, const std::string& firstLine);
    ~LoftaReader() override;

    void readAll(const std::string& firstLine);

    double formatVersion() const { return formatVersion_; }

protected:
    void parseOtherLine(LineKind kind, const std::string& line) override;

private:
    static const KeyTable& keys();

    double formatVersion_ = 1.4;
};
