#pragma once
// Path text helpers of the export dialogs.

#include <string>

// The path up to, not including, its last "/" or "\"; the whole path when
// it has neither.
std::string directoryOf(const std::string& path);
