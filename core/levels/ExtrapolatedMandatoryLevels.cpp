#include "levels/ExtrapolatedMandatoryLevels.h"

#include "data/MetHelpers.h"
#include "levels/Levels.h"
#include "qc/PhysicalConstants.h"

void ExtrapolatedMandatoryLevels::extrapolatedMandatoryLevel(int index, double t, double p)
{
    double pm = mandatory_[index];
    double temp, z, rh, tm;
    if (!at(tdry_, t, temp) || !at(alt_, t, z))
        return;
    // The QC's guess for the surface where the RH is missing.
    if (!at(rh_, t, rh))
        rh = PhysicalConstants::surfaceHumidity;
    if (!owner_.extrapolationStep(p, temp, pm, tm))
        return;
    // Hypsometric equation over the extrapolated layer.
    double dz = layerThickness(p, pm, temp, tm, rh, rh);
    if (dz == kMissingValue)
        return;
    Level l(LevelKind::ExtrapolatedAltitude);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, pm);
    l.setValue(LevelVariable::Altitude, z + dz);
    levels_.push_back(l);
}

void ExtrapolatedMandatoryLevels::run()
{
    if (count(pres_) == 0)
        return;
    int top = ascending_ ? pres_->lastIndex() : 0;
    double t = pres_->x(top), p = pres_->y(top);
    for (int k = 0; k < (int)mandatory_.size(); ++k) {
        double d = mandatory_[k] - p;
        if (d >= -25.0 && d <= -0.01) {
            // A surface within the pressure code's 0.1 hPa of the top is
            // reached there (a standard level), not extrapolated.
            if (roundHalfUp(p * 10.0) != roundHalfUp(mandatory_[k] * 10.0))
                extrapolatedMandatoryLevel(k, t, p);
            break;
        }
    }
    if (ascending_ || hasSurfacePoint_)
        return;
    int last = pres_->lastIndex();
    t = pres_->x(last);
    p = pres_->y(last);
    for (int k = 0; k < (int)mandatory_.size(); ++k) {
        double d = mandatory_[k] - p;
        if (d > 1.0 && d <= 25.0) {
            extrapolatedMandatoryLevel(k, t, p);
            break;
        }
    }
}
