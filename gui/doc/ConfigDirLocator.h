#pragma once
// Finds the directory that holds the configuration files tresk.xml and
// tresk.dtd, or, with the user's consent, creates it and copies the default
// files of the installation into it.
//
// Search order: the current directory, then TRESKCONFIG. When TRESKCONFIG
// is not set, the per-user configuration directory is tried: APPDATA when
// it is set, else XDG_CONFIG_HOME, else $HOME/.config, each followed by
// "/Tresk"; TRESKCONFIG is then set for the process to that directory.
//
// The default files come from the directory named by TRESKPROG; when it is
// not set, from where the installation keeps them beside the program
// (<prefix>/share/tresk for <prefix>/bin), or, for a program run from its
// build tree, from the copies the build puts beside it (config/). Both are
// found, or the copy is refused, before anything is created; the two files
// are put in place together, and a failure removes the directory it made.
// Every message and question goes through the locator's prompts (by
// default message boxes without a parent window). An unrecoverable failure
// (no default files, directory cannot be created, copy failing) tells its
// message, and locate() is false: the program then ends with exit code 1
// (CLoftaEdApp::InitInstance).

#include <memory>
#include <string>

class DocPrompts;

class ConfigDirLocator {
public:
    // For the running program (its directory as Qt reports it).
    ConfigDirLocator();
    // For a program in programDir (empty: none beside it). prompts say and
    // ask everything the search says and asks (not owned; it must outlive
    // the locator); none: message boxes (BoxPrompts).
    explicit ConfigDirLocator(const std::string& programDir, DocPrompts* prompts = nullptr);
    virtual ~ConfigDirLocator();
    ConfigDirLocator(const ConfigDirLocator&) = delete;
    ConfigDirLocator& operator=(const ConfigDirLocator&) = delete;

    // True with dir = the configuration directory (empty when the files
    // are in the current directory); false when the user declined or no
    // directory can be chosen (the user has been told why).
    bool locate(std::string& dir);

    // The directory the default files are copied from: TRESKPROG when it
    // is set, else the first of programDir/../share/tresk and
    // programDir/config that holds both readable files; false when none.
    bool defaultFilesDirectory(std::string& dir) const;

    // The per-user base directory (APPDATA, XDG_CONFIG_HOME or
    // $HOME/.config); false when none of them is set.
    static bool userConfigBase(std::string& base);

    // The running program's directory; empty before the application object.
    static std::string programDirectory();

private:
    // Tells text; false, for locate() to return.
    bool fail(const std::string& text);

    std::string programDir_;
    std::unique_ptr<DocPrompts> ownPrompts_;
    DocPrompts* prompts_ = nullptr;
};
