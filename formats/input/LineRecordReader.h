#ifndef LINERECORDREADER_H
#define LINERECORDREADER_H

#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "LineKey.h"
#include "SoundingReader.h"

// Common part of the line-record readers (PIRL, QUVAN, Lofta): every line
// is one record whose kind is told by two key characters at fixed columns
// and, for comment lines, a 27-character label. Data lines carry the time
// as yymmdd hhmmss words; the final steps make the times relative to the
// launch line (LAU) and add the pressure offset plus 0.4 hPa to every
// pressure. A value word that is absent (a line cut short) or not a number
// is missing (-999), as is a record whose date or time word lacks its six
// digits; launch observations outside their physical range are missing.
//
// Error texts, each ending in a line break, in the order they can occur:
// "Sounding data (S) line occurs before launch (LAU) line in file.",
// "No launch line (LAU) found in file.", "Launch date or time is invalid.",
// "No sounding data found in file.".
class LineRecordReader : public SoundingReader {
public:
    ~LineRecordReader() override;

    // Word 3 sonde id, word 4 date yymmdd, word 5 time hhmmss[.s].
    void parseLaunchLine(const std::string& line);

    virtual LineKind classifyLine(const std::string& line) const = 0;
    virtual void parseLaunchObsLine(const std::string& line, double missing) = 0;
    virtual void parseDataLine(const std::string& line, double missing) = 0;

    double pressureOffset() const { return pressureOffset_; }  // hPa

protected:
    typedef std::vector<std::pair<LineKey, LineKind>> KeyTable;

    LineRecordReader(std::istream& input, int key1Column, int key2Column,
                     int labelColumn);

    // Kind of line by table; lines shorter than 36 characters have none.
    LineKind classifyWith(const KeyTable& table, const std::string& line) const;

    // The reading loop from line on. Returns false when it stopped at a data
    // line before any launch line (error text appended, reader invalid).
    bool readRecords(std::string line);
    // Any kind other than data, launch-observation and launch lines.
    virtual void parseOtherLine(LineKind kind, const std::string& line) = 0;

    // Description, relative times, pressure offset, launch checks.
    void finalSteps();
    // Fixed texts and the check for data.
    void finishConstruction();

    // Flag, time and words 6 to 17 of a data line, plus word 20 as GPS
    // altitude when withGps (else -999); appends the record.
    void readDataWords(const std::string& line, double missing, bool withGps);
    // Words 6 to 13 of a launch-observation line; returns the first 20 words.
    std::vector<std::string> readLaunchObsWords(const std::string& line, double missing);

    // Shared comment-line actions.
    void readProjectPieces(const std::string& line);
    void readObsSource(const std::string& line);
    void readOperatorPieces(const std::string& line);
    void readStandardComments(const std::string& line);
    void appendComment(const std::string& text);
    void readPressureOffset(const std::string& line);
    void readPtuWindTime(const std::string& line);

    int key1Column_;
    int key2Column_;
    int labelColumn_;
    double pressureOffset_ = 0.0;   // hPa
    bool launchSeen_ = false;
    std::string collectedDescription_;
};

#endif
