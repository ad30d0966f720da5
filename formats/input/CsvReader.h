#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/SoundingReader.h"

// Reads the keyword/column CSV sounding file: header lines "key,value"
// (case-insensitive keys, unknown keys ignored), a "Fields" line naming the
// data columns, and "Data," lines with one value per column (an empty value
// or one that is not a decimal number as a whole is missing). A header
// value between double quotes keeps its commas, and a doubled quote in it
// stands for one quote. Launch observations that are not decimal numbers or
// are outside their physical range are missing. A later "Fields" line names
// the columns of the data lines after it; a column it leaves out is missing
// in those records. Data lines read while no "Fields" line names the time
// are no records.
//
// Refused, with the reason (and line number) in the error text: a launch
// date or time field absent, not a whole number, out of range or a day its
// month does not have; a known header key with more fields than it has
// (value, and units for a launch observation: "Pressure,1,017.0" is
// refused); no record; a data line with the wrong number of values.
// Units as in SoundingReader.h.
class CsvReader : public SoundingReader {
public:
    CsvReader(std::istream& input, const std::string& firstLine);
    ~CsvReader() override;

    void readAll(const std::string& firstLine);
    void parseHeaderLine(const std::string& line);
    void parseFieldList(const std::string& line);
    // line: a data line, trimmed (a view into the line read).
    void parseDataLine(std::string_view line);

    // The line cut at every comma, each piece trimmed (quotes do not protect
    // a comma); an empty line gives one empty piece.
    static std::vector<std::string> splitCommas(const std::string& line);
    // The same as views into line, into pieces (its storage reused from
    // line to line).
    static void splitCommas(std::string_view line, std::vector<std::string_view>& pieces);

    // Fills a column up to record-count values with missing values.
    void padColumns(std::vector<double>& column);

    int fieldCount() const { return fieldCount_; }

private:
    std::vector<double>* columnNamed(const std::string& name);
    // The number of fields a line of a known key has (3 for a launch
    // observation: key, value, units; 2 for the others); 0 for a key that
    // is not read.
    static int fieldsOfKey(const std::string& key);
    // True for the keys whose value is a number (launch observations, date
    // and time, PTU-to-wind time difference).
    static bool isNumericKey(const std::string& key);

    int fieldCount_ = 0;
    std::vector<double> dataValues_;   // the values of the data line being read, by field
    std::vector<std::vector<double>*> columnOrder_;  // not owned; null: skipped
    // The fields of a data line whose values are read (field 1 is the first
    // after the key), each with its column: the first field naming each.
    std::vector<std::pair<std::size_t, std::vector<double>*>> readFields_;
    std::vector<char> fieldRead_;   // by field: 1 when in readFields_
    bool rejectedDataLine_ = false;
    std::size_t fieldNamesRead_ = 0;   // names on all Fields lines so far
    bool timeNamed_ = false;           // the last Fields line names the time
    int dataLines_ = 0;        // data lines of the right size read
    int firstDataLine_ = 0;    // the line of the first
    std::string rejectedReason_;   // the first rejected data line
};
