#include "qc/SoundingAcceptance.h"

#include <algorithm>

#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "qc/PhysicalConstants.h"
#include "qc/QCOpLimits.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SeriesName.h"
#include "sounding/SoundingHeader.h"

SoundingAcceptance::SoundingAcceptance(SeriesCollection& series, SoundingHeader& header)
    : series_(series), header_(header)
{
}

std::string SoundingAcceptance::dropLaunchPressureOffTheGround()
{
    // An ascent's launch observation is taken on the ground: a launch
    // pressure below any surface pressure on Earth is no observation of the
    // ground, and coded as the surface it would put the surface at the top.
    // The drop's launch observation is the aircraft's, at any height.
    // Nor does the sonde start below the ground: a launch pressure lower
    // than the first record's by more than the ripple of a pressure series
    // (PhysicalConstants::dropsondeRise, some 100 m near the ground) is no
    // observation of the ground the sonde rose from.
    if (!header_.ascending || !header_.launchPressurePresent) return std::string();
    DataSeries* pres = series_.find(SeriesName::RawPres);
    if (!pres || pres->size() == 0 ||
        !SeriesCompaction::hasAnyFlag(pres, 0, DataPoint::kObservationFlags))
        return std::string();
    const double launch = header_.launchPressure;
    int first = 1;
    while (first < pres->size() && !(pres->y(first) >= QCOpLimits::pressureLow &&
                                     pres->y(first) <= QCOpLimits::pressureHigh))
        ++first;
    std::string note;
    if (launch < PhysicalConstants::lowestSurfacePressure)
        note = "The launch pressure " + formatDouble("%.1f", launch) +
               " mb is higher than any ground on Earth (the surface pressure is " +
               formatDouble("%.0f", PhysicalConstants::lowestSurfacePressure) +
               " mb or more everywhere): it is missing, and the surface has no pressure";
    else if (first < pres->size() &&
             launch < pres->y(first) - PhysicalConstants::dropsondeRise)
        note = "The launch pressure " + formatDouble("%.1f", launch) +
               " mb is below the sonde's first pressure, " +
               formatDouble("%.1f", pres->y(first)) + " mb at " +
               formatDouble("%.1f", pres->x(first)) +
               " s: the sonde cannot start below the ground; the launch pressure is "
               "missing, and the surface has no pressure";
    else
        return std::string();
    pres->erase(0);
    header_.launchPressurePresent = false;
    return note;
}

std::string SoundingAcceptance::refusal(int records, bool discardBad) const
{
    if (std::string r = withoutUsableRecord(records, discardBad); !r.empty()) return r;
    // A pressure that never changes is no profile: coded, it would put
    // every level at that one pressure.
    return series_.noProfileReason();
}

std::string SoundingAcceptance::withoutUsableRecord(int records, bool discard) const
{
    // A usable record has a time the rule can place, a pressure within the
    // limits of what a sonde measures (QCOpLimits) and, when bad records
    // are discarded, no bad mark: without one there is no profile, only
    // the launch observation.
    std::vector<double> bad;
    if (const DataSeries* status = series_.find(SeriesName::RawStatus); status && discard) {
        for (const DataPoint& p : status->points())
            if (p.y() != 0.0) bad.push_back(p.x());
        std::sort(bad.begin(), bad.end());
    }
    std::vector<double> usable;  // the usable records' pressures in time order, hPa
    int outside = 0;             // records with a pressure outside the limits
    if (const DataSeries* pres = series_.find(SeriesName::RawPres)) {
        for (int i = 0; i < pres->size(); ++i) {
            const bool launchPoint =
                i == 0 && SeriesCompaction::hasAnyFlag(pres, 0, DataPoint::kObservationFlags);
            if (launchPoint) continue;
            if (std::binary_search(bad.begin(), bad.end(), pres->x(i))) continue;
            const double p = pres->y(i);
            if (p >= QCOpLimits::pressureLow && p <= QCOpLimits::pressureHigh)
                usable.push_back(p);
            else
                ++outside;
        }
    }
    if (!usable.empty()) return againstItsDirection(usable);
    const int placed = series_.placedRecords();
    const int marked = static_cast<int>(bad.size());
    std::string counts;
    auto add = [&counts](int n, const std::string& what) {
        if (n <= 0) return;
        if (!counts.empty()) counts += ", ";
        counts += formatInt("%d ", n) + what;
    };
    add(marked, marked == 1 ? "is marked bad" : "are marked bad");
    add(outside, (std::string(outside == 1 ? "has" : "have") + " a pressure outside " +
                  formatDouble("%.0f", QCOpLimits::pressureLow) + " to " +
                  formatDouble("%.0f", QCOpLimits::pressureHigh) + " mb"));
    add(placed - marked - outside,
        placed - marked - outside == 1 ? "has no pressure" : "have no pressure");
    add(records - placed, records - placed == 1 ? "has no time that can be placed"
                                                : "have no time that can be placed");
    return "The file has no usable data record (one with a time, a pressure and no bad "
           "mark): " +
           (records == 0 ? std::string("it holds no data record at all")
                         : "of its " + formatInt("%d", records) + " data records, " + counts) +
           "; file refused.\n";
}

std::string SoundingAcceptance::againstItsDirection(const std::vector<double>& pressures) const
{
    // The direction comes from the file (its kind, a header line, the time
    // steps of its rows); the pressure of the sonde tells it again: it falls
    // from step to step in an ascent and rises in a drop. A sounding whose
    // pressure goes the other way in most steps, and from its first record
    // to its last by more than the ripple of a pressure series
    // (PhysicalConstants::dropsondeRise), is no sounding of its direction:
    // read as one it gives a surface at the top, or nothing.
    const std::vector<double>& p = pressures;
    if (p.size() < 2) return std::string();
    int rises = 0, falls = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i] > p[i - 1]) ++rises;
        if (p[i] < p[i - 1]) ++falls;
    }
    const bool asc = header_.ascending;
    const int against = asc ? rises : falls;
    const double change = asc ? p.back() - p.front() : p.front() - p.back();
    if (against <= (asc ? falls : rises) || change <= PhysicalConstants::dropsondeRise)
        return std::string();
    return std::string("The file is read as ") + (asc ? "an ascent" : "a drop") +
           ", but the pressure " + (asc ? "rises" : "falls") + " in " +
           formatInt("%d", against) + " of the " +
           formatInt("%d", static_cast<int>(p.size() - 1)) +
           " steps between its usable records, from " + formatDouble("%.1f", p.front()) +
           " mb to " + formatDouble("%.1f", p.back()) + " mb: the sonde " +
           (asc ? "falls" : "rises") + "; file refused.\n";
}
