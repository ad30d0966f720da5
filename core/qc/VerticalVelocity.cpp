/*
 * Computes the vertical velocity "QCDz" through QCOpFallRate. When the pressure series is absent
 * or has fewer than three points, the operation gets the bare wavelength. Otherwise it gets a
 * pressure spline held in the engine's pointer, which is rebuilt only when it no longer matches
 * the pressures and the wavelength.
 */
#include "qc/VerticalVelocity.h"

#include "config/OptionName.h"
#include "data/DataSeries.h"
#include "qc/QCOpFallRate.h"
#include "qc/SeriesSpline.h"
#include "sounding/SeriesName.h"

VerticalVelocity::VerticalVelocity(QCEngine& owner, std::unique_ptr<SeriesSpline>& fit)
    : QCStep(owner), fit_(fit)
{
}

void VerticalVelocity::run()
{
    double wl = 10.0;
    // Resetting after a failed lookup keeps 10 s, whatever the lookup left in wl.
    if (!optionValue(OptionName::PresSmoothWL, wl)) wl = 10.0;
    QCOpFallRate op;
    const DataSeries* pres = series(SeriesName::QCPres);
    // Too few points for a spline: the kept spline is left untouched, neither checked nor
    // replaced.
    if (!pres || pres->size() < 3) {
        op.apply(pres, series(SeriesName::QCTdry), series(SeriesName::QCRH),
                 series(SeriesName::QCDz), wl);
        return;
    }
    if (!fit_ || !fit_->builtFrom(*pres, wl)) {
        fit_.reset();   // before the new one is built: one at a time
        fit_ = std::make_unique<SeriesSpline>(*pres, wl);
    }
    op.apply(pres, series(SeriesName::QCTdry), series(SeriesName::QCRH), series(SeriesName::QCDz),
             *fit_);
}
