#pragma once
// The saves of a configuration set made by the interactive program, which
// say when the configuration file could not be written: a box names the
// set, the file and the reason of the call that failed ("write: File too
// large"), and that the file is as it was before. The box comes once for
// each file and reason while the program runs (every later save that fails
// alike says nothing more); the failure stands, for the status bar, until
// a save of that file succeeds.

#include <functional>
#include <string>

class ConfigSet;

class ConfigSave {
public:
    // How a failure is said to the operator; without one, a message box
    // without a parent window.
    using Tell = std::function<void(const std::string& text)>;

    // SharedConfigFile::save (ConfigSet::save keeping what other windows
    // wrote meanwhile), then reportFailure; true when the file was written
    // (or there was nothing to write).
    static bool save(ConfigSet& set, bool onlyImmediate);
    static bool save(ConfigSet& set, bool onlyImmediate, const Tell& tell);
    // noteResult, and failureText told when the last save of the set's
    // registry failed for a file and reason not said before; true when it
    // failed.
    static bool reportFailure(ConfigSet& set);
    static bool reportFailure(ConfigSet& set, const Tell& tell);
    // Keeps the outcome of the last save of the set's registry as the
    // standing failure of its file (or takes it back when it succeeded),
    // without a box; true when it failed.
    static bool noteResult(ConfigSet& set);
    // The box's text for the last save of the set's registry; empty when it
    // did not fail (or the set has no configuration file).
    static std::string failureText(ConfigSet& set);

    // The standing failure for the status bar: "settings not saved: " + the
    // reason of the file that failed last; empty when none stands.
    static std::string standingFailure();
    // Called whenever the standing failure changes (the status bar's
    // owner); none by default.
    static void setStandingListener(std::function<void()> listener);
    // Forgets every failure said and standing (a new start of the program).
    static void forgetFailures();
};
