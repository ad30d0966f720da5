#pragma once

#include <string>
#include <vector>

class SeriesCollection;
class SoundingHeader;

// The checks a sounding passes when it is loaded, before any QC run: a
// file whose records give no profile of its direction is refused with its
// reason, and an ascent's launch pressure that cannot be the ground's
// leaves the raw series and the header. Pressures in hPa.
//
// Rules:
//  - an ascent's launch pressure is no observation of the ground when it is
//    below PhysicalConstants::lowestSurfacePressure (no ground on Earth
//    lies higher) or below its first record's pressure within QCOpLimits'
//    limits by more than PhysicalConstants::dropsondeRise (the sonde cannot
//    start below the ground): it is missing, and the surface has no
//    pressure. A drop's launch observation is the aircraft's, at any height;
//  - a usable record has a time that RecordTimeRule can place, a pressure
//    within QCOpLimits' limits and, where bad records are discarded, no bad
//    mark; a file without one is refused, its records counted by why;
//  - a file whose usable pressures never change is refused
//    (StationaryPressureRule: SeriesCollection::noProfileReason);
//  - a file whose usable pressures (in time order) go against its
//    direction in more steps than with it and from the first to the last
//    by more than PhysicalConstants::dropsondeRise (an ascent whose
//    pressure rises, a drop whose pressure falls) is refused.
//
// Source: the hydrostatic fall of pressure with height (an ascending sonde
// meets lower pressures, a descending one higher ones); the bound of the
// highest ground is in PhysicalConstants.h.
class SoundingAcceptance {
public:
    // The raw series and the header just made from the file (not owned;
    // both must outlive this object).
    SoundingAcceptance(SeriesCollection& series, SoundingHeader& header);

    // Removes an ascent's launch pressure that cannot be the ground's from
    // "RawPres" and from the header; returns the warning that says so,
    // empty when it stays.
    std::string dropLaunchPressureOffTheGround();
    // Why the file is refused ("...; file refused.\n"), empty when it is
    // accepted. records: the file's record count; discardBad: records with
    // a bad mark ("RawStatus" non-zero) are discarded.
    std::string refusal(int records, bool discardBad) const;

private:
    std::string withoutUsableRecord(int records, bool discardBad) const;
    std::string againstItsDirection(const std::vector<double>& pressures) const;

    SeriesCollection& series_;
    SoundingHeader& header_;
};
