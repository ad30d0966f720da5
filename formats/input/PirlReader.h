#pragma once

#include <istream>
#include <string>

#include "input/LineRecordReader.h"

// Reads a PIRL line-record file (an ascending sounding). Key characters at
// columns 5 and 9, comment labels from column 8. Data lines carry the GPS
// altitude as word 20; the launch-observation line gives launch altitude
// and GPS altitude from word 20. Units as in SoundingReader.h.
class PirlReader : public LineRecordReader {
public:
    PirlReader(std::istream& input, const std::string& firstLine);
    ~PirlReader() override;

protected:
    void parseOtherLine(LineKind kind, const std::string& line) override;

private:
    static const KeyTable& keys();
};
