#pragma once

#include <string>
#include <utility>

#include "data/Outcome.h"

// An Outcome that carries what the operation made when it succeeded: the
// value, or the failure with its reason (see Outcome). For an operation
// that finds or makes one thing, such as a module's entry.
template <typename T>
class OutcomeOf {
public:
    static OutcomeOf success(T value) { return OutcomeOf(Outcome::success(), std::move(value)); }
    static OutcomeOf failure(std::string reason)
    {
        return OutcomeOf(Outcome::failure(std::move(reason)), T{});
    }

    bool ok() const { return outcome_.ok(); }
    explicit operator bool() const { return outcome_.ok(); }
    // Empty when ok().
    const std::string& reason() const { return outcome_.reason(); }
    // The outcome without the value.
    const Outcome& outcome() const { return outcome_; }
    // What the operation made; the value-initialised T when it failed.
    const T& value() const { return value_; }

private:
    OutcomeOf(Outcome outcome, T value) : outcome_(std::move(outcome)), value_(std::move(value)) {}

    Outcome outcome_;
    T value_;
};
