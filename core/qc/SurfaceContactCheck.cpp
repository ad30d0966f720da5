#include "qc/SurfaceContactCheck.h"

#include <string>
#include <vector>

#include "config/OptionName.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/GeopotentialHeight.h"
#include "data/TextHelpers.h"
#include "qc/AltitudeIntegration.h"
#include "qc/FlightEndDecision.h"
#include "qc/PhysicalConstants.h"
#include "qc/QCEngine.h"
#include "qc/QCLogCategory.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SeriesName.h"
#include "sounding/SoundingHeader.h"
#include "sounding/StationaryPressureRule.h"

void SurfaceContactCheck::run()
{
    const char* const category = QCLogCategory::surfaceObservation;
    if (!surfaceReached() || !optionIsTrue(OptionName::DropsondeHitSfc)) return;
    const DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() == 0) return;
    const double last = p->y(p->lastIndex());
    if (collection_->endsAtAJump()) {
        // The records after the clock's jump are the sonde's too: it went
        // on falling, and where the placed ones end is no ground.
        surfaceNotReached();
        warn(category, "No surface observation: the drop ends where its clock goes back, at " +
                           formatDouble("%.1f", p->x(p->lastIndex())) + " s (" +
                           formatDouble("%.1f", last) + " mb), not at the ground");
        return;
    }
    if (last >= PhysicalConstants::lowestSurfacePressure) {
        fallAtTheEnd();
        return;
    }
    surfaceNotReached();
    warn(category, "No surface observation: the drop ends at " + formatDouble("%.1f", last) +
                       " mb, higher than any ground on Earth (the surface pressure is " +
                       formatDouble("%.0f", PhysicalConstants::lowestSurfacePressure) +
                       " mb or more everywhere)");
}

void SurfaceContactCheck::fallAtTheEnd()
{
    // A sonde that met the ground or the sea stopped falling there: the
    // stationary pressure rule saw the fall end, or the last record falls
    // slower than a sonde under its parachute does. Only a sonde still
    // falling at its last record can have lost its signal in flight.
    if (collection_->fallEnded()) return;
    const DataSeries* p = series(SeriesName::QCPres);
    const DataSeries* dz = series(SeriesName::QCDz);
    if (!p || p->size() == 0 || !dz || dz->size() == 0) return;
    const double t = p->x(p->lastIndex()), last = p->y(p->lastIndex());
    double w = 0.0;
    if (!dz->yAt(t, kSeriesGapLimit, w) || !(w <= -StationaryPressureRule::fallingSpeed)) return;

    // Where it was then, above the ground it was to meet ("sfcAltOverride",
    // else "SfcAltitude", 0 at sea level): by its GPS and by the height
    // integrated down from the launch altitude, both geometric (GPS
    // altitudes and the ground's height are; the integrated height is
    // converted from geopotential).
    // An operator's surface altitude is a known ground even over land
    // ("SfcAltUnknown"), as for the levels.
    double ground = 0.0, v = 0.0;
    bool groundKnown = !optionIsTrue(OptionName::SfcAltUnknown);
    if (optionValue(OptionName::sfcAltOverride, v)) {
        ground = v;
        groundKnown = true;
    } else if (optionValue(OptionName::SfcAltitude, v)) {
        ground = v;
    }
    std::vector<FlightEndDecision::Evidence> evidence;
    const DataSeries* gps = series(SeriesName::RawGpsAlt);
    double z = 0.0;
    if (gps && gps->yAt(t, kSeriesGapLimit, z)) evidence.push_back({"a GPS altitude of", z});
    const SoundingHeader hdr = owner_.launchHeader();
    DataSeries down{NameKey(SeriesName::QCAltDn)};
    if (hdr.launchAltitudePresent && AltitudeIntegration(owner_).down(down, hdr.launchAltitude) &&
        down.size() > 0 && down.x(down.lastIndex()) == t)
        evidence.push_back({"a height integrated down from the launch altitude (" +
                                formatDouble("%.0f", hdr.launchAltitude) + " m) of",
                            GeopotentialHeight::toGeometric(down.y(down.lastIndex()))});
    const std::string falling = "the drop ends at " + formatDouble("%.1f", t) + " s (" +
                                formatDouble("%.1f", last) + " mb) still falling at " +
                                formatDouble("%.1f", -w) + " m/s";
    const FlightEndDecision decision(falling, evidence, ground, groundKnown);
    if (!decision.surfaceKept()) surfaceNotReached();
    if (!decision.warning().empty()) warn(QCLogCategory::surfaceObservation, decision.warning());
}
