#pragma once

#include "batch/RewindableArgIterator.h"

// The arguments of an argv-style array of count texts (the array is not
// copied and must outlive the iterator). A null element stops the walk:
// next() and fetch() do not move past it.
class ArgvIterator : public RewindableArgIterator {
public:
    // A negative count or a null array counts as no arguments.
    ArgvIterator(int count, const char* const* array);
    ~ArgvIterator() override;

    const char* curr() const override;
    void next() override;
    const char* fetch() override;
    void rewind() override;

    int index() const { return index_; }

private:
    int index_;
    int count_;
    const char* const* array_;
};
