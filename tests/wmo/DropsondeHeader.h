#pragma once

#include "../support/HeaderFields.h"
#include "sounding/SoundingHeader.h"

// The header of the test dropsonde: launched at 25.12 N, 73.2 W on 10
// September 2024 at hour:minute:00 UTC, no codes of its own.
inline SoundingHeader dropsondeHeader(int hour, int minute)
{
    SoundingHeader h;
    h.ascending = false;
    h.launchLatitude = 25.12;
    h.launchLatitudePresent = true;
    h.launchLongitude = -73.2;
    h.launchLongitudePresent = true;
    HeaderFields::setClock(h, 2024, 9, 10, hour, minute, 0);
    return h;
}
