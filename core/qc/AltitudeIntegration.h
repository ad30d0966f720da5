#pragma once

#include "qc/QCStep.h"

class DataSeries;

// Step "compute altitudes": the heights "QCAltUp" (upwards from the
// surface) and "QCAltDn" (downwards from the launch altitude) integrated
// over the QC'd pressure, temperature and RH; QCEngine::altitudeSeries
// chooses which of them the levels and outputs use. Heights are
// geopotential, m.
//
// Rule: h is "SfcAltitude" (defined by the processing run at load), else
// QCEngine::surfaceAltitude; the header is QCEngine::launchHeader (with the
// launch overrides).
//  - An ascent with a launch altitude (or "launchAltOverride"): "QCAltUp"
//    is a copy of "QCPres" integrated from its start from h, or from the
//    override.
//  - A drop that reached the ground (QCEngine::hitSurface) without
//    "SfcAltUnknown": "QCAltUp" is a copy of "QCPres" integrated from its
//    end from "sfcAltOverride", else h. With a launch altitude, down:
//    "QCAltDn" is integrated from its start from the launch altitude's
//    geopotential height (the aircraft's altitude is geometric), anchored
//    on the launch observation (flag 1 on "QCPres"), else on a temporary
//    point at -1 s holding the first raw pressure (it stays in "QCAltDn"
//    only).
//
// Source: the hypsometric equation (QCOpAltitude, layerThickness in
// MetHelpers.h); geometric and geopotential heights by GeopotentialHeight.
class AltitudeIntegration : public QCStep {
public:
    using QCStep::QCStep;
    void run();
    // dn made from "QCPres" and integrated down from the geopotential
    // height of launchAltitude (geometric, m: the aircraft's GPS altitude),
    // anchored as above; false when there is nothing to anchor it on.
    bool down(DataSeries& dn, double launchAltitude);
};
