/*
 * Hands all signal handling to SignalCleanup, which ends the program by the signal itself.
 */
#include "app/ProgramSignals.h"

#include "process/SignalCleanup.h"

void ProgramSignals::install()
{
    SignalCleanup::install(SignalCleanup::Ending::BySignal);
}
