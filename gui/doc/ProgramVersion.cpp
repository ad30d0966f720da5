/*
 * Builds the shown version text from the file version macro the build defines, or from an empty
 * text when none is defined.
 */
#include "doc/ProgramVersion.h"

std::string ProgramVersion::fileVersion()
{
#if defined(TRESK_FILE_VERSION)
    return TRESK_FILE_VERSION;
#else
    return std::string();
#endif
}

std::string ProgramVersion::text()
{
    return fromFileVersion(fileVersion());
}

std::string ProgramVersion::fromFileVersion(const std::string& fileVersion)
{
    std::string text;
    text.reserve(fileVersion.size());
    for (char c : fileVersion) {
        if (c == ',') text += '.';
        else if (c != ' ') text += c;
    }
    const std::string::size_type dot = text.rfind('.');
    // This cuts the last field: "1, 2" becomes "1.2", then "1".
    if (dot != std::string::npos) text.erase(dot);
    return text;
}
