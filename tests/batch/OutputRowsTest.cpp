// Every output with a console option is taken, written and told by the
// TreskQC process as its row of the table of outputs says: its option in
// the usage and on the command line, its file written by its row's writer,
// its progress line, and its name and option in the refusals. A part of the
// program that passes a row over, or hands it another row's name, stream or
// writer, fails here for that row.

#include <fstream>
#include <regex>
#include <sstream>

#include "batch/BatchCommandLine.h"
#include "batch/BatchDriver.h"
#include "batch/OptionSpec.h"
#include "BatchTest.h"
#include "config/OptionName.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "input/SoundingFile.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"
#include "../support/CodingTime.h"

namespace {

std::string optionOf(const OutputKind& kind) { return std::string("-") + kind.option; }

class OutputRowsTest : public BatchTest {
protected:
    // What the row's own writer makes of the dropsonde example run as
    // TreskQC runs it (the built-in defaults, -a given), the file named
    // name: a data file from the run's data table through the row's writer
    // (the netCDF module's for the file written by name, as ncdump text),
    // the message from the message coder.
    std::string writtenByTheRow(const OutputKind& kind, const std::string& name) const
    {
        Registry registry;
        StandardConfigSet config(&registry);
        ProcessingRun run(&config, treskQCProgramTitle, &SoundingFile::open);
        std::ifstream in(dropExample(), std::ios::binary);
        run.load(dropExample(), in);
        EXPECT_TRUE(run.isLoaded()) << run.readerError();
        run.doQC();
        std::ostringstream out;
        if (!kind.isDataFile()) {
            run.doLevels();
            run.doWMO();
            bool appendNNNN = false;
            config.getBool(OptionName::TempAppendNNNN, appendNNNN);
            EXPECT_NE(run.wmoMessage(), nullptr);
            if (run.wmoMessage()) run.wmoMessage()->write(out, appendNNNN);
            return withoutCodingTime(out.str());
        }

        std::ostringstream err;
        BatchDriver driver("", err);
        driver.buildDataTable(&run);
        EXPECT_GT(driver.rowCount(), 0);
        const SoundingHeader header = run.launchHeader();
        WriterAttributes attributes = run.descriptionList();
        const WriterAttributes options = run.optionList();
        attributes.insert(attributes.end(), options.begin(), options.end());
        enum { TIME = 0, PRES, TDRY, RH, WSPD, WDIR, ALT, LAT, LON, DZ, U, V, GPSALT };
        auto c = [&driver](int i) { return driver.column(i); };
        if (kind.byName) {
            NetcdfRequest request;
            std::filesystem::create_directories(path("own"));
            request.fileName = path("own/" + name);
            request.shownName = name;
            request.rowCount = driver.rowCount();
            request.header = header;
            request.attributes = attributes;
            request.setColumns(c(TIME), c(PRES), c(TDRY), c(RH), c(WSPD), c(WDIR), c(U), c(V),
                               c(LAT), c(LON), c(ALT), c(GPSALT), c(DZ));
            const OutcomeOf<WriteNetcdfEntry> write = BatchDriver::netcdfWriteEntry();
            EXPECT_TRUE(write.ok()) << write.reason();
            if (!write) return std::string();
            const Outcome written = write.value()(request);
            EXPECT_TRUE(written.ok()) << written.reason();
            return ncdump("own/" + name);
        }
        WriteRequest request;
        request.fileName = name;
        request.rowCount = driver.rowCount();
        request.header = &header;
        request.attributes = &attributes;
        request.withAttributes = true;
        request.skipFirstRow = driver.firstRowFlagged();
        request.setColumns(c(TIME), c(PRES), c(TDRY), c(RH), c(WSPD), c(WDIR), c(U), c(V),
                           c(LAT), c(LON), c(ALT), c(GPSALT), c(DZ));
        const Outcome written = kind.write(request, out);
        EXPECT_TRUE(written.ok()) << written.reason();
        return out.str();
    }

    // The file of the test directory as writtenByTheRow gives it.
    std::string asWritten(const OutputKind& kind, const std::string& name) const
    {
        if (kind.byName) return ncdump(name);
        return kind.isDataFile() ? read(name) : withoutCodingTime(read(name));
    }

    std::string ncdump(const std::string& name) const
    {
        const ProcessResult dump = ProcessRunner("/usr/bin/ncdump").args({name}).cwd(dir).run();
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return dump.out;
    }
};

TEST_F(OutputRowsTest, EachOptionWritesWhatItsRowsWriterWrites)
{
    const std::vector<const OutputKind*> rows = OutputKinds::withOption();
    ASSERT_GE(rows.size(), 4u);
    for (const OutputKind* kind : rows) {
        SCOPED_TRACE(kind->name);
        const std::string name = std::string("out") + kind->option;
        const std::string expected = writtenByTheRow(*kind, name);
        ASSERT_FALSE(expected.empty());

        // The option alone in a run, to a file.
        const ProcessResult r = run({"-i", dropExample(), "-a", optionOf(*kind), name});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(asWritten(*kind, name) == expected) << asWritten(*kind, name).substr(0, 400);

        // Without a value: standard output when the value may be left out,
        // an option error otherwise.
        const ProcessResult bare = run({"-i", dropExample(), "-a", optionOf(*kind)});
        if (OptionSpec(kind->optionSpec).isValueRequired()) {
            EXPECT_EQ(bare.exitCode, 1);
            EXPECT_EQ(bare.out, "");
            EXPECT_EQ(bare.err.rfind("TreskQC: argument required for " + optionOf(*kind), 0),
                      0u)
                << bare.err;
        } else {
            EXPECT_EQ(bare.exitCode, 0) << bare.err;
            EXPECT_EQ(bare.err, "");
            EXPECT_TRUE((kind->isDataFile() ? bare.out : withoutCodingTime(bare.out)) == expected)
                << bare.out.substr(0, 400);
        }
    }

    // All at once: each file is still its own row's, whichever threads
    // write them.
    std::vector<std::string> args = {"-i", dropExample(), "-a"};
    for (const OutputKind* kind : rows) {
        args.push_back(optionOf(*kind));
        args.push_back(std::string("all") + kind->option);
    }
    const ProcessResult all = run(args);
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.err, "");
    for (const OutputKind* kind : rows) {
        const std::string name = std::string("all") + kind->option;
        EXPECT_TRUE(asWritten(*kind, name) == writtenByTheRow(*kind, name)) << kind->name;
    }
}

TEST_F(OutputRowsTest, EachOptionIsShownAndToldUnderItsRowsNames)
{
    const std::vector<const OutputKind*> rows = OutputKinds::withOption();
    ASSERT_GE(rows.size(), 4u);

    const ProcessResult help = run({"-h"});
    ASSERT_EQ(help.exitCode, 0);
    const ProcessResult none = run({"-i", dropExample()});
    ASSERT_EQ(none.exitCode, 0);
    const std::string hint = "warning: nothing to write: give ";
    ASSERT_EQ(none.err.rfind(hint, 0), 0u) << none.err;
    write("tresk.xml", configText({{"DoQC", "0.000000"}}));
    std::vector<std::string> everyOutput = {"-i", dropExample()};
    for (const OutputKind* kind : rows) {
        everyOutput.push_back(optionOf(*kind));
        everyOutput.push_back(std::string("q") + kind->option);
    }
    const ProcessResult noQc = run(everyOutput);
    EXPECT_EQ(noQc.exitCode, 1);
    std::filesystem::remove(path("tresk.xml"));

    std::string::size_type inUsage = 0, inRefusals = 0;
    for (const OutputKind* kind : rows) {
        SCOPED_TRACE(kind->name);
        const std::string option = optionOf(*kind);
        // The usage shows the options in the rows' usage places.
        const std::string item = OptionSpec(kind->optionSpec).usageItem();
        ASSERT_FALSE(item.empty());
        const std::string::size_type at = help.out.find(item);
        EXPECT_NE(at, std::string::npos) << help.out;
        EXPECT_GE(at, inUsage) << help.out;
        if (at != std::string::npos) inUsage = at;
        // The warning of a run that asks for nothing names every option.
        EXPECT_NE(none.err.find(option, hint.size()), std::string::npos) << none.err;
        // An empty name is refused under the option.
        const ProcessResult empty = run({"-i", dropExample(), option, ""});
        EXPECT_EQ(empty.exitCode, 1);
        EXPECT_EQ(empty.err.rfind("TreskQC: empty file name for " + option + " option.\n", 0),
                  0u)
            << empty.err;
        // The progress line of its save.
        const std::string name = std::string("v") + kind->option;
        const ProcessResult verbose = run({"-i", dropExample(), "-v", option, name});
        EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
        EXPECT_NE(verbose.out.find(std::string("\n") + kind->savingStatus), std::string::npos)
            << verbose.out.substr(0, 400);
        EXPECT_TRUE(exists(name));
    }

    // Without QC, each output asked for is refused under its option, in
    // the table's order; nothing is created.
    for (const OutputKind& kind : OutputKinds::all()) {
        if (kind.option == 0) continue;
        SCOPED_TRACE(kind.name);
        const std::string refusal = optionOf(kind) + ": the ";
        const std::string::size_type refused = noQc.err.find(refusal);
        EXPECT_NE(refused, std::string::npos) << noQc.err;
        EXPECT_GE(refused, inRefusals) << noQc.err;
        if (refused != std::string::npos) inRefusals = refused;
        if (kind.isDataFile()) {
            EXPECT_EQ(noQc.err.find(refusal + kind.name + " file is not made: DoQC is 0"),
                      refused)
                << noQc.err;
        }
        EXPECT_FALSE(exists(std::string("q") + kind.option));
    }

    // Two outputs on one file are refused under both rows' names, the
    // earlier row first; neither is written.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const OutputKind* a = rows[i];
            const OutputKind* b = rows[j];
            if (a->id > b->id) std::swap(a, b);
            const ProcessResult r =
                run({"-i", dropExample(), optionOf(*a), "same", optionOf(*b), "same"});
            EXPECT_EQ(r.exitCode, 1) << a->name << " " << b->name;
            EXPECT_EQ(r.err, std::string("cannot write same: the ") + a->name + " and " +
                                 b->name + " outputs are the same file\n");
            EXPECT_FALSE(exists("same")) << a->name << " " << b->name;
        }
    }
}

}  // namespace
