#pragma once

#include <map>
#include <string>
#include <vector>

// Text lines of a processing run by category ("Processing Steps",
// "QC Processing Errors", "QC Data Recovery Statistics",
// "Ambient Equilibration", "Surface Observation"). Categories come in plain
// byte-wise string order, lines in the order added.
class MessageLog {
public:
    MessageLog() = default;
    virtual ~MessageLog() = default;

    void add(const std::string& category, const std::string& line);
    void clear();
    std::vector<std::string> categories() const;
    // A copy of the category's lines; empty when the category is unknown.
    std::vector<std::string> lines(const std::string& category) const;

private:
    std::map<std::string, std::vector<std::string>> lines_;
};
