#pragma once

#include <string>

// The name of a series or an option, ordered by plain byte-wise comparison
// of the strings.
class NameKey {
public:
    NameKey() = default;
    NameKey(const std::string& name) : name_(name) {}
    NameKey(const char* name) : name_(name ? name : "") {}
    NameKey(const NameKey&) = default;
    NameKey& operator=(const NameKey&) = default;
    virtual ~NameKey() = default;

    const std::string& name() const { return name_; }

    bool operator<(const NameKey& other) const { return name_ < other.name_; }
    bool operator==(const NameKey& other) const { return name_ == other.name_; }
    bool equals(const NameKey& other) const { return name_ == other.name_; }
    bool differs(const NameKey& other) const { return name_ != other.name_; }

private:
    std::string name_;
};
