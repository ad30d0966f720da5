#pragma once
// Finds the directory that holds the configuration files tresk.xml and
// tresk.dtd, or, with the user's consent, creates it and copies the default
// files of the installation (the directory named by TRESKPROG) into it.
//
// Search order: the current directory, then TRESKCONFIG. When TRESKCONFIG
// is not set, the per-user configuration directory is tried: APPDATA when
// it is set, else XDG_CONFIG_HOME, else $HOME/.config, each followed by
// "/Tresk"; TRESKCONFIG is then set for the process to that directory.
// Every message is shown without a parent window. An unrecoverable failure
// (directory cannot be created, TRESKPROG missing, copy failing) shows its
// message and ends the process with exit code 1.

#include <string>

class ConfigDirLocator {
public:
    ConfigDirLocator() = default;
    virtual ~ConfigDirLocator() = default;

    // True with dir = the configuration directory (empty when the files
    // are in the current directory); false when the user declined or no
    // directory can be chosen (the user has been told why).
    bool locate(std::string& dir);

    // The per-user base directory (APPDATA, XDG_CONFIG_HOME or
    // $HOME/.config); false when none of them is set.
    static bool userConfigBase(std::string& base);
};
