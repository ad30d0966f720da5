#pragma once

#include <istream>
#include <string>
#include <vector>

#include "input/SoundingReader.h"

// Reads the keyword/column CSV sounding file: header lines "key,value"
// (case-insensitive keys, unknown keys ignored), a "Fields" line naming the
// data columns, and "Data," lines with one value per column (an empty value
// or one that is not a number is missing). A header value between double
// quotes keeps its commas, and a doubled quote in it stands for one quote.
// Launch observations that are not numbers or are outside their physical
// range are missing.
//
// Refused, with the reason (and line number) in the error text: a launch
// date or time field absent or out of range, no record, a data line with
// the wrong number of values, columns that do not cover every record.
// Units as in SoundingReader.h.
class CsvReader : public SoundingReader {
public:
    CsvReader(std::istream& input, const std::string& firstLine);
    ~CsvReader() override;

    void readAll(const std::string& firstLine);
    void parseHeaderLine(const std::string& line);
    void parseFieldList(const std::string& line);
    void parseDataLine(const std::string& line);

    // The line cut at every comma, each piece trimmed (quotes do not protect
    // a comma); an empty line gives one empty piece.
    static std::vector<std::string> splitCommas(const std::string& line);

    // Fills an empty column with record-count missing values.
    void padColumns(std::vector<double>& column);

    int fieldCount() const { return fieldCount_; }

private:
    std::vector<double>* columnNamed(const std::string& name);

    int fieldCount_ = 0;
    std::vector<std::vector<double>*> columnOrder_;  // not owned; null: skipped
    bool rejectedDataLine_ = false;
    std::string rejectedReason_;   // the first rejected data line
};
