#pragma once

#include "qc/QCStep.h"

// Step after the vertical velocity check, descending soundings that reached
// the ground (QCEngine::hitSurface; no progress name): a surface
// observation one frame interval after the last record, reported under
// "Surface Observation".
//
// Rule: tl is the latest last time of "QCPres", "QCTdry" and "QCRH"; every
// value is DataSeries::yAtExtrapolated at tl (least-squares line over the
// window of the nearer end). w = "QCDz" (window 10 s), else
// PhysicalConstants::surfaceFallVelocity; the fall distance d =
// PhysicalConstants::lastFrameInterval * w (nothing when d > 0: the sonde
// rises); the surface time ts = tl + lastFrameInterval. RH = "QCRH"
// (window 3 s) within 0..100, else surfaceHumidity; p = "QCPres" (window
// 20 s; nothing without it); with T = "QCTdry" (window 3 s) the surface
// pressure is pressureAtHeight(p, T, T, RH, RH, 0, d), without it p - d *
// surfacePressurePerMetre. (ts, ps), (ts, T) and (ts, RH) are appended with
// flag 2 to the series that have points, and (ts, ts) is inserted in time
// order into "QCTime" with flag 2.
//
// Source: the hypsometric equation (pressureAtHeight, MetHelpers.h) over
// the fall distance; the constants are in PhysicalConstants.h.
class SurfaceExtrapolation : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
