#pragma once

#include <initializer_list>
#include <string>

// Puts an assignment "NAME=value" into the process environment (any
// length) and re-reads the time zone, so "TZ=GMT0" puts the process at UTC
// for every later local-time conversion. False when the text is not of the
// form NAME=value or the environment refused it.
bool setEnvironment(const std::string& assignment);

// Looks for a readable file: first "./" + name; then, when the environment
// variable named by variable (TRESKCONFIG when variable is empty) is set,
// its value + "/" + name. path receives the last candidate tried.
bool findConfigFile(std::string& path, const std::string& name,
                    const std::string& variable = "");

// The same places, but the first candidate that is there at all counts,
// readable or not (a file without read permission, a directory, one whose
// read fails): only a name that names nothing moves the lookup on. Whoever
// opens the file then refuses what cannot be read, with the reason, rather
// than running on another file's settings.
bool findPresentConfigFile(std::string& path, const std::string& name,
                           const std::string& variable = "");

// When the environment variable is not set, sets it for this process to the
// first of the running program's directory + relative (e.g. "/../share/tresk")
// that holds a regular file tresk.xml; so an installed program finds the
// configuration files installed beside it. Returns whether it set it.
bool defaultConfigDirectory(const std::string& variable,
                            std::initializer_list<const char*> relatives);
