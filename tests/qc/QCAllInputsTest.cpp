// Every sounding at hand, of every input kind, through the QC chain: the
// real ascents kept in the tree (tests/fixtures/real), the examples and the input
// fixtures. Whatever the file holds, the QC series the outputs and the
// message are made of carry physical values only.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/RealSoundings.h"
#include "input/SoundingFile.h"
#include "QCTestRig.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> soundingFiles()
{
    std::vector<fs::path> files;
    auto addDir = [&](const fs::path& dir) {
        if (dir.empty() || !fs::is_directory(dir)) return;
        std::vector<fs::path> here;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".csv" || ext == ".txt" || ext == ".cls"))
                here.push_back(e.path());
        }
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    };
    const fs::path src(TRESK_SOURCE_DIR);
    addDir(RealSoundings::folder());
    EXPECT_EQ(files.size(), 5u) << "the real soundings in " << RealSoundings::folder();
    addDir(src / "examples");
    addDir(src / "examples" / "real");
    addDir(src / "tests" / "fixtures" / "input");
    addDir(src / "tests" / "fixtures" / "run");
    return files;
}

// A height series is made of heights, not pressures: between two of its
// points the height rises where the pressure falls and falls where it
// rises, and no height equals the pressure at its time.
void expectHeights(const DataSeries* alt, const DataSeries* pres, const std::string& what)
{
    double zPrev = 0, pPrev = 0;
    bool havePrev = false;
    for (int i = 0; i < alt->size(); ++i) {
        const double z = alt->y(i);
        ASSERT_TRUE(z > -1000.0 && z < 60000.0) << what << ": " << z << " m at " << alt->x(i);
        double p = 0;
        if (!pres->yAt(alt->x(i), 0, p)) {
            havePrev = false;
            continue;
        }
        ASSERT_NE(z, p) << what << ": a pressure as height at " << alt->x(i) << " s";
        if (havePrev && std::fabs(p - pPrev) > 0.05) {
            if (p < pPrev)
                ASSERT_GT(z, zPrev) << what << " at " << alt->x(i) << " s";
            else
                ASSERT_LT(z, zPrev) << what << " at " << alt->x(i) << " s";
        }
        zPrev = z;
        pPrev = p;
        havePrev = true;
    }
}

}  // namespace

TEST(AllInputs, QCSeriesHoldOnlyPhysicalValues)
{
    const std::vector<fs::path> files = soundingFiles();
    ASSERT_GE(files.size(), 10u) << "examples and fixtures";
    int processed = 0, heights = 0;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        Registry registry;
        StandardConfigSet config(&registry);
        MessageLog log;
        QCEngine engine(SoundingFile::open(path.string(), in), &config, &log);
        if (!engine.isLoaded()) continue;   // not a sounding (a README, a message)
        double sfc = 0;
        engine.surfaceAltitude(sfc);
        config.defineNumeric("SfcAltitude", sfc, -200.0, 6000.0, false, false);
        engine.process(nullptr);
        ++processed;
        const std::string name = path.filename().string();

        const DataSeries* t = engine.series("QCTdry");
        for (int i = 0; i < t->size(); ++i)
            ASSERT_TRUE(t->y(i) >= -90.0 && t->y(i) <= 60.0)
                << name << ": " << t->y(i) << " C at " << t->x(i) << " s";
        const DataSeries* rh = engine.series("QCRH");
        for (int i = 0; i < rh->size(); ++i)
            ASSERT_TRUE(rh->y(i) >= 0.0 && rh->y(i) <= 100.0)
                << name << ": " << rh->y(i) << " % at " << rh->x(i) << " s";
        const DataSeries* pres = engine.series("QCPres");
        for (const char* alt : {"QCAltUp", "QCAltDn"}) {
            expectHeights(engine.series(alt), pres, name + " " + alt);
            heights += engine.series(alt)->size();
        }
    }
    EXPECT_GE(processed, 9);
    EXPECT_GT(heights, 10000) << "the checks saw real height profiles";
}
