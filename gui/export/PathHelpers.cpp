/*
 * Cuts a path at its last separator; "/x" gives an empty string.
 */
#include "export/PathHelpers.h"

std::string directoryOf(const std::string& path)
{
    const std::string::size_type pos = path.find_last_of("/\\");
    if (pos == std::string::npos) {
        return path;
    }
    return path.substr(0, pos);
}
