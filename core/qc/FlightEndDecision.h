#pragma once

#include <string>
#include <vector>

// Whether a drop that is still falling at its last record reached the
// ground, from where the file places the sonde then. A sonde that met the
// ground or the sea stops falling there; one whose signal ends while it
// falls was either a moment from the ground (signal lost at the impact,
// or just before the splash) or still in flight. Which, only its height
// above the ground tells:
//
//  - the ground's height known (the surface altitude, 0 at sea): the drop
//    ended in flight when every height the file gives (its GPS altitude,
//    the height integrated down from the launch altitude) lies more than
//    farAboveGround above that ground; when they disagree, or the file
//    gives none, the surface is kept and the warning says so;
//  - the ground's height unknown ("SfcAltUnknown", a drop over land):
//    there is no ground to measure the heights from, so they decide
//    nothing; the surface is kept as "DropsondeHitSfc" says. Where every
//    height lies more than farAboveGround above the sea, the warning says
//    at what height the ground would lie if the sonde reached it there.
//
// Heights are geometric, m.
class FlightEndDecision {
public:
    // How far above the ground a sonde still falling at its last record
    // shows that it had not reached it, m: a sonde whose signal ends just
    // before the splash is a few tens of metres up at 10 to 15 m/s, GPS
    // altitudes are good to some 20 m, and a height integrated down from
    // the launch misses the ground by tens of metres at most.
    static constexpr double farAboveGround = 500.0;

    // One height the file gives for the sonde at its last record: what it
    // is ("a GPS altitude of") and the height, m.
    struct Evidence {
        std::string what;
        double height;
    };
    // falling: what the last record shows ("the drop ends at 476.0 s
    // (471.5 mb) still falling at 14.9 m/s"). ground: the ground's height
    // (m), read only when groundKnown.
    FlightEndDecision(const std::string& falling, const std::vector<Evidence>& evidence,
                      double ground, bool groundKnown);

    // False: the sonde was still in flight, and the drop has no surface.
    bool surfaceKept() const { return kept_; }
    // What the run warns of; empty for nothing.
    const std::string& warning() const { return warning_; }

private:
    bool kept_ = true;
    std::string warning_;
};
