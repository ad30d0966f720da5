#pragma once

// What a sounding file's kind carries beyond the columns every kind has.
// The processing asks for these rather than for the number of the sounding
// system; the row of each input kind says which of them it has.
struct SoundingCapabilities {
    // Three humidity values per record, the RH column and the two
    // sensors' columns: the series "RawRH1" to "RawRH3" are made from them
    // and the option "RHchoice" picks the one "RawRH" is.
    bool rhSensors = false;
    // Records marked by a bad CRC ("RawStatus" not 0): "DiscardBadCrcData"
    // removes them from the QC series and the statistics count them.
    bool crcStatus = false;
    // The sounding may be transmitted (the interactive program's Comm
    // page).
    bool transmission = false;
};
