#ifndef CLASSREADER_H
#define CLASSREADER_H

#include <istream>
#include <string>

#include "SoundingReader.h"

// Reads a CLASS sounding file (an ascending sounding): fifteen header lines
// read by position (labels are not checked), then one row of blank-separated
// numbers per line. The first row gives the launch observations as they
// stand; each later row is one record, with the CLASS missing codes mapped to
// -999 and rows of negative time skipped. No error text is written. Units as
// in SoundingReader.h.
class ClassReader : public SoundingReader {
public:
    ClassReader(std::istream& input, const std::string& firstLine);
    ~ClassReader() override;

    // Header lines 1 to 15 (line 1 is firstLine).
    virtual void parseHeader(const std::string& firstLine);
    // The launch row and the records.
    void parseData();
};

#endif
