#pragma once
// The image save command of the graph pages: the Save As dialog, the
// directory stored in the page's option, the image size from the options
// "PlotPixelsX" and "PlotPixelsY", and the image kind from the chosen file
// type ("PlotFileFormat" 1 prefers JPEG, else PNG).

#include "ImageKind.h"

#include <functional>
#include <string>
#include <vector>

class ConfigSet;

class ImageExport {
public:
    // width and height in pixels.
    using Exporter = std::function<void(const std::string& path, int width, int height,
                                        ImageKind kind)>;

    // set may be null (defaults, nothing stored). directoryOption: the
    // page's directory option ("XYPlotSaveDir", "SkewTPlotSaveDir").
    // true when the user chose a file and the exporter was called.
    static bool run(ConfigSet* set, const std::string& directoryOption,
                    const std::string& soundingPath, const Exporter& exporter);

    // The dialog's filters and default extension for a "PlotFileFormat".
    static std::vector<std::string> filters(int plotFileFormat);
    static std::string defaultExtension(int plotFileFormat);
    // The kind for a chosen extension (without dot): JPEG for the "*.jpg"
    // filter, PNG for "*.png", else the format's default kind.
    static ImageKind kindFor(const std::string& extension, int plotFileFormat);
};
