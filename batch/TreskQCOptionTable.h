#pragma once

// The option table of the TreskQC console program, in usage order, ended
// by a null entry (see OptionSpec for the specifier format).
extern const char* const treskQCOptionTable[10];
