#pragma once
// The Save As dialog of every save command. It runs in the constructor;
// afterwards the chosen path and its pieces can be read. Under DialogScript
// the queued path is taken instead (none or an empty one cancels).

#include <string>
#include <vector>

class SaveFileDialog {
public:
    // filters: description and pattern alternating, e.g. "CLASS(*.cls)",
    // "*.cls". A name typed without an extension gets the extension of the
    // picked filter; defaultExt (without its dot) while the first filter is
    // kept or when the picked one is "All files". The initial name is
    // defaultName reduced by initialName(), as proposedName() has it; the
    // initial directory is initialDir reduced by startDirectory().
    SaveFileDialog(const std::string& initialDir, const std::string& defaultName,
                   const std::vector<std::string>& filters, const std::string& defaultExt,
                   const std::string& title);
    virtual ~SaveFileDialog();

    bool accepted() const { return accepted_; }
    const std::string& path() const { return path_; }
    // The path up to its last separator ("/" for a file in the root).
    const std::string& directory() const { return directory_; }
    const std::string& fileName() const { return fileName_; }
    // Without its dot; empty when the file name has none.
    const std::string& extension() const { return extension_; }
    // The 0-based filter pair whose pattern equals "*." + extension exactly
    // (case matters); -1 when none does.
    int filterIndex() const;

    // The default name without everything up to its last "/" or "\" (when
    // that is not the first character), then without everything from its
    // last dot (when that is not the first character).
    static std::string initialName(const std::string& defaultName);
    // The name the dialog proposes in directory for the initial name:
    // name itself, unless name + "." + suffix there is the file of an open
    // sounding, which a save never replaces; then name + "_1" (up to "_9"),
    // the first that is not. Empty when all of them are. A file name
    // holds at most kNameMax bytes: where name + "." + suffix would be
    // longer, the end of name is cut off (at a whole UTF-8 character) to
    // fit, before the "_1".."_9".
    static constexpr std::size_t kNameMax = 255;
    static std::string proposedName(const std::string& directory, const std::string& name,
                                    const std::string& suffix);
    // Each filter element followed by "|", then one more "|".
    static std::string filterText(const std::vector<std::string>& filters);
    // The filter pairs as name filters of the file dialog.
    static std::vector<std::string> nameFilters(const std::vector<std::string>& filters);
    // The directory the dialog opens at: the initial one when it exists
    // here (or is empty: the current directory), else the home directory.
    static std::string startDirectory(const std::string& initialDir);
    // The extension (without dot) that a name typed without one gets when
    // the 0-based filter pair is picked: the pattern's one for a "*.ext"
    // pattern, else (all files, no such pair) defaultSuffix.
    static std::string suffixFor(const std::vector<std::string>& filters, int pair,
                                 const std::string& defaultSuffix);

private:
    void setPath(const std::string& path);

    std::vector<std::string> filters_;
    std::string path_;
    std::string directory_;
    std::string fileName_;
    std::string extension_;
    bool accepted_ = true;
};
