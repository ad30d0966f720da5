/*
 * Defines the destructor of the argument source that can rewind to its first argument.
 */
#include "batch/RewindableArgIterator.h"

// The header only declares this destructor, and every derived class's destructor calls it, so it
// needs a definition here.
RewindableArgIterator::~RewindableArgIterator() = default;
