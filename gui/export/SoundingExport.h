#pragma once
// Saves a sounding's columns as a data file: asks for the file name and
// writes it with the writer of the chosen file type (filter pairs in the
// order of OutputKinds::saved, then others: OutputKinds::saveFilters).

#include "run/ProcessingRun.h"
#include "sounding/SoundingHeader.h"

#include <string>
#include <vector>

class SoundingExport {
public:
    // columns: thirteen arrays of rows doubles (-999 = empty; null = absent)
    // in the order time (s), pressure (hPa), temperature (deg C), RH (%),
    // wind speed (m/s), wind direction (deg), U, V (m/s), latitude,
    // longitude (deg), altitude, GPS altitude (m), ascent rate (m/s).
    // firstRow: the table's first row is a launch or surface row (left out
    // of CSV data lines).
    SoundingExport(const std::string& title, const std::string& initialDir,
                   const std::string& defaultName, const std::string& defaultExt,
                   const std::vector<std::string>& filters, SoundingHeader header,
                   ProcessingRun::AttributeList attributes, int rows,
                   const double* const columns[13], bool firstRow);
    virtual ~SoundingExport();

    // The directory of the written file; empty when nothing was written.
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};
