/*
 * Gets a save path either from the DialogScript queue or from a Qt save dialog, and splits it into
 * directory, file name and extension. Filters are a flat list of description and pattern pairs.
 * nameFilters turns them into Qt's "description (pattern)" form, suffixFor maps a picked pair to
 * its extension, and filterIndex maps the chosen extension back to a pair. proposedName keeps the
 * dialog from proposing an open sounding's file by appending "_1" to "_9". Any cancel sets
 * accepted_ to false.
 */
#include "export/SaveFileDialog.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "export/OpenSoundingFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

SaveFileDialog::SaveFileDialog(const std::string& initialDir, const std::string& defaultName,
                               const std::vector<std::string>& filters,
                               const std::string& defaultExt, const std::string& title)
    : filters_(filters)
{
    if (DialogScript::active()) {
        std::string chosen;
        // Under a script no dialog is shown; a missing or empty queued path cancels.
        if (!DialogScript::takeFilePath(chosen) || chosen.empty()) {
            accepted_ = false;
            return;
        }
        setPath(chosen);
        return;
    }

    QFileDialog dialog(nullptr, QString::fromStdString(title),
                       QString::fromStdString(startDirectory(initialDir)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Ask before replacing an existing file; links are not followed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setOption(QFileDialog::DontResolveSymlinks, true);
    std::string suffix = defaultExt;
    // The dialog's default suffix is given without the dot: ".txt" becomes "txt".
    if (!suffix.empty() && suffix[0] == '.') {
        suffix.erase(0, 1);
    }
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
    QStringList qtFilters;
    for (const std::string& f : nameFilters(filters)) {
        qtFilters << QString::fromStdString(f);
    }
    // An empty filter list leaves the dialog's own filter.
    if (!qtFilters.isEmpty()) {
        dialog.setNameFilters(qtFilters);
    }
    // A name typed without an extension gets the one of the file type the
    // user picked, so the file written is of that type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &qtFilters, &filters, suffix](const QString& chosen) {
                         // qtFilters has one entry per pair, in order, so its index is the pair
                         // index. A filter that is not found gives -1, and suffixFor then returns
                         // the default suffix.
                         const int pair = static_cast<int>(qtFilters.indexOf(chosen));
                         dialog.setDefaultSuffix(QString::fromStdString(
                             suffixFor(filters, pair, suffix)));
                     });
    dialog.selectFile(QString::fromStdString(
        proposedName(startDirectory(initialDir), initialName(defaultName), suffix)));
    DialogOwner::keepAbove(dialog);
    // A cancel, or an accept without a selection, leaves no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        accepted_ = false;
        return;
    }
    const std::string chosen = dialog.selectedFiles().first().toStdString();
    if (chosen.empty()) {
        accepted_ = false;
        return;
    }
    setPath(chosen);
}

SaveFileDialog::~SaveFileDialog() = default;

std::string SaveFileDialog::startDirectory(const std::string& initialDir)
{
    // The stored defaults name a directory of another system ("C:\\").
    if (initialDir.empty() || QFileInfo(QString::fromStdString(initialDir)).isDir()) {
        return initialDir;
    }
    return QDir::homePath().toStdString();
}

std::string SaveFileDialog::proposedName(const std::string& directory, const std::string& name,
                                         const std::string& suffix)
{
    // The name the dialog gives the file when the user keeps it.
    const std::string dir = directory.empty() ? std::string(".") : directory;
    const std::string extension = suffix.empty() ? std::string() : "." + suffix;
    auto fileOf = [&](const std::string& base) { return dir + "/" + base + extension; };
    // The name cut to leave room for tail and the extension in a file name.
    auto fitted = [&](const std::string& tail) {
        // room is kNameMax less the tail and extension, or 0 when those alone do not fit: "_1" and
        // ".txt" leave kNameMax - 6.
        const std::size_t room = kNameMax > tail.size() + extension.size()
                                     ? kNameMax - tail.size() - extension.size()
                                     : 0;
        std::string base = name;
        if (base.size() > room) {
            base.resize(room);
            // Not in the middle of a character: drop a cut one whole.
            std::size_t start = base.size();
            while (start > 0 && (static_cast<unsigned char>(base[start - 1]) & 0xC0) == 0x80) --start;
            // The lead byte gives the length: 4 from 0xF0, 3 from 0xE0, else 2. If fewer bytes
            // remain, the partial character goes: "a\xC3" has one byte from its lead where 2 are
            // needed, so it becomes "a".
            if (start > 0 && static_cast<unsigned char>(base[start - 1]) >= 0xC0) {
                const unsigned char lead = static_cast<unsigned char>(base[start - 1]);
                const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                if (base.size() - (start - 1) < length) base.resize(start - 1);
            }
        }
        return base + tail;
    };
    const std::string own = fitted(std::string());
    // An empty name, or one that is no open sounding's file, is proposed as it is.
    if (name.empty() || !OpenSoundingFiles::holds(fileOf(own))) return own;
    // The sounding's own name (its file in its own directory): "_1" to
    // "_9" after it, the first that is not a sounding's file.
    for (int n = 1; n <= 9; ++n) {
        const std::string other = fitted("_" + std::to_string(n));
        if (!OpenSoundingFiles::holds(fileOf(other))) return other;
    }
    // When all nine are taken, the name is left empty.
    return std::string();
}

std::string SaveFileDialog::suffixFor(const std::vector<std::string>& filters, int pair,
                                      const std::string& defaultSuffix)
{
    // Pair n's pattern is at index 2n + 1, so pair 1 reads entry 3.
    const size_t at = static_cast<size_t>(pair) * 2 + 1;
    if (pair < 0 || at >= filters.size()) {
        return defaultSuffix;
    }
    const std::string& pattern = filters[at];
    // Only a single plain "*.ext" pattern gives a suffix: "*.csv" gives "csv", while "*.*" or
    // "*.txt;*.csv" keep the default.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
        pattern.find_first_of("*?[;", 2) != std::string::npos) {
        return defaultSuffix;
    }
    return pattern.substr(2);
}

void SaveFileDialog::setPath(const std::string& path)
{
    path_ = path;
    const std::string::size_type sep = path.find_last_of("/\\");
    // Without a separator, the whole path serves as both file name and directory.
    fileName_ = sep == std::string::npos ? path : path.substr(sep + 1);
    if (sep == std::string::npos) {
        directory_ = path;
    } else if (sep == 0) {
        // A file in the root directory.
        directory_ = path.substr(0, 1);
    } else {
        directory_ = path.substr(0, sep);
    }
    const std::string::size_type dot = fileName_.find_last_of('.');
    // The extension is without the dot: "a.tar.gz" gives "gz", and a name without a dot gives an
    // empty extension.
    extension_ = dot == std::string::npos ? std::string() : fileName_.substr(dot + 1);
}

int SaveFileDialog::filterIndex() const
{
    // Exact, case-sensitive comparison; -1 when no pair matches.
    const std::string pattern = "*." + extension_;
    for (size_t i = 1; i < filters_.size(); i += 2) {
        if (filters_[i] == pattern) {
            // Entry 3 is pair 1.
            return static_cast<int>(i / 2);
        }
    }
    return -1;
}

std::string SaveFileDialog::initialName(const std::string& defaultName)
{
    std::string name = defaultName;
    const std::string::size_type sep = name.find_last_of("/\\");
    if (sep != std::string::npos && sep > 0) {
        name = name.substr(sep + 1);
    }
    const std::string::size_type dot = name.find_last_of('.');
    // A dot at the start is not an extension, so ".profile" stays whole.
    if (dot != std::string::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return name;
}

std::string SaveFileDialog::filterText(const std::vector<std::string>& filters)
{
    std::string text;
    for (const std::string& f : filters) {
        // Each entry is followed by "|", and one more "|" ends the list: "Text (*.txt)|*.txt||".
        text += f + "|";
    }
    return text + "|";
}

std::vector<std::string> SaveFileDialog::nameFilters(const std::vector<std::string>& filters)
{
    std::vector<std::string> out;
    // A trailing entry without a pattern is ignored.
    for (size_t i = 0; i + 1 < filters.size(); i += 2) {
        const std::string& description = filters[i];
        const std::string& pattern = filters[i + 1];
        // The dialog takes the patterns from the parentheses at the end.
        const std::string tail = "(" + pattern + ")";
        // A description that already ends in "(pattern)" is kept; otherwise "Text" with "*.txt"
        // becomes "Text (*.txt)".
        if (description.size() >= tail.size() &&
            description.compare(description.size() - tail.size(), tail.size(), tail) == 0) {
            out.push_back(description);
        } else {
            out.push_back(description + " (" + pattern + ")");
        }
    }
    return out;
}
