// TreskQC refuses a configuration it cannot run as written, before any
// output exists: a file that cannot be used says why, a value outside its
// option's range is named with the range, and an output that a switched-off
// step would leave empty is refused. Each case runs the built program beside
// a tresk.xml made from the shipped one by the one change, over existing
// output files, and compares every file of the directory before and after.

#include <algorithm>
#include <functional>
#include <map>

#include "BatchTest.h"

namespace {

using Files = std::map<std::string, std::string>;

const char* const kFixIt = "It needs to be fixed before TreskQC can proceed.\n"
                           "Sorry, but TreskQC has to exit. :-(\n";
const char* const kProblem =
    "There is a problem with the XML configuration file ./tresk.xml: in the set Default, ";
const char* const kHints =
    "(Hint - try opening the XML file in a web browser.)\n"
    "(Another hint - make sure that the specified config set name really exists.)\n";

class ConfigRefusalTest : public BatchTest {
protected:
    // Every file of the test directory, by content.
    Files files() const
    {
        Files all;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            all[e.path().filename().string()] = read(e.path().filename().string());
        return all;
    }
    void clear() const
    {
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path());
    }
    // The outputs of an earlier run, which a refused run must leave as they are.
    void writeOldOutputs() const
    {
        for (const char* name : {"keep.wmo", "keep.cls", "keep.csv", "keep.nc"})
            write(name, std::string("old ") + name);
    }
    static std::vector<std::string> allOutputs()
    {
        return {"-i", dropExample(), "-w", "keep.wmo", "-c", "keep.cls", "-e", "keep.csv", "-n",
                "keep.nc"};
    }
};

TEST_F(ConfigRefusalTest, ValueOutsideItsRangeIsRefusedBeforeAnyOutput)
{
    struct Case {
        const char* option;
        const char* value;
        std::string line;   // what follows the file's name
        bool blankDefault = false;
        bool typedBool = false;   // the option typed "bool" in the file
    };
    const std::vector<Case> cases = {
        {"TempMsgType", "7.000000", "TempMsgType is 7, outside its range 0 to 2"},
        {"TdryOffset", "1000.000000", "TdryOffset is 1000, outside its range -20 to 20"},
        {"TdryOffset", "25.000000", "TdryOffset is 25, outside its range -20 to 20"},
        {"TdryLevelDelta", "0.000000", "TdryLevelDelta is 0, outside its range 0.001 to 100"},
        {"TropSmoothWL", "1e308", "TropSmoothWL is 1e+308, outside its range 1 to 10000"},
        {"WindSmoothWL", "1e308", "WindSmoothWL is 1e+308, outside its range 1 to 600"},
        // A text that is not one whole decimal number is no value either,
        // not its leading digits.
        {"DoQC", "abc", "DoQC is \"abc\", not a number"},
        {"TdryOffset", "1O", "TdryOffset is \"1O\", not a number"},
        {"TdryLevelDelta", "20x", "TdryLevelDelta is \"20x\", not a number"},
        {"TempMsgType", "0x10", "TempMsgType is \"0x10\", not a number"},
        {"TropSmoothWL", "nan", "TropSmoothWL is \"nan\", not a number"},
        {"WindSmoothWL", "inf", "WindSmoothWL is \"inf\", not a number"},
        {"TdryOffset", "0123456789012345678901234567890123456789 and on",
         "TdryOffset is \"0123456789012345678901234567890123456789...\", not a number"},
        {"DoQC", "", "DoQC has an empty default, not a number\n" + std::string(kProblem) +
                         "DoQC is empty, not a number",
         true},
        // A bool option is "true" or "false"; a hand-typed "yes" is neither
        // (read as false, it would drop the surface from every drop).
        // A number is no more a bool value than a word is: the text says
        // what the option takes.
        {"DropsondeHitSfc", "yes",
         "DropsondeHitSfc is \"yes\": an option typed \"bool\" takes true or false", false, true},
        {"DropsondeHitSfc", "TRUE",
         "DropsondeHitSfc is \"TRUE\": an option typed \"bool\" takes true or false", false, true},
        {"DoWMO", "1", "DoWMO is \"1\": an option typed \"bool\" takes true or false", false, true},
        {"DoWMO", "0", "DoWMO is \"0\": an option typed \"bool\" takes true or false", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        clear();
        std::string text = configText({{c.option, c.value}});
        if (c.blankDefault) {
            const std::string::size_type from =
                text.find("<default>", text.find("\"" + std::string(c.option) + "\"")) + 9;
            text.erase(from, text.find('<', from) - from);
        }
        if (c.typedBool) {
            const std::string typed = "\"" + std::string(c.option) + "\" type=\"numeric\"";
            const std::string::size_type at = text.find(typed);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, typed.size(), "\"" + std::string(c.option) + "\" type=\"bool\"");
            const std::string::size_type from = text.find("<default>", at) + 9;
            text.replace(from, text.find('<', from) - from, "true");
        }
        write("tresk.xml", text);
        writeOldOutputs();
        const Files before = files();
        const ProcessResult r = run(allOutputs());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, kProblem + c.line + "\n" + kFixIt);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(files(), before);
    }
}

TEST_F(ConfigRefusalTest, OnlyTheActiveSetIsChecked)
{
    // A set of its own with the bad value: refused when forced, not otherwise.
    write("tresk.xml", withExtraSet(configText({}), "Field", {{"TdryOffset", "25.000000"},
                                                              {"TempMsgType", "7.000000"}}));
    writeOldOutputs();
    const Files before = files();
    const ProcessResult forced = run({"-s", "Field", "-i", dropExample(), "-w", "keep.wmo"});
    EXPECT_EQ(forced.exitCode, 1);
    EXPECT_EQ(forced.err,
              std::string("There is a problem with the XML configuration file ./tresk.xml: in the "
                          "set Field, TdryOffset is 25, outside its range -20 to 20\n"
                          "There is a problem with the XML configuration file ./tresk.xml: in the "
                          "set Field, TempMsgType is 7, outside its range 0 to 2\n") + kFixIt);
    EXPECT_EQ(files(), before);

    const ProcessResult active = run({"-i", dropExample(), "-w", "keep.wmo"});
    EXPECT_EQ(active.exitCode, 0) << active.err;
    EXPECT_NE(read("keep.wmo").find("XXAA"), std::string::npos);
}

TEST_F(ConfigRefusalTest, OutputThatASwitchedOffStepLeavesEmptyIsRefused)
{
    struct Case {
        const char* option;
        std::vector<std::string> args;
        std::string err;
    };
    const std::string in = " is 0 in ./tresk.xml\n";
    const std::vector<Case> cases = {
        {"DoQC", allOutputs(),
         "-w: the message is not made: DoQC" + in + "-c: the CLASS file is not made: DoQC" + in +
             "-n: the netCDF file is not made: DoQC" + in +
             "-e: the CSV file is not made: DoQC" + in},
        {"DoWMO", allOutputs(), "-w: the message is not made: DoWMO" + in},
        {"DoLevels", {"-i", dropExample(), "--wmo=keep.wmo", "-c", "keep.cls"},
         "-w: the message is not made: DoLevels" + in},
        {"DoQC", {"-i", dropExample(), "-w"}, "-w: the message is not made: DoQC" + in},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.err);
        clear();
        write("tresk.xml", configText({{c.option, "0.000000"}}));
        writeOldOutputs();
        const Files before = files();
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(files(), before);
    }

    // The outputs that the switched-off step does not feed are written.
    clear();
    write("tresk.xml", configText({{"DoWMO", "0.000000"}}));
    const ProcessResult r = run({"-i", dropExample(), "-c", "new.cls"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("new.cls").find("Data Type:"), std::string::npos);
}

TEST_F(ConfigRefusalTest, UnusableFileSaysWhichAndWhy)
{
    const std::string shipped = configText({});
    std::string big = shipped;
    std::string unknown;
    for (int i = 0; i < 30000; ++i)
        unknown += "    <option name=\"Unknown" + std::to_string(i) +
                   "\" type=\"numeric\"><current>1.000000</current>"
                   "<default>1.000000</default></option>\n";
    big.insert(big.find("</set>"), unknown);
    // The line of the shipped set's end tag, where a misspelt one is found.
    const std::string::size_type setEnd = shipped.find("</set>");
    const std::string setEndLine =
        std::to_string(std::count(shipped.begin(), shipped.begin() + setEnd, '\n') + 1);
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the file is empty"},
        {"malformed", std::string(shipped).replace(shipped.find("</set>"), 6, "</sett>"),
         "line " + setEndLine + ", column 8: unterminated end tag 'set'"},
        {"active set missing",
         std::string(shipped).replace(shipped.find("<active>Default"), 15, "<active>Defualt"),
         "the active set Defualt does not exist; the file holds: Default"},
        {"too large", big,
         "the file has more than 2097152 bytes, the most a configuration file may have (one set "
         "of the standard options takes about 10 kB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        write("tresk.xml", c.text);
        writeOldOutputs();
        const Files before = files();
        const ProcessResult r = run(allOutputs());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "There is a problem with the XML configuration file ./tresk.xml: " +
                             c.reason + "\n" + kFixIt + kHints);
        EXPECT_EQ(files(), before);
    }
}

// A configuration file that is there but cannot be read is refused with the
// system's reason, never passed over for the next place or the defaults:
// beside the program copied into a prefix (<prefix>/bin/TreskQC) lies a
// usable <prefix>/share/tresk/tresk.xml, which a run that passed over the
// unreadable file would use, and succeed.
TEST_F(ConfigRefusalTest, UnreadableFileIsRefusedNotPassedOver)
{
    ASSERT_NO_FATAL_FAILURE(useSharedCopy());
    const std::string share = scratch + "/share/tresk";
    std::filesystem::create_directories(share);
    {
        std::ofstream out(share + "/tresk.xml", std::ios::binary);
        out << configText({});
    }
    std::filesystem::permissions(scratch + "/share", std::filesystem::perms(0755));
    std::filesystem::permissions(share, std::filesystem::perms(0755));
    std::filesystem::permissions(share + "/tresk.xml", std::filesystem::perms(0644));
    const std::string elsewhere = scratch + "/elsewhere";

    struct Case {
        const char* what;
        std::function<void()> make;  // makes the unreadable file
        std::string file;            // as the complaint names it
        std::string reason;
        bool inConfigDirectory = false;  // found through TRESKCONFIG
        bool asOtherUser = false;        // a file of mode 000 (root reads any)
    };
    const std::vector<Case> cases = {
        {"a directory", [&] { std::filesystem::create_directory(path("tresk.xml")); },
         "./tresk.xml", "the file cannot be read: Is a directory"},
        // Opened, but its read fails.
        {"a read that fails",
         [&] { std::filesystem::create_symlink("/proc/self/mem", path("tresk.xml")); },
         "./tresk.xml", "the file cannot be read: Input/output error"},
        {"no read permission",
         [&] {
             write("tresk.xml", configText({}));
             std::filesystem::permissions(path("tresk.xml"), std::filesystem::perms::none);
         },
         "./tresk.xml", "the file cannot be opened: Permission denied", false, true},
        {"a directory in TRESKCONFIG",
         [&] { std::filesystem::create_directories(elsewhere + "/tresk.xml"); },
         elsewhere + "/tresk.xml", "the file cannot be read: Is a directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        std::filesystem::remove_all(elsewhere);
        c.make();
        writeOldOutputs();
        for (const char* name : {"keep.wmo", "keep.cls", "keep.csv", "keep.nc"})
            std::filesystem::permissions(path(name), std::filesystem::perms(0666));
        std::vector<std::string> before;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            before.push_back(e.path().filename().string());
        std::sort(before.begin(), before.end());
        ProcessRunner runner = treskqc(allOutputs());
        if (c.inConfigDirectory) runner.setEnv("TRESKCONFIG", elsewhere);
        if (c.asOtherUser && geteuid() == 0) runner.asUser(65534, 65534);
        const ProcessResult r = runner.run();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "There is a problem with the XML configuration file " + c.file + ": " +
                             c.reason + "\n" + kFixIt + kHints);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> after;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            after.push_back(e.path().filename().string());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "no file made, none left";
        for (const char* name : {"keep.wmo", "keep.cls", "keep.csv", "keep.nc"})
            EXPECT_EQ(read(name), std::string("old ") + name);
    }
}

}  // namespace
