/*
 * Snapshots the run's four generation counters, then compares two snapshots, setting one part bit
 * for each counter that differs.
 */
#include "doc/RunChanges.h"

#include "run/ProcessingRun.h"

RunChanges::Generations RunChanges::of(const ProcessingRun& run)
{
    Generations now;
    now.rhSensor = run.rhSensorGeneration();
    now.qc = run.qcGeneration();
    now.levels = run.levelsGeneration();
    now.message = run.wmoGeneration();
    return now;
}

RunChanges RunChanges::between(const Generations& before, const Generations& after)
{
    int parts = 0;
    // Any difference counts, not only a rise: before all -1 and after rhSensor 0 and qc 0 gives
    // RawSeries|QCSeries, that is 3.
    if (before.rhSensor != after.rhSensor) parts |= RawSeries;
    if (before.qc != after.qc) parts |= QCSeries;
    if (before.levels != after.levels) parts |= LevelList;
    if (before.message != after.message) parts |= Message;
    return RunChanges(parts);
}
