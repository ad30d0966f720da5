// The image save command of the graph pages.

#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "export/ImageExport.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// The in-memory registry, counting saves.
class RecordingRegistry : public Registry {
public:
    // Records each save's onlyImmediate flag, then saves as the base Registry does.
    Outcome save(bool onlyImmediate) override
    {
        saves.push_back(onlyImmediate);
        return Registry::save(onlyImmediate);
    }
    std::vector<bool> saves;
};

// The arguments the exporter was given. kind stays Png unless the exporter sets it.
struct Call {
    int width = 0;
    int height = 0;
    ImageKind kind = ImageKind::Png;
};

// What the exporter writes by the name it is given.
const std::string kImageBytes = "image of the graph";

// Runs the export with the answer queued; the exporter's call, if any. The
// exporter writes its file by the name it gets, which is not the chosen
// one: the save puts what it wrote there whole (checked here).
std::optional<Call> runExport(ConfigSet* set, const std::string& answer,
                              const std::string& option = "XYPlotSaveDir")
{
    // The answer to the file dialog. An empty answer cancels it.
    DialogScript::queueFilePath(answer);
    std::optional<Call> call;
    // The exporter records its arguments, writes kImageBytes to the path it is handed, and returns
    // whether the flush worked.
    const bool written = ImageExport::run(
        set, option, "/data/flight/sonde.txt",
        [&call](const std::string& path, int width, int height, ImageKind kind) {
            call = Call{width, height, kind};
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << kImageBytes;
            return static_cast<bool>(out.flush());
        });
    // run returns true exactly when the exporter was called.
    EXPECT_EQ(written, call.has_value());
    if (call) { EXPECT_EQ(readFile(answer), kImageBytes) << answer; }
    return call;
}

}  // namespace

TEST(ImageExportRules, FiltersAndDefaultExtensionFollowPlotFileFormat)
{
    // Each filter is a label followed by its pattern. PlotFileFormat 1 puts JPEG first, and 0 puts
    // PNG first.
    EXPECT_EQ(ImageExport::filters(0), (std::vector<std::string>{
                                           "PNG (*.png)", "*.png", "JPEG (*.jpg)", "*.jpg",
                                           "All files", "*.*"}));
    EXPECT_EQ(ImageExport::filters(1), (std::vector<std::string>{
                                           "JPEG (*.jpg)", "*.jpg", "PNG (*.png)", "*.png",
                                           "All files", "*.*"}));
    EXPECT_EQ(ImageExport::defaultExtension(0), "png");
    EXPECT_EQ(ImageExport::defaultExtension(1), "jpg");
    // Any other format value falls back to png.
    EXPECT_EQ(ImageExport::defaultExtension(7), "png");
}

class ImageExportTest : public ScriptedTest {};

TEST_F(ImageExportTest, KindFollowsTheChosenExtension)
{
    struct Case {
        int format;
        std::string name;
        ImageKind kind;
    };
    // A known extension picks its kind whatever the format. An unknown, upper-case or missing
    // extension takes the format's kind, so g.gif with format 1 gives Jpeg.
    const std::vector<Case> cases = {
        {0, "g.jpg", ImageKind::Jpeg}, {0, "g.png", ImageKind::Png}, {0, "g.gif", ImageKind::Png},
        {1, "g.jpg", ImageKind::Jpeg}, {1, "g.png", ImageKind::Png}, {1, "g.gif", ImageKind::Jpeg},
        // Exact comparison: upper case falls back to the default kind.
        {0, "g.JPG", ImageKind::Png},  {1, "g.PNG", ImageKind::Jpeg}, {1, "g", ImageKind::Jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " with PlotFileFormat " + std::to_string(c.format));
        RecordingRegistry registry;
        StandardConfigSet set(&registry);
        set.option("PlotFileFormat")->setNumeric(c.format);
        ScratchDir plots;
        const std::optional<Call> call = runExport(&set, plots.file(c.name));
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->kind, c.kind);
        // The text after the first dot is passed. For "g", find returns npos, npos + 1 wraps to 0,
        // and the whole name "g" is passed.
        EXPECT_EQ(ImageExport::kindFor(c.name.substr(c.name.find('.') + 1), c.format), c.kind);
    }
}

TEST_F(ImageExportTest, StoresTheDirectorySavesAndPassesTheSize)
{
    for (const char* option : {"XYPlotSaveDir", "SkewTPlotSaveDir"}) {
        SCOPED_TRACE(option);
        RecordingRegistry registry;
        StandardConfigSet set(&registry);
        // 640.9 and 480.2 are expected as 640 and 480: truncated, not rounded.
        set.option("PlotPixelsX")->setNumeric(640.9);
        set.option("PlotPixelsY")->setNumeric(480.2);
        ScratchDir plots;
        const std::optional<Call> call = runExport(&set, plots.file("g.png"), option);
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->width, 640);
        EXPECT_EQ(call->height, 480);
        // The option keeps the chosen file's directory, followed by one save with onlyImmediate
        // true.
        EXPECT_EQ(set.option(option)->stringValue(), plots.path());
        EXPECT_EQ(registry.saves, std::vector<bool>{true});
    }
}

TEST_F(ImageExportTest, DefaultSizeWithTheStandardOptions)
{
    RecordingRegistry registry;
    StandardConfigSet set(&registry);
    ScratchDir plots;
    const std::optional<Call> call = runExport(&set, plots.file("g.png"));
    ASSERT_TRUE(call.has_value());
    // The standard options give 1000 by 700.
    EXPECT_EQ(call->width, 1000);
    EXPECT_EQ(call->height, 700);
}

TEST_F(ImageExportTest, CancelLeavesTheOptionAndCallsNothing)
{
    RecordingRegistry registry;
    StandardConfigSet set(&registry);
    const std::string before = set.option("XYPlotSaveDir")->stringValue();
    // A cancel makes no call, leaves the option as it was and saves nothing.
    EXPECT_FALSE(runExport(&set, "").has_value());
    EXPECT_EQ(set.option("XYPlotSaveDir")->stringValue(), before);
    EXPECT_TRUE(registry.saves.empty());
    // A null exporter also gives false.
    EXPECT_FALSE(ImageExport::run(&set, "XYPlotSaveDir", "x", nullptr));
}

TEST_F(ImageExportTest, DirectoryReachesTheConfigurationFile)
{
    ScratchDir dir;
    ScratchDir images;
    const std::string xml = dir.file("tresk.xml");
    // Copies the configuration and its DTD, so the registry reads and writes only the copy.
    std::filesystem::copy_file(std::string(TRESK_SOURCE_DIR) + "/config/tresk.xml", xml);
    std::filesystem::copy_file(std::string(TRESK_SOURCE_DIR) + "/config/tresk.dtd",
                               dir.file("tresk.dtd"));
    {
        // The registry and the set end with this scope, before a second registry reads the same
        // file, so the directory must have reached the file.
        XmlRegistry registry(xml, "");
        ASSERT_EQ(registry.status(), 0);
        StandardConfigSet set(&registry);
        ASSERT_TRUE(runExport(&set, images.file("skewt.png"), "SkewTPlotSaveDir").has_value());
    }
    XmlRegistry again(xml, "");
    StandardConfigSet reread(&again);
    EXPECT_EQ(reread.option("SkewTPlotSaveDir")->stringValue(), images.path());
}

TEST_F(ImageExportTest, WithoutASetUsesTheDefaults)
{
    ScratchDir plots;
    // Without a set, g.gif takes the default Png kind and the default size.
    const std::optional<Call> call = runExport(nullptr, plots.file("g.gif"));
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->kind, ImageKind::Png);
    EXPECT_EQ(call->width, 1000);
    EXPECT_EQ(call->height, 700);
}
