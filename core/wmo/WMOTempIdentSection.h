#pragma once

#include "sounding/SoundingHeader.h"
#include "wmo/WMOIdentSection.h"

class Levels;

// Section 1 of a TEMP part: MiMiMjMj [call sign] YYGGId|a4 and IIiii or
// 99LaLaLa QcLoLoLoLo MMMULaULo [h0h0h0h0im]. messageType 0 TT, 1 UU, 2 II.
class WMOTempIdentSection : public WMOIdentSection {
public:
    WMOTempIdentSection(Levels* levels, int part, SoundingHeader header, int messageType);
    virtual ~WMOTempIdentSection();
};
