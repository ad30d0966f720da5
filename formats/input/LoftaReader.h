#pragma once

#include <istream>
#include <string>

#include "input/LineRecordReader.h"

// Reads a Lofta D-file: a dropsonde (descending) sounding in line records
// (key characters at columns 6 and 10, comment labels from column 9).
// The format version (T F line, not the first line; 1.4 without one; the
// last one counts, wherever it stands) decides whether the launch-
// observation and data lines carry the GPS altitude as word 20 (from
// version 1.6). The stream is read once, from its current position to its
// end, so a pipe reads as a file does. Units as in SoundingReader.h;
// pressure offset in hPa.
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
