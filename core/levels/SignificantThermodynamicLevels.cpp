/*
 * Finds the significant temperature levels, then the RH ones, giving each new kind the other
 * variable at its time.
 */
#include "levels/SignificantThermodynamicLevels.h"

#include "levels/Levels.h"
#include "levels/SignificantLevelSplit.h"

void SignificantThermodynamicLevels::run()
{
    SignificantLevelSplit split(owner_);
    split.pass(tdry_, LevelKind::GDLTemperature, LevelVariable::Temperature, tdryDelta_, 0);
    owner_.fillVariable(LevelKind::GDLTemperature, rh_, LevelVariable::RH);
    // This pass runs after the RH fill, so the new temperature levels count as anchors of the RH
    // split.
    split.pass(rh_, LevelKind::GDLRH, LevelVariable::RH, rhDelta_, 0);
    owner_.fillVariable(LevelKind::GDLRH, tdry_, LevelVariable::Temperature);
}
