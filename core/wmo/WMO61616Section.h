#pragma once

#include <string>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOSection.h"

class Levels;

// Section 10 of a TEMP DROP part: "61616" (replaced by the remarks line
// "61616 ..." from the GUI) and the "62626 ..." remarks line.
class WMO61616Section : public WMOSection {
public:
    WMO61616Section(Levels* levels, int part);
    virtual ~WMO61616Section();

    // Replaces the 61616 group(s) by one group "61616 " + text at the start
    // of the section, on a new line.
    void setRemarks(const std::string& text);
    static void setRemarks(WMOSection& section, const std::string& text);

    // Replaces the 62626 line: environment, splash point and time, last
    // wind altitude, mean boundary-layer wind, version, retransmission
    // number (-1 none), corrected and last-report notes, deep-layer and
    // 150 m layer mean winds, ATCF identifier.
    void compose62626(const std::string& environment, int retransmission, bool corrected,
                      bool lastReport, const std::string& icao, const std::string& version,
                      const std::string& observationNumber, const std::string& atcf,
                      SoundingHeader header);
    static void compose62626(WMOSection& section, const std::string& environment,
                             int retransmission, bool corrected, bool lastReport,
                             const std::string& icao, const std::string& version,
                             const std::string& observationNumber, const std::string& atcf,
                             SoundingHeader header);
};
