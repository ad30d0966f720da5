/*
 * Saves each variable's value before its first change by set or unset, and writes the saved values
 * back on restore or destruction; a variable that did not exist before is removed again.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and puts the earlier values back.
class TestEnvironment {
public:
    ~TestEnvironment() { restore(); }
    void set(const char* name, const std::string& value)
    {
        remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    void unset(const char* name)
    {
        remember(name);
        ::unsetenv(name);
    }
    void restore()
    {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        saved_.clear();
    }

private:
    void remember(const char* name)
    {
        // Only the first change of a name is saved, so repeated calls still restore the value from
        // before the test.
        if (saved_.count(name)) return;
        const char* v = std::getenv(name);
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

