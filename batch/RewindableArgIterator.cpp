#include "RewindableArgIterator.h"

RewindableArgIterator::~RewindableArgIterator() = default;
