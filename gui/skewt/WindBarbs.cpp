#include "skewt/WindBarbs.h"

#include "skewt/WindBarb.h"

#include <algorithm>
#include <cmath>
#include <limits>

WindBarbs::WindBarbs(SkewTPlotter& plotter, double left, double right, double bottom,
                     double top, double pt, double pb, const std::vector<double>& speeds,
                     const std::vector<double>& directions,
                     const std::vector<double>& pressures, int n)
    : LogPAxis(plotter, left, right, bottom, top, pt, pb), n_(n),
      logTop_(std::log10(pt)), logBottom_(std::log10(pb))
{
    const std::size_t count = std::min({speeds.size(), directions.size(), pressures.size()});
    samples_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double p = pressures[i];
        if (pt_ <= p && p <= pb_)
            samples_.emplace_back(p, speeds[i], directions[i]);
    }
    // One sort, highest pressure first; equal pressures keep their order.
    std::stable_sort(samples_.begin(), samples_.end());
    if (n_ > 0 && pb_ - pt_ >= 1.0)
        binWidth_ = (logBottom_ - logTop_) / n_;
}

WindBarbs::~WindBarbs() = default;

int WindBarbs::binOf(double p) const
{
    if (p < 0.1 || n_ <= 0 || pb_ - pt_ < 1.0)
        return 0;
    return static_cast<int>((logBottom_ - std::log10(p)) / binWidth_);
}

void WindBarbs::draw()
{
    if (n_ <= 0 || samples_.empty() || pb_ - pt_ < 1.0)
        return;
    const double r = aspectCorrection();
    // The top of the barb drawn last: the next one starts above it, so
    // that no two barbs cross however long their staffs are on the strip.
    double drawnTop = -std::numeric_limits<double>::infinity();
    for (const WindSample& s : samples_) {
        if (s.pressure < pt_)
            continue;
        // The first (highest-pressure) sample of each bin that clears the
        // barb below is the one shown.
        const int bin = binOf(s.pressure);
        if (usedBins_.count(bin))
            continue;
        WindBarb barb(*this, 0.5, heightOf(s.pressure), s.speed, s.direction, r);
        double low = 0.0, high = 0.0;
        barb.verticalExtent(low, high);
        if (low <= drawnTop)
            continue;
        usedBins_.insert(bin);
        barb.draw();
        drawnTop = high;
    }
}
