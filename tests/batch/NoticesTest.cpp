// TreskQC tells what it used and what it passed over: an option no part of
// the system reads, a configuration directory that holds no file, the
// configuration of a verbose run, the kind a refused file was read as, a
// run that asks for no output. Each case runs the built program on a file
// or configuration made by one change and compares it with its twin: the
// notice, the exit code, and the outputs written or left.

#include "BatchTest.h"
#include "OutputOptions.h"
#include "SoundingEdits.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "input/InputKinds.h"

namespace {

class NoticesTest : public BatchTest {
protected:
    // The shipped configuration with the option `from` renamed `to`.
    static std::string renamedOption(const std::string& from, const std::string& to)
    {
        std::string text = ProcessRunner::readAll(source("config/tresk.xml"));
        const std::string key = "name=\"" + from + "\"";
        const std::string::size_type at = text.find(key);
        if (at != std::string::npos) text.replace(at, key.size(), "name=\"" + to + "\"");
        return text;
    }
    // The dropsonde example's message with the configuration in place.
    ProcessResult message(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> args = {"-i", dropExample(), "-w", "m.wmo"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
};

TEST_F(NoticesTest, OptionThatNothingReadsIsWarnedAndTheRunGoesOn)
{
    struct Case {
        const char* from;   // the shipped option renamed ...
        const char* to;     // ... to this
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"TempMsgType", "TempMsgTyp",
         "warning: ./tresk.xml, set Default: no option TempMsgTyp (TempMsgType?); it is ignored\n"},
        {"DoWMO", "dowmo",
         "warning: ./tresk.xml, set Default: no option dowmo (DoWMO?); it is ignored\n"},
        {"TdryOffset", "TdryOfset",
         "warning: ./tresk.xml, set Default: no option TdryOfset (TdryOffset?); it is ignored\n"},
        {"ChuteArea", "Parachute",
         "warning: ./tresk.xml, set Default: no option Parachute; it is ignored\n"},
    };
    // The shipped file, as the interactive program writes it, gives no
    // warning; its values are the defaults, so the twins' messages agree.
    write("tresk.xml", ProcessRunner::readAll(source("config/tresk.xml")));
    const ProcessResult shipped = message();
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    EXPECT_EQ(shipped.err, "");
    const std::string reference = read("m.wmo");
    ASSERT_NE(reference.find("XXAA"), std::string::npos);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string text = renamedOption(c.from, c.to);
        ASSERT_NE(text.find(std::string("\"") + c.to + "\""), std::string::npos);
        write("tresk.xml", text);
        std::filesystem::remove(path("m.wmo"));
        const ProcessResult r = message();
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(read("m.wmo"), reference);
    }

    // The set is the one in use: a forced set names itself, the other set's
    // unknown option is not told.
    write("tresk.xml", withExtraSet(renamedOption("TempMsgType", "TempMsgTyp"), "Field", {}));
    const ProcessResult forced = message({"-s", "Field"});
    EXPECT_EQ(forced.exitCode, 0);
    EXPECT_EQ(forced.err,
              "warning: ./tresk.xml, set Field: no option TempMsgTyp (TempMsgType?); it is "
              "ignored\n");
    std::string other = withExtraSet(configText({}), "Field", {});
    const std::string::size_type field = other.find("<set name=\"Field\">");
    other.replace(other.find("name=\"TempMsgType\"", field), 18, "name=\"TempMsgTyp\"");
    write("tresk.xml", other);
    const ProcessResult active = message();
    EXPECT_EQ(active.exitCode, 0);
    EXPECT_EQ(active.err, "");
    EXPECT_EQ(message({"-s", "Field"}).err,
              "warning: ./tresk.xml, set Field: no option TempMsgTyp (TempMsgType?); it is "
              "ignored\n");
}

TEST_F(NoticesTest, ConfigurationTheInteractiveProgramSavedGivesNoWarning)
{
    // A file of one set with one option, saved through the options as the
    // interactive program saves them: every standard option is written.
    write("tresk.xml", "<?xml version=\"1.0\"?>\n<treskConfig>\n  <active>Field</active>\n"
                       "  <set name=\"Field\">\n    <option name=\"DoQC\" type=\"bool\">"
                       "<current>true</current><default>true</default></option>\n"
                       "  </set>\n</treskConfig>\n");
    {
        XmlRegistry registry(path("tresk.xml"), "");
        ASSERT_EQ(registry.status(), 0) << registry.problem();
        StandardConfigSet set(&registry);
        set.option("TdryOffset")->setNumeric(0.5);
        set.save(false);
        ASSERT_FALSE(registry.lastSaveFailed()) << registry.lastSaveProblem();
    }
    const std::string saved = read("tresk.xml");
    ASSERT_NE(saved.find("SkewTPlotSaveDir"), std::string::npos) << saved;
    const ProcessResult r = message();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(read("m.wmo").find("XXAA"), std::string::npos);
}

TEST_F(NoticesTest, ConfigurationDirectoryWithoutTheFileIsWarned)
{
    const ProcessResult defaults = message();
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
    EXPECT_EQ(defaults.err, "") << "unset, the defaults are used without a word";
    const std::string reference = read("m.wmo");
    ASSERT_NE(reference.find("XXAA"), std::string::npos);

    std::filesystem::create_directory(path("config"));
    std::filesystem::create_directory(path("empty"));
    write("config/tresk.xml", configText({}));
    const std::string tail = "; the built-in defaults are used\n";
    struct Case {
        std::string value;
        std::string warning;   // empty: none
    };
    const std::vector<Case> cases = {
        {path("nowhere"),
         "warning: TRESKCONFIG names " + path("nowhere") +
             ", which does not exist, and ./tresk.xml is not there" + tail},
        {path("config/tresk.xml"),
         "warning: TRESKCONFIG names " + path("config/tresk.xml") +
             ", which is not a directory, and ./tresk.xml is not there" + tail},
        {"", "warning: TRESKCONFIG is empty and ./tresk.xml is not there" + tail},
        {path("empty"),
         "warning: neither ./tresk.xml nor " + path("empty") + "/tresk.xml (TRESKCONFIG) is there" +
             tail},
        {path("config"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("TRESKCONFIG=" + c.value);
        std::filesystem::remove(path("m.wmo"));
        const ProcessResult r =
            treskqc({"-i", dropExample(), "-w", "m.wmo"}).setEnv("TRESKCONFIG", c.value).run();
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(read("m.wmo"), reference);
    }
}

TEST_F(NoticesTest, VerboseRunNamesItsConfigurationFirst)
{
    // The progress goes to standard output beside an output file.
    const ProcessResult defaults = run({"-v", "-i", dropExample(), "-w", "m.wmo"});
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
    const std::string start = "\nConfiguration: the built-in defaults, set internal\nLoading";
    EXPECT_EQ(defaults.out.rfind(start, 0), 0u) << defaults.out.substr(0, 200);

    write("tresk.xml", withExtraSet(configText({}), "Field", {}));
    const ProcessResult file = run({"-v", "-i", dropExample(), "-w", "m.wmo"});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(file.out.rfind("\nConfiguration: ./tresk.xml, set Default\nLoading", 0), 0u)
        << file.out.substr(0, 200);

    // Beside an output on standard output, on standard error.
    const ProcessResult forced = run({"-v", "-s", "Field", "-i", dropExample(), "-w"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.err.rfind("\nConfiguration: ./tresk.xml, set Field\n"
                               "Active configuration set name forced to Field\r\n\nLoading",
                               0),
              0u)
        << forced.err.substr(0, 200);
    EXPECT_EQ(forced.out.find("Configuration"), std::string::npos);
}

TEST_F(NoticesTest, RefusedFileSaysWhatKindItWasReadAs)
{
    // The keywords of the table of input kinds, in the order they are tried.
    std::string none;
    for (const InputKind& kind : InputKinds::keyed())
        none += (none.empty() ? "" : ", ") + std::string(kind.keyword);
    ASSERT_NE(none.find("csv, "), std::string::npos) << none;
    struct Case {
        const char* name;
        std::string text;
        std::string err;   // after "cannot read sounding NAME\n"
    };
    const std::vector<Case> cases = {
        // A text file of no kind at all (the read-me), read as CLASS.
        {"README.md", ProcessRunner::readAll(source("README.md")),
         "Read as a CLASS file: its first line names none of " + none + ".\n"},
        // The PIRL example whose first line also names "csv".
        {"pirl.txt", editedLines(upExample(), [](int n, std::string& l) {
             if (n == 1) l += " (from the csv archive)";
             return true;
         }),
         "Read as a CSV file: its first line names csv and pirl, and csv comes first in " +
             none + ".\n"},
        // Two names besides: all are told.
        {"lofta.txt", editedLines(dropExample(), [](int n, std::string& l) {
             if (n == 1) l += " (a PIRL-like csv export)";
             return true;
         }),
         "Read as a CSV file: its first line names csv, lofta and pirl, and csv comes first in " +
             none + ".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        const std::vector<std::string> kept = {"keep.wmo", "keep.cls"};
        for (const std::string& k : kept) write(k, "old " + k);
        const ProcessResult r = run({"-i", c.name, "-w", "keep.wmo", "-c", "keep.cls"});
        EXPECT_EQ(r.exitCode, 1);
        const std::string head = "cannot read sounding " + std::string(c.name) + "\n";
        ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
        ASSERT_GE(r.err.size(), head.size() + c.err.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err) << r.err;
        // The reader's own reason stands between them.
        EXPECT_GT(r.err.size(), head.size() + c.err.size()) << r.err;
        for (const std::string& k : kept) EXPECT_EQ(read(k), "old " + k);
    }
    // The unchanged example is read as what it is.
    EXPECT_EQ(run({"-i", upExample(), "-w", "m.wmo"}).exitCode, 0);
    // A file that names its kind alone, refused, is a damaged file of that
    // kind: its reason is all there is to say.
    write("short.txt", editedLines(upExample(), [](int n, std::string&) { return n < 7; }));
    const ProcessResult damaged = run({"-i", "short.txt", "-w", "m.wmo"});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.err.find("Read as"), std::string::npos) << damaged.err;
}

TEST_F(NoticesTest, RunWithoutAnyOutputSaysSo)
{
    const ProcessResult none = run({"-i", dropExample()});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.err, nothingToWriteWarning());
    EXPECT_EQ(none.out, "");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 0);

    // With an output there is no such line.
    const ProcessResult one = run({"-i", dropExample(), "-w", "m.wmo"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.err, "");
    EXPECT_TRUE(exists("m.wmo"));
}

TEST_F(NoticesTest, PressureOffsetBeforeASeparatorIsRead)
{
    // The offset line of the header in the form with one value and in the
    // forms with three; an offset of 0 shows that the line is read at all.
    // The QUVAN file is the PIRL example under that system's name (the
    // same line layout).
    struct Case {
        const char* kind;
        std::string text;     // the sounding without an offset line
        int line;             // the offset line goes before this one
        std::string prefix;   // the line's start up to the value
    };
    std::string quvan = ProcessRunner::readAll(upExample());
    for (std::string::size_type at; (at = quvan.find("PIRL")) != std::string::npos;)
        quvan.replace(at, 4, "QUVAN");
    const std::vector<Case> cases = {
        {"Lofta", ProcessRunner::readAll(dropExample()), 8, "LOFTA-T01 COM Sonde Dynamic Errors  "},
        {"QUVAN", quvan, 7, "QUVAN-T01 COM Sonde Dynamic Errors  "},
    };
    auto csvWith = [&](const Case& c, const std::string& offsetLine) {
        write("plain.txt", c.text);
        write("s.txt", editedLines(path("plain.txt"), [&](int n, std::string& l) {
                  if (n == c.line) l = offsetLine + "\n" + l;
                  return true;
              }));
        std::filesystem::remove(path("s.csv"));
        const ProcessResult r = run({"-i", "s.txt", "-e", "s.csv"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return read("s.csv");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string one = csvWith(c, c.prefix + "(mb): -0.3");
        const std::string three = csvWith(c, c.prefix + "(p,t,rh): -0.3, 0.0, 0.0");
        const std::string packed = csvWith(c, c.prefix + "(p, t, rh): -0.3,0.0,0.0");
        const std::string zero = csvWith(c, c.prefix + "(mb): 0.0");
        ASSERT_NE(one.find("\nData,"), std::string::npos);
        EXPECT_NE(one, zero) << "the offset changes the pressures";
        EXPECT_EQ(three, one);
        EXPECT_EQ(packed, one);
    }
}

}  // namespace
