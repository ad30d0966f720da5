#pragma once
// The image save command of the graph pages: the Save As dialog, the
// directory stored in the page's option, the image size from the options
// "PlotPixelsX" and "PlotPixelsY", and the image kind from the chosen file
// type ("PlotFileFormat" 1 prefers JPEG, else PNG).

#include "export/ImageKind.h"

#include <functional>
#include <string>
#include <vector>

class ConfigSet;

class ImageExport {
public:
    // width and height in pixels; true when the image file was written.
    using Exporter = std::function<bool(const std::string& path, int width, int height,
                                        ImageKind kind)>;

    // The range of an image side, pixels (the options' range).
    static constexpr int kMinPixels = 32;
    static constexpr int kMaxPixels = 2000;
    static int clampPixels(int pixels);

    // set may be null (defaults, nothing stored). directoryOption: the
    // page's directory option ("XYPlotSaveDir", "SkewTPlotSaveDir"), set
    // to the chosen directory only when the image was written; a failure
    // is said in a message box. true when the image was written.
    static bool run(ConfigSet* set, const std::string& directoryOption,
                    const std::string& soundingPath, const Exporter& exporter);

    // The dialog's filters and default extension for a "PlotFileFormat".
    static std::vector<std::string> filters(int plotFileFormat);
    static std::string defaultExtension(int plotFileFormat);
    // The kind for a chosen extension (without dot): JPEG for the "*.jpg"
    // filter, PNG for "*.png", else the format's default kind.
    static ImageKind kindFor(const std::string& extension, int plotFileFormat);
};
