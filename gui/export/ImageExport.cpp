/*
 * Runs the graph image save. It reads the directory, format and size options, asks for a file
 * name, and takes the image kind from the chosen extension. It writes through the caller's
 * exporter and, only on success, stores the directory and saves the configuration. A null set
 * works throughout with built-in defaults and stores nothing.
 */
#include "export/ImageExport.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "dialogs/MsgBox.h"
#include "export/SaveFileDialog.h"
#include "export/SaveTarget.h"
#include "dialogs/ConfigSave.h"
#include "config/OptionName.h"

#include <algorithm>

namespace {

// The fallback covers both a null set and an option missing from the set.
int intOption(ConfigSet* set, const std::string& name, int fallback)
{
    ConfigOption* o = set ? set->option(name) : nullptr;
    return o ? o->intValue() : fallback;
}

}  // namespace

std::vector<std::string> ImageExport::filters(int plotFileFormat)
{
    // Only format 1 puts JPEG first; any other value, 0 included, puts PNG first. Entries
    // alternate description and pattern.
    if (plotFileFormat == 1) {
        return {"JPEG (*.jpg)", "*.jpg", "PNG (*.png)", "*.png", "All files", "*.*"};
    }
    return {"PNG (*.png)", "*.png", "JPEG (*.jpg)", "*.jpg", "All files", "*.*"};
}

std::string ImageExport::defaultExtension(int plotFileFormat)
{
    return plotFileFormat == 1 ? "jpg" : "png";
}

ImageKind ImageExport::kindFor(const std::string& extension, int plotFileFormat)
{
    const std::string pattern = "*." + extension;
    const std::vector<std::string> f = filters(plotFileFormat);
    // Odd indices hold the patterns. Extension "jpg" matches "*.jpg" and gives Jpeg, while "gif"
    // matches nothing and falls back to the format's kind.
    for (size_t i = 1; i < f.size(); i += 2) {
        if (f[i] != pattern) {
            continue;
        }
        if (f[i] == "*.jpg") {
            return ImageKind::Jpeg;
        }
        if (f[i] == "*.png") {
            return ImageKind::Png;
        }
    }
    return plotFileFormat == 1 ? ImageKind::Jpeg : ImageKind::Png;
}

bool ImageExport::run(ConfigSet* set, const std::string& directoryOption,
                      const std::string& soundingPath, const Exporter& exporter)
{
    ConfigOption* dirOption = set ? set->option(directoryOption) : nullptr;
    const std::string initialDir = dirOption ? dirOption->stringValue() : std::string();
    const int format = intOption(set, OptionName::PlotFileFormat, 0);

    SaveFileDialog dialog(initialDir, soundingPath, filters(format), defaultExtension(format),
                          "XY Graphics Save");
    if (!dialog.accepted()) {
        return false;
    }
    const ImageKind kind = kindFor(dialog.extension(), format);

    // An option of 5000 becomes 2000, and 10 becomes 32, before the exporter sees them.
    const int width = clampPixels(intOption(set, OptionName::PlotPixelsX, 1000));
    const int height = clampPixels(intOption(set, OptionName::PlotPixelsY, 700));
    // Written whole or not at all, as the data files are: the graph writes
    // its image by name into a pipe that is copied into the temporary file,
    // so a write that fails is known, with its reason.
    std::string reason;
    const bool written = SaveTarget::saveByName(
        dialog.path(),
        [&](const std::string& path) { return exporter && exporter(path, width, height, kind); },
        reason);
    if (!written) {
        // Said as the data export says it; the directory is not remembered.
        MsgBox box("Could not write the file " + dialog.path() +
                       (reason.empty() ? std::string() : "\n" + reason),
                   nullptr);
        box.DoModal();
        return false;
    }
    // The directory and the configuration are stored only after a successful write.
    if (dirOption) {
        dirOption->setString(dialog.directory());
    }
    if (set) {
        ConfigSave::save(*set, true);
    }
    return true;
}

int ImageExport::clampPixels(int pixels)
{
    return std::clamp(pixels, kMinPixels, kMaxPixels);
}
