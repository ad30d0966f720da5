// Every output of every bundled example and loadable input fixture, byte
// for byte against the copies kept under tests/fixtures/golden: CLASS, CSV
// (with attributes), the coded message and netCDF (as ncdump text) from a
// TreskQC process, IXO from the same run's data table in process. Only the
// lines that carry the build's revision and its date are left out of the
// comparison (they change with every commit), and the day and time of the
// message's heading line when it is the time of coding.
//
// With TRESK_WRITE_GOLDEN=1 in the environment the tests write the copies
// instead of comparing.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "batch/BatchDriver.h"
#include "BatchTest.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "input/SoundingFile.h"
#include "output/IxoWriter.h"
#include "run/ProcessingRun.h"
#include "../support/CodingTime.h"

namespace {

struct GoldenInput {
    const char* path;  // relative to the source directory
};

const GoldenInput kInputs[] = {
    {"examples/dropsonde_lofta.txt"},
    {"examples/upsonde_pirl.txt"},
    {"examples/real/sbgl_83746_20230223_00z.csv"},
    {"tests/fixtures/input/class_sounding.cls"},
    {"tests/fixtures/input/csv_sounding.csv"},
    {"tests/fixtures/input/lofta_noversion.txt"},
    {"tests/fixtures/input/lofta_v16.txt"},
    {"tests/fixtures/input/pirl_sounding.txt"},
    {"tests/fixtures/input/quvan_sounding.txt"},
    {"tests/fixtures/input/vorne_sounding.txt"},
};

bool writingGolden()
{
    const char* v = std::getenv("TRESK_WRITE_GOLDEN");
    return v && std::string(v) == "1";
}

std::string baseName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// The text without the lines that name the build's revision or date.
std::string withoutBuildLines(const std::string& text)
{
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (line.find("SvnRevision") == std::string::npos &&
            line.find("SvnLastChangedDate") == std::string::npos)
            out += line + '\n';
    return out;
}

class GoldenOutputsTest : public BatchTest, public ::testing::WithParamInterface<GoldenInput> {
protected:
    static std::string goldenPath(const std::string& name)
    {
        return source("tests/fixtures/golden/" + name);
    }

    // Compares the text with its golden copy (or writes the copy).
    void check(const std::string& name, const std::string& produced,
               std::string (*normalised)(const std::string&) = nullptr)
    {
        const std::string text = normalised ? normalised(produced) : produced;
        if (writingGolden()) {
            std::filesystem::create_directories(source("tests/fixtures/golden"));
            std::ofstream out(goldenPath(name), std::ios::binary);
            out << produced;
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(goldenPath(name))) << name;
        std::string golden = ProcessRunner::readAll(goldenPath(name));
        if (normalised) golden = normalised(golden);
        ASSERT_FALSE(text.empty()) << name;
        if (text == golden) return;
        // The first differing line, for the failure message.
        std::istringstream a(golden), b(text);
        std::string la, lb;
        int line = 1;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
        ADD_FAILURE() << name << " differs from its golden copy at line " << line << ":\n  golden: "
                      << la << "\n  now:    " << lb;
    }
};

TEST_P(GoldenOutputsTest, TreskQCOutputsAreUnchanged)
{
    const std::string input = source(GetParam().path);
    const std::string name = baseName(input);
    const ProcessResult r = run({"-i", input, "-c", "out.cls", "-e", "out.csv", "-a", "-n",
                                 "out.nc", "-w", "out.wmo"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    check(name + ".cls", read("out.cls"));
    check(name + ".csv", read("out.csv"), withoutBuildLines);
    check(name + ".wmo", read("out.wmo"), withoutCodingTime);

    // ncdump names the data set after the file; the name is the same in
    // every run.
    const ProcessResult dump =
        ProcessRunner("/usr/bin/ncdump").args({"out.nc"}).cwd(dir).run();
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    check(name + ".cdl", dump.out, withoutBuildLines);
}

TEST_P(GoldenOutputsTest, IxoOutputIsUnchanged)
{
    const std::string input = source(GetParam().path);
    Registry registry;
    StandardConfigSet config(&registry);
    ProcessingRun run(&config, "TreskQC", &SoundingFile::open);
    std::ifstream in(input, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << input;
    run.load(input, in);
    ASSERT_TRUE(run.isLoaded()) << run.readerError();
    run.doQC();

    std::ostringstream err;
    BatchDriver driver("", err);
    driver.buildDataTable(&run);
    ASSERT_GT(driver.rowCount(), 0);
    enum { TIME = 0, PRES, TDRY, RH, WSPD, WDIR, ALT, LAT, LON, DZ, U, V, GPSALT };
    auto c = [&](int i) { return driver.column(i); };
    std::ostringstream out;
    const IxoWriter writer("out.ixo", out, driver.rowCount(), run.launchHeader(), {}, c(TIME),
                           c(PRES), c(TDRY), c(RH), c(WSPD), c(WDIR), c(U), c(V), c(LAT), c(LON),
                           c(ALT), c(GPSALT), c(DZ));
    ASSERT_TRUE(writer.ok()) << writer.errorText();
    check(baseName(input) + ".ixo", out.str());
}

INSTANTIATE_TEST_SUITE_P(AllInputs, GoldenOutputsTest, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<GoldenInput>& info) {
                             std::string n = baseName(info.param.path);
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
