#pragma once
// The column of wind barbs at the right of the diagram: the pressure range
// is cut into N bins of equal log-pressure width and each bin shows the
// barb of its highest-pressure wind whose strokes stay clear of the barb
// shown below it (WindBarb::verticalExtent), so that no two barbs cross
// (a bin where none does shows none).

#include "skewt/LogPAxis.h"
#include "skewt/WindSample.h"

#include <set>
#include <vector>

class WindBarbs : public LogPAxis {
public:
    // speeds (m/s), directions (degrees) and pressures (mb), one per wind;
    // n the number of bins.
    WindBarbs(SkewTPlotter& plotter, double left, double right, double bottom, double top,
              double pt, double pb, const std::vector<double>& speeds,
              const std::vector<double>& directions, const std::vector<double>& pressures,
              int n);
    ~WindBarbs() override;

    void draw();

    // The bin of the pressure p (mb), counted from 0 at the bottom; 0 when p
    // < 0.1, N <= 0 or the range is under 1 mb.
    int binOf(double p) const;

    // The winds within the range, highest pressure first.
    const std::vector<WindSample>& samples() const { return samples_; }
    const std::set<int>& usedBins() const { return usedBins_; }

private:
    int n_;
    std::vector<WindSample> samples_;
    std::set<int> usedBins_;
    double logTop_, logBottom_;
    double binWidth_ = 0.0;
};
