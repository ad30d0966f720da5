// Every output of the table of outputs (OutputKinds) for every bundled
// example and loadable input fixture, byte for byte against the copies
// kept under tests/fixtures/golden: the outputs with a console option from
// a TreskQC process (CSV with attributes; netCDF as ncdump text), the
// others from the same run's data table through their row's writer, in
// process. A row added to the table is compared as soon as it is there,
// and an input kind of the table of input kinds (InputKinds) without a
// golden input fails. Only the lines that carry the build's revision and
// its date are left out of the comparison (they change with every commit),
// and the day and time of the message's heading line when it is the time
// of coding.
//
// With TRESK_WRITE_GOLDEN=1 in the environment the tests write the copies
// that are missing or differ instead of failing on them, and say which they
// wrote; a copy that compares equal is left as it is.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "batch/BatchDriver.h"
#include "BatchTest.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "input/InputKinds.h"
#include "input/SoundingFile.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"
#include "run/ProcessingRun.h"
#include "../support/CodingTime.h"

namespace {

struct GoldenInput {
    const char* path;  // relative to the source directory
};

// At least one input of every input kind (GoldenInputs.EveryInputKindHasOne).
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

std::string sourcePath(const std::string& relative)
{
    return std::string(TRESK_SOURCE_DIR) + "/" + relative;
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

// The ending of a row's golden copies after the input's file name: the
// row's extension for a data file written to a stream; the message's and
// the netCDF file's (kept as ncdump text) have endings of their own.
std::string goldenEnding(const OutputKind& kind)
{
    if (!kind.isDataFile()) return ".wmo";
    if (kind.byName) return ".cdl";
    return kind.extension;
}

// The name of a row's file in the TreskQC run: "out" and its extension
// (ncdump names the data set after the netCDF file, so the name stays the
// same in every run).
std::string outputName(const OutputKind& kind)
{
    return std::string("out") + (kind.extension ? kind.extension : ".wmo");
}

// What is compared of a row's text: the message without its coding time,
// a data file without the build's lines.
std::string normalised(const OutputKind& kind, const std::string& text)
{
    return kind.isDataFile() ? withoutBuildLines(text) : withoutCodingTime(text);
}

class GoldenOutputsTest : public BatchTest, public ::testing::WithParamInterface<GoldenInput> {
protected:
    static std::string goldenPath(const std::string& name)
    {
        return source("tests/fixtures/golden/" + name);
    }

    // Compares the row's text with its golden copy; when writing golden
    // copies, writes the copy that is missing or differs.
    void check(const OutputKind& kind, const std::string& name, const std::string& produced)
    {
        SCOPED_TRACE(name);
        ASSERT_FALSE(produced.empty()) << kind.name;
        const std::string text = normalised(kind, produced);
        const bool kept = std::filesystem::exists(goldenPath(name));
        const std::string golden =
            kept ? normalised(kind, ProcessRunner::readAll(goldenPath(name))) : std::string();
        if (kept && text == golden) return;
        if (writingGolden()) {
            std::filesystem::create_directories(source("tests/fixtures/golden"));
            std::ofstream out(goldenPath(name), std::ios::binary);
            out << produced;
            ASSERT_TRUE(out.flush()) << name;
            std::cout << (kept ? "rewrote " : "added ") << "tests/fixtures/golden/" << name
                      << "\n";
            return;
        }
        ASSERT_TRUE(kept) << name << " has no golden copy (TRESK_WRITE_GOLDEN=1 adds it)";
        // The first differing line, for the failure message.
        std::istringstream a(golden), b(text);
        std::string la, lb;
        int line = 1;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
        ADD_FAILURE() << name << " differs from its golden copy at line " << line << ":\n  golden: "
                      << la << "\n  now:    " << lb;
    }
};

// The outputs with a console option, all in one TreskQC run.
TEST_P(GoldenOutputsTest, TreskQCOutputsAreUnchanged)
{
    const std::string input = source(GetParam().path);
    std::vector<std::string> args = {"-i", input, "-a"};
    for (const OutputKind* kind : OutputKinds::withOption()) {
        args.push_back(std::string("-") + kind->option);
        args.push_back(outputName(*kind));
    }
    const ProcessResult r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const OutputKind* kind : OutputKinds::withOption()) {
        const std::string golden = baseName(input) + goldenEnding(*kind);
        if (!kind->byName) {
            check(*kind, golden, read(outputName(*kind)));
            continue;
        }
        const ProcessResult dump =
            ProcessRunner("/usr/bin/ncdump").args({outputName(*kind)}).cwd(dir).run();
        ASSERT_EQ(dump.exitCode, 0) << dump.err;
        check(*kind, golden, dump.out);
    }
}

// The outputs without a console option (the interactive program's own),
// from the data table that TreskQC builds, through their rows' writers.
TEST_P(GoldenOutputsTest, InteractiveOutputsAreUnchanged)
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
    const SoundingHeader header = run.launchHeader();
    WriterAttributes attributes = run.descriptionList();
    const WriterAttributes options = run.optionList();
    attributes.insert(attributes.end(), options.begin(), options.end());
    enum { TIME = 0, PRES, TDRY, RH, WSPD, WDIR, ALT, LAT, LON, DZ, U, V, GPSALT };
    auto c = [&](int i) { return driver.column(i); };
    int compared = 0;
    for (const OutputKind& kind : OutputKinds::all()) {
        if (kind.option != 0) continue;
        SCOPED_TRACE(kind.name);
        // A row of the interactive program's only is a data file written
        // to a stream (its Save dialog writes no file by name).
        ASSERT_NE(kind.write, nullptr);
        WriteRequest request;
        request.fileName = "out" + std::string(kind.extension);
        request.rowCount = driver.rowCount();
        request.header = &header;
        request.attributes = &attributes;
        request.setColumns(c(TIME), c(PRES), c(TDRY), c(RH), c(WSPD), c(WDIR), c(U), c(V),
                           c(LAT), c(LON), c(ALT), c(GPSALT), c(DZ));
        std::ostringstream out;
        const Outcome written = kind.write(request, out);
        ASSERT_TRUE(written.ok()) << written.reason();
        check(kind, baseName(input) + goldenEnding(kind), out.str());
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "every output has a console option";
}

INSTANTIATE_TEST_SUITE_P(AllInputs, GoldenOutputsTest, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<GoldenInput>& info) {
                             std::string n = baseName(info.param.path);
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Every kind of the table of input kinds is read from at least one golden
// input: a kind added to the table without one fails here.
TEST(GoldenInputs, EveryInputKindHasOne)
{
    std::set<int> read;
    for (const GoldenInput& golden : kInputs) {
        const std::string path = sourcePath(golden.path);
        std::ifstream in(path, std::ios::binary);
        const SoundingFile file(path, in);
        EXPECT_TRUE(file.isValid()) << golden.path << ": " << file.errorText();
        read.insert(file.fileType());
    }
    std::vector<const InputKind*> kinds;
    for (const InputKind& kind : InputKinds::keyed()) kinds.push_back(&kind);
    kinds.push_back(&InputKinds::fallback());
    for (const InputKind* kind : kinds)
        EXPECT_EQ(read.count(kind->fileType), 1u)
            << "no golden input of the " << kind->name << " kind: add one to kInputs";
}

// Every golden copy is one that the tests make: of a golden input, with the
// ending of a row of the table of outputs. A copy left behind by a removed
// input or row fails here.
TEST(GoldenInputs, EveryGoldenCopyIsMade)
{
    std::set<std::string> made;
    for (const GoldenInput& golden : kInputs)
        for (const OutputKind& kind : OutputKinds::all())
            made.insert(baseName(golden.path) + goldenEnding(kind));
    int copies = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(sourcePath("tests/fixtures/golden"))) {
        EXPECT_EQ(made.count(e.path().filename().string()), 1u) << e.path();
        ++copies;
    }
    EXPECT_GT(copies, 0);
}

}  // namespace
