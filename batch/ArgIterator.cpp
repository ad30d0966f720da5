/*
 * Default fetch reads the current argument first, then moves past it.
 */
#include "batch/ArgIterator.h"

ArgIterator::~ArgIterator() = default;

const char* ArgIterator::fetch()
{
    const char* arg = curr();
    next();
    return arg;
}
