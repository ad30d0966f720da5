#pragma once

#include <istream>
#include <string>

#include "input/SoundingReader.h"

// Reads a VORNE sounding file (an ascending sounding) of the CLASS shape:
// fifteen header lines read by position, then one row of blank-separated
// numbers per line, the first row giving the launch observations. Values
// are taken as they stand (no missing codes); absent words and words that
// are not numbers are missing (-999); blank lines and rows of negative or
// missing time are skipped. Units as in SoundingReader.h.
//
// Refused, with the reason in the error text: a launch date or time out of
// range (line 5), no data row, a first row without pressure, no record.
// Launch observations outside their physical range are missing.
class VorneReader : public SoundingReader {
public:
    VorneReader(std::istream& input, const std::string& firstLine);
    ~VorneReader() override;

    // Header lines 1 to 15 (line 1 is firstLine).
    virtual void parseHeader(const std::string& firstLine);
    // The launch row and the records.
    void parseData();
};
