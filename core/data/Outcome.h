#pragma once

#include <string>
#include <utility>

// What an operation of the core or the file formats that can fail returns:
// whether it succeeded and, when it did not, why (a text for the user, in
// the operation's words). The one way these layers tell a failure; the
// interactive program's dialogs show the reason.
class Outcome {
public:
    static Outcome success() { return Outcome(); }
    static Outcome failure(std::string reason) { return Outcome(std::move(reason)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty when ok().
    const std::string& reason() const { return reason_; }

private:
    Outcome() = default;
    explicit Outcome(std::string reason) : ok_(false), reason_(std::move(reason)) {}

    bool ok_ = true;
    std::string reason_;
};
