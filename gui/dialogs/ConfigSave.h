#pragma once
// The saves of a configuration set made by the interactive program, which
// say at once when the configuration file could not be written: a box names
// the set, the file and the reason of the call that failed ("write: File too
// large"), and that the file is as it was before.

#include <string>

class ConfigSet;

class ConfigSave {
public:
    // ConfigSet::save, then reportFailure; true when the file was written
    // (or there was nothing to write).
    static bool save(ConfigSet& set, bool onlyImmediate);
    // Shows the box when the last save of the set's registry failed; true
    // when it did.
    static bool reportFailure(ConfigSet& set);
    // The box's text for the last save of the set's registry; empty when it
    // did not fail (or the set has no configuration file).
    static std::string failureText(ConfigSet& set);
};
