#include "doc/DocChanges.h"

// The signal is written by moc; a document owns one DocChanges.
