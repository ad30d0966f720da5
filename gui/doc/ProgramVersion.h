#pragma once
// The program's version text, made from the file version the build gives
// in the layout of a version resource ("major, minor, patch, build").

#include <string>

class ProgramVersion {
public:
    // The version text of this build ("1.0.0" for the file version
    // "1, 0, 0, 0"); empty when the build gives no file version.
    static std::string text();
    // The build's file version as given ("1, 0, 0, 0"); empty when none.
    static std::string fileVersion();
    // Every comma becomes a full stop, every blank is removed, then the last
    // full stop and everything after it are cut off: "2, 6, 1, 0" -> "2.6.1".
    // A text without a full stop is kept whole.
    static std::string fromFileVersion(const std::string& fileVersion);
};
