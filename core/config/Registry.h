#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Outcome.h"

// The store behind every configuration set: named sets of options, each
// option with a current value, a default value and an immediate flag, and the
// choice of the active set.
//
// This class is both the interface and a complete in-memory implementation
// with exactly one set, "internal", that never persists anything (used when
// no configuration file exists: every option then takes its built-in
// default).  XmlRegistry keeps the sets in the XML configuration file.
//
// The order of the virtual operations is fixed: the configuration dialogs
// call them through the object.  Values carry no unit of their own; each
// option's unit is the one its reader documents.
//
// What a front end asks of the store's reading and writing is an Outcome
// (loadOutcome(), save()); the status codes stay behind it, for the
// operations that only need to know whether the store is usable.
class Registry {
public:
    // Status codes returned by status().
    enum StatusCode {
        StatusOk = 0,          // usable
        StatusBadFile = 2,     // file missing / unparsable / incomplete, or no such active set
        StatusLibraryFailed = 3 // the XML library failed to start
    };

    Registry();
    virtual ~Registry();

    // Current value of the option in the active set (or the given default
    // when it has none), the default value and the immediate flag.  The out
    // values are always written; a stored value that is not a number (a
    // file's text that does not read as one) is NaN.
    virtual void getNumeric(const std::string& name, double defaultValue,
                            double& current, double& defaultOut, bool& immediate);
    virtual void getString(const std::string& name, const std::string& defaultValue,
                           std::string& current, std::string& defaultOut, bool& immediate);
    // Change the current value of the option in the active set.
    virtual void setString(const std::string& name, const std::string& value);
    virtual void setNumeric(const std::string& name, double value);
    // Make the state persistent: only the immediate options when
    // onlyImmediate is true, otherwise every value and the active set choice.
    // A failure with the reason when the state could not be written (what
    // was stored before then stays); success in memory.
    virtual Outcome save(bool onlyImmediate);
    virtual int status();
    virtual std::string activeSetName();
    // Names of all sets, ascending (plain string comparison).
    virtual std::vector<std::string> setNames();
    // Chooses the active set without checking that it exists.
    virtual void setActiveSetName(const std::string& name);
    // Creates set toName with the options of fromName; true when done.
    virtual bool copySet(const std::string& fromName, const std::string& toName);
    // Removes a set; true when done.
    virtual bool deleteSet(const std::string& name);

    // After the operations above, which keep their order:
    // whether the active set's option of that name is typed "bool" in the
    // file (it takes "true" or "false" only); false in memory.
    virtual bool isBoolOption(const std::string& name);
    // The names of the options the active set holds, ascending (plain
    // string comparison); none in memory.
    virtual std::vector<std::string> optionNames();
    // How the reading of the store at construction went: success when
    // status() is StatusOk, otherwise a failure with why the store is not
    // usable; success in memory.
    virtual Outcome loadOutcome();

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, double> numbers_;
};
