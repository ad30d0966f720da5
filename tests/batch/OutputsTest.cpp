// Outputs, configuration search, messages and exit codes of the built
// TreskQC program, run as a process.

#include "BatchTest.h"
#include "input/InputKinds.h"
#include "../support/CodingTime.h"

namespace {

// The complaint about a configuration file that cannot be used, after its
// first line (which names the file and the reason).
const std::string kConfigComplaintEnd =
    "It needs to be fixed before TreskQC can proceed.\n"
    "Sorry, but TreskQC has to exit. :-(\n"
    "(Hint - try opening the XML file in a web browser.)\n"
    "(Another hint - make sure that the specified config set name really exists.)\n";

int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::string::size_type p = text.find(what); p != std::string::npos;
         p = text.find(what, p + what.size()))
        ++n;
    return n;
}

class OutputsTest : public BatchTest {
protected:
    ProcessResult ncdump(const std::vector<std::string>& args) const
    {
        ProcessRunner r("/usr/bin/ncdump");
        r.args(args).cwd(dir);
        return r.run();
    }
};

TEST_F(OutputsTest, OutputsOnStandardOutputComeInTheOrderClassCsvWmo)
{
    const std::string drop = dropExample();
    const ProcessResult cls = run({"-i", drop, "-c"});
    const ProcessResult csv = run({"-i", drop, "-e"});
    const ProcessResult wmo = run({"-i", drop, "-w"});
    for (const ProcessResult* r : {&cls, &csv, &wmo}) {
        EXPECT_EQ(r->exitCode, 0);
        EXPECT_EQ(r->err, "");
    }
    EXPECT_NE(cls.out.find("Data Type:"), std::string::npos) << cls.out.substr(0, 400);
    EXPECT_EQ(csv.out.rfind("FileFormat,CSV\n", 0), 0u);
    EXPECT_NE(wmo.out.find("XXAA"), std::string::npos);

    const ProcessResult all = run({"-w", "-e", "-i", drop, "-c"});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(withoutCodingTime(all.out), withoutCodingTime(cls.out + csv.out + wmo.out));

    // The same outputs as files, and a netCDF file beside them.
    const ProcessResult files =
        run({"-i", drop, "-c", "out.cls", "-e", "out.csv", "-w", "out.txt", "-n", "out.nc"});
    EXPECT_EQ(files.exitCode, 0) << files.err;
    EXPECT_EQ(files.out, "");
    EXPECT_EQ(read("out.cls"), cls.out);
    EXPECT_EQ(read("out.csv"), csv.out);
    EXPECT_EQ(read("out.txt"), wmo.out);
    const ProcessResult header = ncdump({"-h", "out.nc"});
    EXPECT_EQ(header.exitCode, 0) << header.err;
    EXPECT_NE(header.out.find("float pres(time)"), std::string::npos) << header.out;
    EXPECT_NE(header.out.find(":ConfigSetName = \"internal\""), std::string::npos);
    EXPECT_NE(header.out.find(":LoftaEditorVersion = \"Tresk Q/C standalone test\""),
              std::string::npos);
}

TEST_F(OutputsTest, CsvRowsAndAttributes)
{
    const ProcessResult plain = run({"-i", dropExample(), "-e"});
    const ProcessResult attrs = run({"-i", dropExample(), "-e", "-a"});
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(attrs.exitCode, 0);
    // Same data lines; the attribute lines (description, then the options
    // in name order) only with -a.
    EXPECT_GT(countOf(plain.out, "\nData,"), 1000);
    EXPECT_EQ(countOf(plain.out, "\nData,"), countOf(attrs.out, "\nData,"));
    EXPECT_EQ(plain.out.find("LoftaEditorVersion"), std::string::npos);
    const auto version = attrs.out.find("LoftaEditorVersion,\"Tresk Q/C standalone test\"");
    const auto set = attrs.out.find("ConfigSetName,\"internal\"");
    const auto chute = attrs.out.find("ChuteArea,\"676\"");
    EXPECT_NE(version, std::string::npos) << attrs.out.substr(0, 2000);
    EXPECT_LT(version, set);
    EXPECT_LT(set, chute);
}

TEST_F(OutputsTest, NetcdfFileNamedDash)
{
    const ProcessResult r = run({"-i", dropExample(), "-n", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(exists("-"));
    const ProcessResult dump = ncdump({"./-"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("dimensions:\n\ttime = "), std::string::npos);
    // Descending: written bottom-up, so the first pressure is the surface's
    // (about 1012 hPa) and the top rows without pressure hold the fill
    // value -999 (which ncdump shows as "_").
    EXPECT_NE(dump.out.find("pres:_FillValue = -999.f ;"), std::string::npos);
    const auto pres = dump.out.find("\n pres = ");
    ASSERT_NE(pres, std::string::npos);
    EXPECT_EQ(dump.out.substr(pres + 9, 3), "101") << dump.out.substr(pres, 80);
    const auto tdry = dump.out.find("\n tdry = ", pres);
    EXPECT_NE(dump.out.substr(pres, tdry - pres).find(" _, _,"), std::string::npos);
}

TEST_F(OutputsTest, VerboseModeReportsStatusAndSteps)
{
    // A forced set is reported.
    write("tresk.xml", withExtraSet(configText({}), "Mine", {}));
    const ProcessResult r = run({"-v", "-s", "Mine", "-i", dropExample(), "-c", "out.cls"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("\nConfiguration: ./tresk.xml, set Mine"
                          "\nActive configuration set name forced to Mine\r\n",
                          0),
              0u)
        << r.out;
    for (const char* text : {"\nLoading Data...", "\nReady", "\nQC processing...",
                             "\nQC processing...initializing\n", "\nsaving class format"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    // Levels and the message only when a message output is asked for.
    EXPECT_EQ(r.out.find("calculating levels..."), std::string::npos);
    EXPECT_EQ(r.out.find("saving WMO format"), std::string::npos);
    EXPECT_NE(read("out.cls").find("Data Type:"), std::string::npos);

    std::filesystem::remove(path("tresk.xml"));
    const ProcessResult w = run({"-v", "-i", dropExample(), "-w", "out.txt"});
    EXPECT_NE(w.out.find("\ncalculating levels..."), std::string::npos);
    EXPECT_NE(w.out.find("\nCreating WMO message..."), std::string::npos);
    EXPECT_NE(w.out.find("\nsaving WMO format"), std::string::npos);
    EXPECT_EQ(w.out.find("Active configuration"), std::string::npos);
    EXPECT_NE(read("out.txt").find("XXAA"), std::string::npos);
}

TEST_F(OutputsTest, BrokenConfigurationEndsBeforeAnyOutputIsCreated)
{
    write("tresk.xml", "<treskConfig><active>Default</active><set name=\"Default\">");
    const ProcessResult r = run({"-i", dropExample(), "-c", "out.cls", "-w", "out.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "There is a problem with the XML configuration file ./tresk.xml: line 1, "
                     "column 58: input ended before all started tags were ended; last tag "
                     "started is 'set'\n" + kConfigComplaintEnd);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(exists("out.cls"));
    EXPECT_FALSE(exists("out.txt"));

    // A forced set that the file does not have.
    write("tresk.xml", configText({}));
    const ProcessResult s = run({"-s", "NoSuchSet", "-i", dropExample(), "-w", "out.txt"});
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.err, "There is a problem with the XML configuration file ./tresk.xml: the active "
                     "set NoSuchSet does not exist; the file holds: Default\n" +
                         kConfigComplaintEnd);
    EXPECT_FALSE(exists("out.txt"));
}

TEST_F(OutputsTest, ConfigurationSearchAndForcedSet)
{
    // TRESKCONFIG names a directory with a file that codes land TEMPs ...
    std::filesystem::create_directories(path("conf"));
    write("conf/tresk.xml", configText({{"TempMsgType", "0.000000"}}));
    ProcessRunner viaEnv = treskqc({"-i", upExample(), "-w"});
    viaEnv.setEnv("TRESKCONFIG", path("conf"));
    ProcessResult r = viaEnv.run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("TTAA"), std::string::npos) << r.out;

    // ... the current directory comes first (ship TEMPs, NNNN appended) ...
    write("tresk.xml", withExtraSet(configText({{"TempMsgType", "1.000000"},
                                                {"TempAppendNNNN", "1.000000"}}),
                                    "Land", {{"TempMsgType", "0.000000"},
                                             {"TempAppendNNNN", "0.000000"}}));
    r = viaEnv.run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("UUAA"), std::string::npos) << r.out;
    ASSERT_GE(r.out.size(), 6u);
    EXPECT_EQ(r.out.substr(r.out.size() - 6), "=\nNNNN");

    // ... and -s picks another of its sets.
    r = run({"-s", "Land", "-i", upExample(), "-w"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("TTAA"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NNNN"), std::string::npos);

    // Without any file: the built-in defaults (TEMP MOBIL).
    std::filesystem::remove(path("tresk.xml"));
    r = run({"-i", upExample(), "-w"});
    EXPECT_NE(r.out.find("IIAA"), std::string::npos) << r.out;
}

TEST_F(OutputsTest, SoundingThatDoesNotLoadIsAnError)
{
    struct Case {
        std::string content;
        std::string expectedError;
    };
    // The keywords of the table of input kinds, in the order they are tried.
    std::string keywords;
    for (const InputKind& kind : InputKinds::keyed())
        keywords += (keywords.empty() ? "" : ", ") + std::string(kind.keyword);
    const std::vector<Case> cases = {
        // no keyword: read as CLASS, whose header gives no launch date
        {"hello\nworld\n", "Launch year is missing (line 5); file refused.\n"
                             "Read as a CLASS file: its first line names none of " +
                                 keywords + ".\n"},
        {"LOFTA D-file\nLOFTA-T01 COM Operator Name:        nobody at all\n",
         "No launch line (LAU) found in file.\nNo sounding data found in file.\n"},
        {"", "The file is empty.\n"},
    };
    for (const Case& c : cases) {
        write("bad.txt", c.content);
        const ProcessResult r = run({"-i", "bad.txt", "-c", "out.cls", "-w", "out.txt"});
        EXPECT_EQ(r.exitCode, 1) << c.content;
        EXPECT_EQ(r.err, "cannot read sounding bad.txt\n" + c.expectedError);
        EXPECT_EQ(r.out, "");
        // Outputs are put in place only when the run succeeds.
        EXPECT_FALSE(exists("out.cls"));
        EXPECT_FALSE(exists("out.txt"));
    }
    // From standard input.
    const ProcessResult in = run({"-w"}, path("bad.txt"));
    EXPECT_EQ(in.exitCode, 1);
    EXPECT_EQ(in.err, "cannot read sounding -\nThe file is empty.\n");
}

TEST_F(OutputsTest, FilesThatCannotBeOpenedOrCreated)
{
    // An output that cannot be created ends the program before the input
    // is opened.
    for (const auto& option : std::vector<std::string>{"-c", "-e", "-w", "-n"}) {
        const ProcessResult r = run({"-i", "missing.txt", option, "nodir/out"});
        EXPECT_EQ(r.exitCode, 1) << option;
        EXPECT_EQ(r.err, "cannot create nodir/out: No such file or directory\n") << option;
    }
    // An input that cannot be opened: no output is created.
    const ProcessResult r = run({"-i", "missing.txt", "-c", "out.cls"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "cannot open missing.txt: No such file or directory\n");
    EXPECT_FALSE(exists("out.cls"));
}

TEST_F(OutputsTest, QcSwitchedOffWritesNothing)
{
    // Without QC series there is nothing to save, and no message either:
    // each output asked for is refused, and nothing is written.
    write("tresk.xml", configText({{"DoQC", "0.000000"}}));
    const ProcessResult r = run({"-i", dropExample(), "-c", "-w", "-e"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "-w: the message is not made: DoQC is 0 in ./tresk.xml\n"
                     "-c: the CLASS file is not made: DoQC is 0 in ./tresk.xml\n"
                     "-e: the CSV file is not made: DoQC is 0 in ./tresk.xml\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
