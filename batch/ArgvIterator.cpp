/*
 * Walks a caller's argv array by index without copying it; rewind restarts at the first element.
 */
#include "batch/ArgvIterator.h"

ArgvIterator::ArgvIterator(int count, const char* const* array)
    : index_(0), count_(array != nullptr && count > 0 ? count : 0), array_(array)
{
}

ArgvIterator::~ArgvIterator() = default;

const char* ArgvIterator::curr() const
{
    if (index_ >= count_) return nullptr;
    return array_[index_];
}

void ArgvIterator::next()
{
    if (index_ >= count_ || array_[index_] == nullptr) return;
    ++index_;
}

const char* ArgvIterator::fetch()
{
    // Checked in one step so a null element is neither handed out nor skipped.
    if (index_ >= count_ || array_[index_] == nullptr) return nullptr;
    return array_[index_++];
}

void ArgvIterator::rewind()
{
    index_ = 0;
}
