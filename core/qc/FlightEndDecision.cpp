/*
 * Decides from the heights given for a still-falling sonde's last record whether its surface point
 * stays. It counts how many of those heights lie more than farAboveGround above the ground and
 * builds the matching warning text. The constructor sets kept_ and warning_ once; the accessors
 * only read them.
 */
#include "qc/FlightEndDecision.h"

#include "data/TextHelpers.h"

FlightEndDecision::FlightEndDecision(const std::string& falling,
                                     const std::vector<Evidence>& evidence, double ground,
                                     bool groundKnown)
{
    // With no heights nothing can be decided: kept_ stays true, and a warning is written only when
    // the ground's height is known.
    if (evidence.empty()) {
        if (groundKnown)
            warning_ = "Surface observation kept, though the file cannot show that it was "
                       "reached: " + falling + ", and it gives neither a GPS altitude there "
                       "nor a launch altitude to integrate the height down from";
        return;
    }
    // Over ground of unknown height the heights are measured from the sea:
    // they only say where the ground would be.
    const double base = groundKnown ? ground : 0.0;
    int far = 0;
    std::string said;
    for (const Evidence& e : evidence) {
        // Example: with the ground at 120 m and heights of 900 and 400 m, only 780 m exceeds 500,
        // so far is 1 of 2 and the disagreement warning is chosen.
        if (e.height - base > farAboveGround) ++far;
        said += (said.empty() ? "" : " and ") + e.what + " " + formatDouble("%.0f", e.height) +
                " m";
    }
    const std::string where = falling + ", with " + said;
    const int all = static_cast<int>(evidence.size());
    if (!groundKnown) {
        if (far == all)
            warning_ = "Surface observation kept as \"DropsondeHitSfc\" says, the height of the "
                       "ground being unknown (\"SfcAltUnknown\"): " + where +
                       ": if the sonde reached the ground there, the ground lies at about " +
                       formatDouble("%.0f", evidence.front().height) + " m";
        return;
    }
    // When every height lies within 500 m of known ground, the surface stays and no warning is
    // set.
    if (far == 0) return;
    if (far < all) {
        warning_ = "Surface observation kept, though it may not have been reached: " + where +
                   ", which disagree on whether it was more than " +
                   formatDouble("%.0f", farAboveGround) + " m above the ground (" +
                   formatDouble("%.0f", ground) + " m)";
        return;
    }
    kept_ = false;
    warning_ = "No surface observation: " + where + ", more than " +
               formatDouble("%.0f", farAboveGround) + " m above the ground (" +
               formatDouble("%.0f", ground) +
               " m): the sonde was still in flight when its records end";
}
