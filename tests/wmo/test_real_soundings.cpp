// Messages of real and bundled soundings, coded from their QC'd levels and
// read back with the test decoder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "levels/Levels.h"
#include "data/MessageLog.h"
#include "qc/QCEngine.h"
#include "input/SoundingFile.h"
#include "ReadBack.h"
#include "config/Registry.h"
#include "sounding/SoundingHeader.h"
#include "config/StandardConfigSet.h"
#include "wmo/WMOTempDropMessage.h"
#include "wmo/WMOTempMessage.h"
#include "../support/RealSoundings.h"

namespace {

// One sounding through QC, levels and the coder, as the processing run
// does it with the standard options.
struct Coded {
    // Members are destroyed in reverse order, so message goes before levels, levels before engine,
    // and the engine before the log, config and registry it is given pointers to; reordering them
    // could leave a pointer to something already destroyed.
    Registry registry;
    StandardConfigSet config{&registry};
    MessageLog log;
    // Stays false when the file cannot be opened or the engine does not load, and then levels and
    // message stay null.
    bool loaded = false;
    std::unique_ptr<QCEngine> engine;
    std::unique_ptr<Levels> levels;        // into the engine's series
    std::unique_ptr<WMOMessage> message;   // into the levels
};

// Fills out the way a processing run would. On an unreadable file or a failed load it returns
// quietly with out.loaded false, so callers must check loaded before they use message.
void code(const std::string& path, Coded& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    out.engine = std::make_unique<QCEngine>(SoundingFile::open(path, in), &out.config, &out.log);
    QCEngine* engine = out.engine.get();
    if (!engine->isLoaded()) return;
    out.loaded = true;
    // QC must run first, because every series, the surface altitude and the header read below come
    // out of it.
    engine->process(nullptr);
    double sfc = -999;
    engine->surfaceAltitude(sfc);
    SoundingHeader header = engine->launchHeader();
    // The levels are built from the QC'd series only. The message keeps a pointer to them, which
    // is why they are stored in out.
    out.levels = std::make_unique<Levels>(
        nullptr, engine->series("QCPres"), engine->series("QCTdry"), engine->series("QCRH"),
        engine->series("QCWspd"), engine->series("QCWdir"), engine->series("QCU"),
        engine->series("QCV"), engine->altitudeSeries(), engine->series("QCLat"),
        engine->series("QCLon"), engine->series("QCDz"), 1, 10, 10, 2.5, 10, header.ascending,
        header.ptuWindTimeDiff, 60, sfc);
    // An ascent gets a fixed five-digit station number for its IIiii field. A descent becomes a
    // TEMP DROP, which takes neither the station nor the "KOUN" argument.
    if (header.ascending) {
        header.bsn = "72357";
        out.message = std::make_unique<WMOTempMessage>(out.levels.get(), header, 0, "KOUN", "",
                                                       true);
    } else {
        out.message = std::make_unique<WMOTempDropMessage>(out.levels.get(), header, true);
    }
}

// Builds the path of a file in the source tree from the TRESK_SOURCE_DIR macro.
std::string source(const std::string& relative) {
    return std::string(TRESK_SOURCE_DIR) + "/" + relative;
}

// Real files that are not available are reported through RealSoundings::missing and left out of
// the list. The bundled examples are always added.
TEST(RealSoundingMessages, EveryMessageReadsBack) {
    std::vector<std::string> files;
    for (const char* name : {"arm_sgp_20190101_0532.csv", "oun_20110522_12z.csv",
                             "oun_20130120_12z.csv", "sbmt_83779_20260125_00z.csv",
                             "wyoming_upper.csv"}) {
        const std::string path = RealSoundings::path(name);
        if (path.empty())
            RealSoundings::missing(name);
        else
            files.push_back(path);
    }
    for (const std::string& example : {
        source("examples/dropsonde_lofta.txt"),
        source("examples/upsonde_pirl.txt"),
        source("examples/real/sbgl_83746_20230223_00z.csv")})
        files.push_back(example);
    // Counts only the files that loaded and were coded.
    int coded = 0;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        Coded c;
        code(f, c);
        EXPECT_TRUE(c.loaded);
        if (!c.loaded) continue;
        ++coded;
        // Each message must be decoded by the test decoder, and every part A must carry standard
        // surfaces.
        const TempDecoder d = readBack(*c.message);
        ASSERT_NE(d.part('A'), nullptr);
        EXPECT_FALSE(d.part('A')->standard.empty());
        for (const TempDecoder::Part& p : d.parts()) {
            // A pressure that decodes as zero or less would mean a level was coded in the wrong
            // part, for example a tenth-of-hPa code of 000 in parts C and D.
            for (const TempDecoder::Level& l : p.tropopauses) EXPECT_GT(l.p, 0) << p.letters;
            for (const TempDecoder::Level& l : p.maxWinds) EXPECT_GT(l.p, 0) << p.letters;
            for (const TempDecoder::Level& l : p.sigTemp) EXPECT_GT(l.p, 0) << p.letters;
            for (const TempDecoder::Level& l : p.sigWind) EXPECT_GT(l.p, 0) << p.letters;
        }
    }
    // Eight is the five real files plus the three bundled examples, so a real file that was only
    // reported as missing still lowers the count.
    EXPECT_EQ(coded, 8);
}

TEST(RealSoundingMessages, AnAscentEndingAt100hPaKeepsIts100hPaSurface) {
    // The QC leaves the top of the 2011 Norman ascent at 100.000076 hPa.
    Coded c;
    const std::string path = RealSoundings::path("oun_20110522_12z.csv");
    if (path.empty()) GTEST_SKIP() << RealSoundings::missing("oun_20110522_12z.csv");
    code(path, c);
    ASSERT_TRUE(c.loaded) << path;
    const TempDecoder d = readBack(*c.message);
    // The top lies just below 100 hPa of altitude, so the message has parts A and B only.
    ASSERT_EQ(d.parts().size(), 2u);       // nothing codes above 100 hPa
    const TempDecoder::Part& a = *d.part('A');
    ASSERT_FALSE(a.standard.empty());
    // The top level itself must still yield a full 100 hPa surface, with a height that is not
    // slashed and a temperature.
    EXPECT_EQ(a.standard.back().p, 100);
    EXPECT_NE(a.standard.back().height, "///");
    EXPECT_TRUE(a.standard.back().hasT);
}

}  // namespace
