// The command line of the built TreskQC program, run as a process.

#include <sstream>

#include "batch/BatchCommandLine.h"
#include "data/BuildInfo.h"
#include "BatchTest.h"
#include "OutputOptions.h"

namespace {

std::string versionText()
{
    std::ostringstream out;
    printVersion(out);
    return out.str();
}

class CommandLineTest : public BatchTest {
protected:
    // The message of the dropsonde example given as -i file -w.
    std::string reference()
    {
        const ProcessResult r = run({"-i", dropExample(), "-w"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("XXAA"), std::string::npos);
        return r.out;
    }
};

TEST_F(CommandLineTest, HelpPrintsUsageAndVersion)
{
    const std::string version = versionText();
    // A build in a checkout carries its revision.
    if (BuildInfo().has("SVNREVISION")) {
        EXPECT_EQ(version.rfind("TreskQC Revision: ", 0), 0u) << version;
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-h"}, {"--help"}, {"-vh"}, {"--HE"}, {"-h", "-x"}, {"-c", "made.cls", "-h"}}) {
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << args[0];
        EXPECT_EQ(r.out, treskQCUsage() + version) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
    EXPECT_FALSE(exists("made.cls"));
}

TEST_F(CommandLineTest, OptionErrorsGiveMessageUsageAndExitOne)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"-x"}, "TreskQC: unknown option -x."},
        {{"-"}, "TreskQC: unknown option -."},
        {{"-w", "-"}, "TreskQC: unknown option -."},
        {{"--cs"}, "TreskQC: ambiguous option --cs."},
        {{"--c=x"}, "TreskQC: ambiguous option --c=x."},
        {{"--foo=bar"}, "TreskQC: unknown option --foo=bar."},
        {{"-i"}, "TreskQC: argument required for -i option."},
        {{"--netcdf"}, "TreskQC: argument required for --netcdf option."},
        {{"-c", "made.cls", "-s"}, "TreskQC: argument required for -s option."},
        // The program takes no positional argument: the first one that is
        // not an option (an empty one too), or one after "--", is refused.
        {{"sounding.txt", "-w"},
         "TreskQC: unexpected argument \"sounding.txt\"; the sounding file is given with -i."},
        {{"-c", "made.cls", "-i", "x", "extra"},
         "TreskQC: unexpected argument \"extra\"; the sounding file is given with -i."},
        {{"", "-w"}, "TreskQC: unexpected argument \"\"; the sounding file is given with -i."},
        {{"-w", "--", "-c"},
         "TreskQC: unexpected argument \"-c\"; the sounding file is given with -i."},
    };
    const std::string tail = treskQCUsage() + versionText();
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, c.message + "\n" + tail) << c.message;
    }
    // Nothing is created before the options are all read.
    EXPECT_FALSE(exists("made.cls"));
}

TEST_F(CommandLineTest, InputAndOutputOptionsInEverySpelling)
{
    const std::string expected = reference();
    const std::string drop = dropExample();
    const std::vector<std::vector<std::string>> forms = {
        {"-i" + drop, "-w"},            // attached value
        {"--input=" + drop, "--wmo"},   // long options
        {"--input:" + drop, "-w-"},
        {"--in", drop, "--wmo=-"},      // abbreviation
        {"--INPUT", drop, "--WMO:-"},   // any case
        {"-I", drop, "-w"},             // retried as the abbreviation --I
        {"-i", "elsewhere.txt", "-w", "-i", drop},  // the last value counts
        {"-w", "--"},                   // "--" ends the options
    };
    for (const auto& args : forms) {
        ProcessRunner r = treskqc(args);
        r.inputFile(drop);  // read when the options name no input
        const ProcessResult res = r.run();
        EXPECT_EQ(res.exitCode, 0) << args[0] << " " << args[1];
        EXPECT_EQ(res.err, "") << args[0] << " " << args[1];
        EXPECT_TRUE(res.out == expected) << args[0] << " " << args[1] << ":\n"
                                         << res.out.substr(0, 300);
    }
}

TEST_F(CommandLineTest, StandardInputIsReadWholeSoPipesWork)
{
    const std::string expected = reference();
    // Redirected file, "-" and a pipe give the same message as -i file.
    for (const auto& args : std::vector<std::vector<std::string>>{{"-w"}, {"-i", "-", "-w"}}) {
        const ProcessResult r = run(args, dropExample());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
    ProcessRunner pipe("/bin/sh");
    pipe.args({"-c", "cat '" + dropExample() + "' | '" + TRESKQC_PATH + "' -w"})
        .cwd(dir)
        .unsetEnv("TRESKCONFIG");
    const ProcessResult r = pipe.run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

TEST_F(CommandLineTest, NothingAskedNothingWritten)
{
    // No options at all: the sounding comes from standard input and no
    // output is asked for, which the run says.
    const ProcessResult r = run({}, dropExample());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, nothingToWriteWarning());
}

TEST_F(CommandLineTest, NoValueOptionWithValueIsReportedButTaken)
{
    const ProcessResult r = run({"--verbose=1", "-i", dropExample()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "TreskQC: option --verbose does NOT take an argument.\n" +
                         nothingToWriteWarning());
    // Verbose mode is on all the same.
    EXPECT_NE(r.out.find("\nLoading Data..."), std::string::npos) << r.out;
}

}  // namespace
