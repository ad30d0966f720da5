#pragma once

#include "batch/ArgIterator.h"

// An argument source that can start over from its first argument.
class RewindableArgIterator : public ArgIterator {
public:
    ~RewindableArgIterator() override;
    const char* curr() const override = 0;
    void next() override = 0;
    const char* fetch() override = 0;
    // Goes back to the first argument.
    virtual void rewind() = 0;
};
