/*
 * Two steps that share a time-constant curve owned by the caller. updateTimeConstants rebuilds it
 * from the QC pressure, temperature and a ventilation speed derived from the vertical velocity.
 * adjust then uses that curve to correct the QC temperature for lag, so it needs the curve already
 * built.
 */
#include "qc/TemperatureLagCorrection.h"

#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "qc/QCOpLimits.h"
#include "qc/QCOpTdryDynCor.h"
#include "qc/TdryTimeConstantCurve.h"
#include "qc/VentilationSpeed.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SeriesName.h"

void TemperatureLagCorrection::updateTimeConstants(TdryTimeConstantCurve& curve)
{
    if (!collection_) return;
    double wl = 10.0;
    if (!optionValue(OptionName::PresSmoothWL, wl)) wl = 10.0;
    const VentilationSpeed vent(series(SeriesName::QCPres), series(SeriesName::RawPres),
                                series(SeriesName::QCTdry), series(SeriesName::QCRH),
                                series(SeriesName::QCDz), collection_->pressureResolution(), wl);
    // build only walks the ventilation series while it runs and keeps no reference to it. That is
    // why vent can end with this function.
    curve.build(series(SeriesName::QCPres), series(SeriesName::QCTdry), &vent.series());
}

void TemperatureLagCorrection::adjust(const TdryTimeConstantCurve& curve)
{
    bool on = false;
    double wl = 0.0;
    if (!config_ || !config_->getBool(OptionName::TdryDynCor, on) || !on) return;
    if (!optionValue(OptionName::TdryDynCorWL, wl)) return;
    QCOpTdryDynCor op;
    op.apply(series(SeriesName::QCTdry), curve, wl);
    // The corrected values pass the same limits as the measured ones.
    QCOpLimits().rangeCheck(series(SeriesName::QCTdry), QCOpLimits::temperatureLow,
                            QCOpLimits::temperatureHigh);
}
