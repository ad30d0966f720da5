#pragma once
// The configuration file as one window's copy shares it with the others.
// Each sounding window parses tresk.xml once and keeps its own copy of it;
// a save writes that copy. When the file changed since this copy read or
// last wrote it (another window saved, or the Configuration command), a
// plain save would put back what the copy still holds of the other's
// options. So before writing, the copy reads the file again as it is now
// and takes over this window's own changes (the options changed here and
// not yet written, and those an earlier save could not write); the save
// then writes those over the file's values and leaves everything else as
// the other writer left it. The window's options keep their values, so
// what it runs with does not change under it.
//
// A file that is not usable now (half written, broken by hand) is not read
// again: the copy is written as before, the only way its settings are kept.

#include <memory>
#include <set>
#include <string>

class ConfigFileRegistry;
class ConfigSet;

class SharedConfigFile {
public:
    // set: the options on registry (both not owned; they outlive this).
    // What the file holds now is taken as what the copy read.
    SharedConfigFile(ConfigFileRegistry& registry, ConfigSet& set);
    ~SharedConfigFile();
    SharedConfigFile(const SharedConfigFile&) = delete;
    SharedConfigFile& operator=(const SharedConfigFile&) = delete;

    // ConfigSet::save(onlyImmediate), first taking in the file's changes
    // made since this copy read or wrote it (see above).
    void save(bool onlyImmediate);
    // The file's bytes are no longer those this copy read or wrote.
    bool changedSinceRead() const;

    // The save of any set: through its SharedConfigFile when it has one,
    // else ConfigSet::save.
    static void save(ConfigSet& set, bool onlyImmediate);

private:
    // The file's bytes now (empty, and exists false, when it cannot be read).
    bool readFile(std::string& content) const;
    // Reads the file again and gives the registry this window's changes.
    void takeInFile();

    ConfigFileRegistry& registry_;
    ConfigSet& set_;
    bool existed_ = false;
    std::string content_;
    // Options whose value an earlier save meant to write and could not.
    std::set<std::string> unwritten_;
};
