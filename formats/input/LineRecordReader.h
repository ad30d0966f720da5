#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/LineKey.h"
#include "input/SoundingReader.h"

// Common part of the line-record readers (PIRL, QUVAN, Lofta): every line
// is one record whose kind is told by two key characters at fixed columns
// and, for comment lines, a 27-character label. Data lines carry the time
// as yymmdd hhmmss words; the final steps make the times relative to the
// launch line (LAU) and add the pressure offset plus 0.4 hPa to every
// pressure. A value word that is absent (a line cut short) or not a decimal number
// is missing (-999), as is the time of a record whose date word is not
// yymmdd or whose time word is not hhmmss with an optional fraction (digits
// after a point); launch observations outside their physical range are
// missing.
//
// Error texts, each ending in a line break, in the order they can occur:
// "Sounding data (S) line occurs before launch (LAU) line in file." (reading
// stops there and nothing else is said), "No launch line (LAU) found in
// file.", "Launch date or time is invalid: " and what is wrong with which
// field (a date word that is not yymmdd, a time word that is not hhmmss
// with an optional fraction, a field out of range, a day its month does not
// have: "day is 29 (the LAU line, line 3), but February 2023 has 28 days"),
// "No sounding data found in file.". A file refused for a resource bound or
// a NUL byte gives that reason alone.
class LineRecordReader : public SoundingReader {
public:
    ~LineRecordReader() override;

    // Word 3 sonde id, word 4 date yymmdd, word 5 time hhmmss[.s].
    void parseLaunchLine(const std::string& line);

    // Kind of line by the reader's key table; lines shorter than 36
    // characters have none.
    LineKind classifyLine(const std::string& line) const;
    // Words 6 to 13 of a launch-observation line; launch altitude from word
    // 14, or, with GPS altitude, launch and GPS altitude from word 20.
    void parseLaunchObsLine(const std::string& line, double missing);
    // Flag, time and words 6 to 17 of a data line, plus word 20 as GPS
    // altitude when the file has it (else missing); appends the record.
    void parseDataLine(const std::string& line, double missing);


protected:
    typedef std::vector<std::pair<LineKey, LineKind>> KeyTable;

    // keys (a table that lives as long as the program) tells the kinds.
    LineRecordReader(std::istream& input, int key1Column, int key2Column,
                     int labelColumn, const KeyTable& keys);

    // own, then the keys every line-record file has: data (D S), launch
    // observations (D A), launch (T L), the operator name/comments, data
    // type and observation source comment lines, and the D P, T V and T F
    // lines, passed over. The first entry of a key tells its kind, so a
    // reader's own entry stands for a shared one (the format version line).
    static KeyTable withSharedKeys(const KeyTable& own);
    // The same with the keys of the files keyed at columns 6 and 10 (QUVAN
    // and Lofta) added: PTU-wind time (T T) and the project name/flight id,
    // operator name, operator comments and sonde dynamic errors comment
    // lines.
    static KeyTable withColumn6Keys(const KeyTable& own);

    // The reading loop from line on. Returns false when it stopped at a data
    // line before any launch line (error text appended, reader invalid).
    bool readRecords(std::string line);
    // Any kind other than data, launch-observation and launch lines. A
    // reader reads the kinds it reads in a way of its own and leaves the
    // rest to this one, which reads them as all the readers do: the project
    // pieces, operator pieces, standard comments, operator name, operator
    // comments, data type, observation source, pressure offset and PTU-wind
    // time difference; other kinds are passed over.
    virtual void parseOtherLine(LineKind kind, const std::string& line);

    // Description, relative times, pressure offset, launch checks (nothing
    // after a refusal).
    void finalSteps();
    // Fixed texts and the check for data.
    void finishConstruction();

    // The number at the start of word; missing when it equals the file's
    // missing code or is no number.
    static double codedValue(std::string_view word, double code, double missing);
    // The values of words 6 to last (at most 17) and of word 20 of a data or
    // launch-observation line split into w[0 .. 19], into v[6 .. last] and
    // v[20], each missing where it carries its missing code.
    static void valueWords(const std::string_view* w, int last, double missing,
                           double (&v)[21]);

    // Comment-line actions.
    void readProjectPieces(const std::string& line);
    void readObsSource(const std::string& line);
    void readOperatorPieces(const std::string& line);
    void readStandardComments(const std::string& line);
    void appendComment(const std::string& text);
    void readPressureOffset(const std::string& line);
    void readPtuWindTime(const std::string& line);
    // The sonde model: comma-separated piece `piece` (from 0) of the line
    // after its first `skip` words, when the line has that many pieces.
    void readSondeModel(const std::string& line, int skip, std::size_t piece);
    // text up to its first comma into before, the rest after the comma
    // without its leading blanks into after (empty without a comma).
    static void splitAtComma(const std::string& text, std::string& before, std::string& after);

    int key1Column_;
    int key2Column_;
    int labelColumn_;
    const KeyTable* keys_;
    double pressureOffset_ = 0.0;   // hPa
    bool launchSeen_ = false;
    bool gpsAltitude_ = false;      // data lines carry word 20, GPS altitude
    double launchWord14_ = kMissingValue; // word 14 of the launch-observation line (m)
    std::string launchWhere_;       // "the LAU line, line 3"
    std::string collectedDescription_;
};
