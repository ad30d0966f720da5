#pragma once

#include "qc/QCStep.h"

class TdryTimeConstantCurve;

// Steps "updating time constants" and "dynamic tdry adjustment": the
// temperature sensor's time constant along the sounding, and the
// temperature corrected for the sensor's lag with it. The run's curve
// lives from the first step to the end of the second.
//
// Rule: updateTimeConstants builds the curve (TdryTimeConstantCurve) from
// "QCPres", "QCTdry" and the sensor's ventilation speed (VentilationSpeed,
// made from "QCDz" with the pressure's uncertainty: the file's pressure
// resolution, "RawPres" and "PresSmoothWL", 10 s when undefined).
// adjust, only when "TdryDynCor" is true and "TdryDynCorWL" (s) is defined,
// applies QCOpTdryDynCor to "QCTdry" with that curve (T + tau dT/dt over
// the movable range); the corrected values then pass the temperature
// limits (QCOpLimits, -100 to 50 deg C) as measured ones do.
//
// Source: first-order sensor lag, T_air = T_sensor + tau dT/dt, with tau
// from the bead's heat transfer (SensorTimeConstant).
class TemperatureLagCorrection : public QCStep {
public:
    using QCStep::QCStep;
    void updateTimeConstants(TdryTimeConstantCurve& curve);
    void adjust(const TdryTimeConstantCurve& curve);
};
