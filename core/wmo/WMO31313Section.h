#pragma once

#include "sounding/SoundingHeader.h"
#include "wmo/WMOSection.h"

class Levels;

// Section 7: 31313 srrarasasa 8GGgg (sonde and system information, launch time
// as recorded).
class WMO31313Section : public WMOSection {
public:
    WMO31313Section(Levels* levels, int part, SoundingHeader header);
    virtual ~WMO31313Section();
};
