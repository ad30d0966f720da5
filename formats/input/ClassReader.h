#pragma once

#include <istream>
#include <string>

#include "input/SoundingReader.h"

// Reads a CLASS sounding file: fifteen header lines read by position (labels
// are not checked), then one row of blank-separated numbers per line. The
// CLASS missing codes (those the CLASS writer writes: 99999.0 for time and
// altitude, 9999.0 for pressure, 99.0 for the ascent rate, 999.0 for the
// others) are mapped to -999 in every row, and so are absent words and words
// that are not numbers. Blank lines are skipped. The first row gives the
// launch observations; each later row is one record, rows of negative or
// missing time skipped. Units as in SoundingReader.h.
//
// A file whose row times fall from row to row was written bottom-up, as the
// CLASS writer writes a descending sounding: it is read as descending, its
// last row gives the launch observations and the records are put back into
// time order. The direction is that of most steps between rows with a
// time, so one row with a bad time (a last row at -5 s) does not turn an
// ascent into a drop; a file whose times rise as often as they fall is
// refused, naming its lines.
//
// Header line 7 "WMO Sonde/Tracking/Radiation Corr: " followed by three
// texts separated by commas sets the sonde type, tracking type and radiation
// correction; otherwise they keep their defaults.
//
// Refused, with the reason in the error text: a launch date or time that is
// not a whole number, out of range or a day its month does not have (line
// 5), no data row, row times that rise as often as they fall, a first row
// without pressure, no record.
// Launch observations outside their physical range are missing.
class ClassReader : public SoundingReader {
public:
    ClassReader(std::istream& input, const std::string& firstLine);
    ~ClassReader() override;

    // Header lines 1 to 15 (line 1 is firstLine).
    virtual void parseHeader(const std::string& firstLine);
    // The launch row and the records.
    void parseData();

private:
    // Row fields 1 to 15 as the launch observations.
    // The launch observations from the launch row, its text and line for
    // the note of a word that is not a number.
    void takeLaunchRow(const double (&field)[16], const std::string& row, int line);
    // Row fields 1 to 15 as one record.
    void appendRow(const double (&field)[16]);
};
