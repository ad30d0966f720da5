#pragma once
// Saves a sounding's columns as a data file: asks for the file name in the
// Save dialog and writes it with the writer of the chosen file type (filter
// pairs in the order of OutputKinds::saved, then others:
// OutputKinds::saveFilters). The caller shows a failure's reason.

#include "data/Outcome.h"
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
    // of CSV data lines). The columns are read by save(), so they must
    // outlive it; nothing is asked or written here.
    SoundingExport(const std::string& title, const std::string& initialDir,
                   const std::string& defaultName, const std::string& defaultExt,
                   const std::vector<std::string>& filters, SoundingHeader header,
                   ProcessingRun::AttributeList attributes, int rows,
                   const double* const columns[13], bool firstRow);
    virtual ~SoundingExport();

    // Asks for the file in the Save dialog and writes it whole, or leaves
    // it as it was: success when written, and when the operator cancelled
    // (nothing written then); a failure with the text to show when the
    // chosen type has no writer ("Don't know how to create a file of type
    // .x", "File output not yet implemented for type .x") or the file could
    // not be written ("Could not write the file <path>", then the writer's
    // and the system's reasons, each on a line of its own).
    Outcome save();

    // The directory of the written file; empty when nothing was written.
    const std::string& directory() const { return directory_; }

private:
    std::string title_;
    std::string initialDir_;
    std::string defaultName_;
    std::string defaultExt_;
    std::vector<std::string> filters_;
    SoundingHeader header_;
    ProcessingRun::AttributeList attributes_;
    int rows_;
    const double* columns_[13];
    bool firstRow_;
    std::string directory_;
};
