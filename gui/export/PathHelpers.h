#pragma once
// Path text helpers of the export dialogs.

#include <string>

// The path up to, not including, its last "/" or "\"; the whole path when
// it has neither.
std::string directoryOf(const std::string& path);

// Why the system does not let a file be written at path, in its words
// ("No such file or directory", "Not a directory", "Permission denied",
// "Read-only file system", "Is a directory"): from the file when it
// exists, else from its directory. Empty when neither refuses it.
std::string unwritableReason(const std::string& path);

// "\n" and unwritableReason(path), or nothing when there is none: the
// line a message about a file that could not be written ends with.
std::string unwritableReasonLine(const std::string& path);
