#pragma once

#include <map>
#include <string>

// The build's revision stamp by key. A build made in a git checkout has
//   "SVNREVISION"        = "Revision: " + the short commit hash
//   "SVNLASTCHANGEDDATE" = "Last Changed Date: " + the commit date
//                          ("2024-05-01 12:34:56 +0200 (Wed, 01 May 2024)");
// a build made elsewhere has neither key. Use a value only when its key is
// present.
class BuildInfo {
public:
    BuildInfo();
    virtual ~BuildInfo() = default;

    const std::map<std::string, std::string>& values() const { return values_; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The value of key; empty when absent.
    std::string value(const std::string& key) const;

    // "Last Changed Date: " text for an ISO date "YYYY-MM-DD hh:mm:ss +zzzz"
    // (the weekday and date are appended in parentheses when the date can be
    // read).
    static std::string lastChangedText(const std::string& isoDate);

private:
    std::map<std::string, std::string> values_;
};
