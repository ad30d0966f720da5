#ifndef VORNEREADER_H
#define VORNEREADER_H

#include <istream>
#include <string>

#include "SoundingReader.h"

// Reads a VORNE sounding file (an ascending sounding) of the CLASS shape:
// fifteen header lines read by position, then one row of blank-separated
// numbers per line, the first row giving the launch observations. Values
// are taken as they stand (no missing codes); rows of negative time are
// skipped. No error text is written. Units as in SoundingReader.h.
class VorneReader : public SoundingReader {
public:
    VorneReader(std::istream& input, const std::string& firstLine);
    ~VorneReader() override;

    // Header lines 1 to 15 (line 1 is firstLine).
    virtual void parseHeader(const std::string& firstLine);
    // The launch row and the records.
    void parseData();
};

#endif
