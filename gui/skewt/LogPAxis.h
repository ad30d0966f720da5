#pragma once
// A frame whose unit height is log pressure: 0 at the bottom pressure pb,
// 1 at the top pressure pt (both mb).

#include "skewt/SkewTFrame.h"

class LogPAxis : public SkewTFrame {
public:
    // pt, pb in mb (pt < pb).
    LogPAxis(SkewTPlotter& plotter, double left, double right, double bottom, double top,
             double pt, double pb);
    ~LogPAxis() override;

    // log10(p / pb) / log10(pt / pb): unit height of the pressure p (mb).
    double heightOf(double p) const;
    // pb * 10^(y * log10(pt / pb)): the pressure (mb) at unit height y.
    double pressureAt(double y) const;

    double topPressure() const { return pt_; }
    double bottomPressure() const { return pb_; }

protected:
    double pt_, pb_;
    double logSpan_;
};
