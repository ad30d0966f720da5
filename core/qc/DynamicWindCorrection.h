#pragma once

#include "qc/QCStep.h"

// Step "dynamic winds adjustment": the wind components corrected for the
// sonde's response to the wind's change as it falls or rises.
//
// Rule: only when "WindDynCor" is true and "WindDynCorWL" (s) is defined:
// QCOpWindDynCor with "QCDz" on "QCU", then on "QCV" (c + (|w| / g) dc/dt
// over the movable range, the same lag removed on ascents and descents);
// speed and direction are rebuilt from the components at every index, and
// the corrected winds then pass the speed limit (QCOpLimits, 150 m/s, the
// wind group judged on "QCWspd") as measured ones do.
//
// Source: a first-order lag of the sonde behind the wind, with the response
// time |w| / g (QCOpWindDynCor.h); speed and direction by
// windSpeedDirection (MetHelpers.h).
class DynamicWindCorrection : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
