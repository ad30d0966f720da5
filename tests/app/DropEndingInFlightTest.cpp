// A drop whose records end while the sonde still falls, far above the sea,
// opened in the shown window: its message has no surface and no splash
// position in its remarks, as the whole drop, which reaches the sea, has.

#include <sstream>

#include "ShownSounding.h"
#include "../support/FileText.h"
#include "doc/CLoftaEdDoc.h"
#include "wmo/WMOMessage.h"

namespace {

using DropEndingInFlightTest = ShownSounding;

std::string messageText(CLoftaEdView* view)
{
    std::string text;
    for (const std::string& line : view->document()->wmoMessage()->lines()) text += line + "\n";
    return text;
}

// The drop cut after its first good record at or below the pressure (hPa).
std::string dropCutAt(const std::string& path, double p)
{
    std::istringstream in(readFile(path));
    std::string out;
    bool cut = false;
    for (std::string l; std::getline(in, l);) {
        const bool data = l.rfind("LOFTA-D01 S", 0) == 0;
        if (data && cut) continue;
        if (data && l.compare(10, 3, "S00") == 0) {
            std::istringstream w(l);
            std::string word;
            for (int k = 0; k < 6; ++k) w >> word;
            if (std::stod(word) >= p) cut = true;
        }
        out += l + '\n';
    }
    return out;
}

}  // namespace

TEST_F(DropEndingInFlightTest, NoSurfaceAndNoSplashPositionWhereTheRecordsEndInFlight)
{
    struct Case {
        const char* what;
        std::string text;
        bool splash;
    };
    const std::vector<Case> cases = {
        {"the whole drop, into the sea", readFile(dropPath()), true},
        {"cut at 471 hPa, still falling at 6.2 km", dropCutAt(dropPath(), 471), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = sandbox.workDir() + "/drop" + std::to_string(++n) + ".txt";
        writeFile(path, c.text);
        CLoftaEdView* view = openShown(path);
        ASSERT_NE(view, nullptr);
        const std::string text = messageText(view);
        EXPECT_NE(text.find("62626"), std::string::npos) << text;
        EXPECT_EQ(text.find(" SPL ") != std::string::npos, c.splash) << text;
        EXPECT_EQ(text.find(" 99/// ///// /////") == std::string::npos, c.splash) << text;
    }
}
