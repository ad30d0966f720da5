#include "qc/VentilationSpeed.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "data/SeriesWalk.h"
#include "qc/PhysicalConstants.h"

namespace {

// Normal standard deviation per median absolute deviation: 1 / Phi^-1(3/4).
constexpr double kMadToSigma = 1.4826;

// The two ends of one kind of window, each looked up by a cursor of its
// own: the start times and the end times each grow with the point, while
// a look-up by the series itself would cross the window at every call.
struct WindowCursors {
    explicit WindowCursors(const DataSeries& p) : start(p), end(p) {}
    SeriesWalk start;
    SeriesWalk end;
};

// The pressures at the ends of the window [t - half, t + half], moved
// inside the series where it reaches past an end (and cut where the series
// is shorter); false when either cannot be looked up.
bool windowEnds(const DataSeries& p, WindowCursors& at, double t, double half, double& t1,
                double& p1, double& t2, double& p2)
{
    const double first = p.x(0), last = p.x(p.lastIndex());
    t1 = t - half;
    t2 = t + half;
    if (t1 < first) {
        t2 = std::min(t2 + (first - t1), last);
        t1 = first;
    } else if (t2 > last) {
        t1 = std::max(t1 - (t2 - last), first);
        t2 = last;
    }
    if (!(t2 > t1)) return false;
    return at.start.yAt(t1, VentilationSpeed::widestWindow, p1) &&
           at.end.yAt(t2, VentilationSpeed::widestWindow, p2);
}

}  // namespace

double VentilationSpeed::scatter(const DataSeries& pressure, const DataSeries* rawPressure)
{
    if (!rawPressure || rawPressure->empty()) return 0.0;
    std::vector<double> dev;
    dev.reserve(pressure.size());
    SeriesWalk rawAt(*rawPressure);
    for (int i = 0; i < pressure.size(); ++i) {
        if (pressure.testFlags(i, DataPoint::kAnyFlag)) continue;   // launch, surface, override
        double raw = 0.0;
        if (rawAt.yAt(pressure.x(i), 0.0, raw)) dev.push_back(raw - pressure.y(i));
    }
    if (dev.empty()) return 0.0;
    // About their median, so that an offset put on the QC pressures counts
    // for nothing.
    const auto mid = dev.begin() + dev.size() / 2;
    std::nth_element(dev.begin(), mid, dev.end());
    const double centre = *mid;
    for (double& d : dev) d = std::fabs(d - centre);
    std::nth_element(dev.begin(), mid, dev.end());
    return kMadToSigma * *mid;
}

VentilationSpeed::VentilationSpeed(const DataSeries* pressure, const DataSeries* rawPressure,
                                   const DataSeries* temperature, const DataSeries* rh,
                                   const DataSeries* verticalVelocity, double resolution,
                                   double wavelength)
    : speed_(NameKey("VentilationSpeed"))
{
    if (!verticalVelocity) return;
    speed_ = DataSeries(*verticalVelocity, NameKey("VentilationSpeed"));
    if (!pressure || pressure->size() < 2) return;
    uncertainty_ = std::max(resolution, scatter(*pressure, rawPressure));
    const double needed = resolvedSteps * uncertainty_;   // hPa across the window
    const double narrowest = 0.5 * wavelength;
    WindowCursors narrowEnds(*pressure), rateEnds(*pressure), widestEnds(*pressure),
        chosenEnds(*pressure);
    SeriesWalk pressureAt(*pressure);
    for (int i = 0; i < speed_.size(); ++i) {
        const double t = speed_.x(i), w0 = speed_.y(i);
        double t1 = 0.0, p1 = 0.0, t2 = 0.0, p2 = 0.0;
        double w = w0;
        bool resolved = !windowEnds(*pressure, narrowEnds, t, narrowest, t1, p1, t2, p2) ||
                        std::fabs(p1 - p2) >= needed;
        // A noisy reading can wander by the needed change within the
        // spline's window where the sonde's own change is smaller: the
        // change at the rate over rateWindow must pass too.
        if (resolved && windowEnds(*pressure, rateEnds, t, 0.5 * rateWindow, t1, p1, t2, p2))
            resolved = std::fabs(p1 - p2) / (t2 - t1) * 2.0 * narrowest >= needed;
        if (!resolved) {
            // The spline's window does not resolve the pressure change: a
            // window as wide as the rate over the widest one asks for a
            // change of steadySteps, no wider than fits centred in the
            // series, and never narrower than a change of resolvedSteps.
            double half = 0.5 * widestWindow;
            if (windowEnds(*pressure, widestEnds, t, half, t1, p1, t2, p2) && p1 != p2) {
                const double rate = std::fabs(p1 - p2) / (t2 - t1);   // hPa/s
                const double steady = std::clamp(0.5 * steadySteps * uncertainty_ / rate,
                                                 narrowest, 0.5 * widestWindow);
                const double room =
                    std::min(t - pressure->x(0), pressure->x(pressure->lastIndex()) - t);
                half = std::max(std::min(steady, room),
                                std::clamp(0.5 * needed / rate, narrowest, 0.5 * widestWindow));
            }
            double p = 0.0, temp = 0.0, hum = 50.0;
            if (windowEnds(*pressure, chosenEnds, t, half, t1, p1, t2, p2) && p1 > 0.0 &&
                p2 > 0.0 && pressureAt.yAt(t, kSeriesGapLimit, p) && temperature &&
                temperature->yAt(t, kSeriesGapLimit, temp)) {
                if (!rh || !rh->yAt(t, kSeriesGapLimit, hum)) hum = 50.0;
                const double tv = virtualTemperature(p, temp, hum);
                // Hypsometric equation over the window: dz = (R Tv / g) ln(p1 / p2).
                w = PhysicalConstants::dryAirGasConstant * tv / PhysicalConstants::gravity *
                    std::log(p1 / p2) / (t2 - t1);
                ++widened_;
            }
        }
        if (std::isfinite(w) && std::fabs(w) > fastestSonde) w = std::copysign(fastestSonde, w);
        if (w != w0) speed_.setY(i, w);
    }
}
