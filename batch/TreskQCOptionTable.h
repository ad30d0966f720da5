#pragma once

// The option table of the TreskQC console program, in usage order, ended
// by a null entry (see OptionSpec for the specifier format). The outputs'
// entries are their rows' (OutputKinds).
extern const char* const* const treskQCOptionTable;
