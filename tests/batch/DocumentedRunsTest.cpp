// What the manual and the README say of the console program, run as they
// say it: the archive recipe over the bundled examples, the steps that -v
// prints against the manual's chain table, the option value forms, the
// texts of an unknown -s set. Each reads the document, so a document that
// drifts from the program fails here.

#include <regex>
#include <set>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "../support/CodingTime.h"

namespace {

class DocumentedRunsTest : public BatchTest {
protected:
    static std::string manual() { return ProcessRunner::readAll(source("docs/manual.md")); }
    static std::string readme() { return ProcessRunner::readAll(source("README.md")); }
    // The text in double quotes in the README's text that begins with
    // start; empty, and a failure, when there is none.
    static std::string quoted(const std::string& text, const std::string& start)
    {
        const std::string::size_type at = text.find("\"" + start);
        EXPECT_NE(at, std::string::npos) << start;
        if (at == std::string::npos) return std::string();
        return text.substr(at + 1, text.find('"', at + 1) - at - 1);
    }

    // The lines of the first indented code block after the line `heading`
    // of the text, without their four-blank indent.
    static std::string codeBlockAfter(const std::string& text, const std::string& heading)
    {
        std::istringstream in(text.substr(text.find(heading)));
        std::string line, block;
        bool inBlock = false;
        while (std::getline(in, line)) {
            const bool code = line.rfind("    ", 0) == 0;
            if (code) block += line.substr(4) + "\n";
            else if (inBlock && !line.empty()) break;
            inBlock = inBlock || code;
        }
        return block;
    }
    // The step names of the manual's QC chain table, in order.
    static std::vector<std::string> chainSteps()
    {
        const std::string text = manual();
        const std::string::size_type from = text.find("# 2. The QC chain");
        const std::string::size_type to = text.find("# 3. ", from);
        std::istringstream in(text.substr(from, to - from));
        std::vector<std::string> steps;
        std::string line;
        const std::regex row("^\\| ([0-9]+) \\| ([^|]+) \\|");
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, row)) steps.push_back(m[2].str());
        return steps;
    }
    // The step names that a -v run prints, in order.
    std::vector<std::string> verboseSteps(const std::string& input) const
    {
        const ProcessResult r = run({"-v", "-i", input, "-w", "m.wmo"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream in(r.out);
        std::vector<std::string> steps;
        std::string line;
        const std::string head = "QC processing...";
        while (std::getline(in, line))
            if (line.rfind(head, 0) == 0 && line.size() > head.size())
                steps.push_back(line.substr(head.size()));
        return steps;
    }
};

TEST_F(DocumentedRunsTest, ArchiveRecipeRunsTheExamplesSideBySideAndCollectsTheFailures)
{
    const std::string recipe = codeBlockAfter(manual(), "## Many soundings");
    ASSERT_NE(recipe.find("xargs"), std::string::npos) << recipe;
    ASSERT_NE(recipe.find("failed.txt"), std::string::npos) << recipe;

    // The bundled examples and one file that is no sounding.
    namespace fs = std::filesystem;
    fs::create_directory(path("soundings"));
    const std::vector<std::string> good = {dropExample(), upExample(), realExample()};
    for (const std::string& f : good)
        fs::copy_file(f, path("soundings/" + fs::path(f).filename().string()));
    write("soundings/broken.txt", "this is no sounding\nat all\n");

    const std::string bin = fs::path(TRESKQC_PATH).parent_path().string();
    const char* const oldPath = std::getenv("PATH");
    const ProcessResult r = ProcessRunner("/bin/sh")
                                .args({"-c", recipe})
                                .cwd(dir)
                                .unsetEnv("TRESKCONFIG")
                                .setEnv("PATH", bin + ":" + (oldPath ? oldPath : "/usr/bin:/bin"))
                                .run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The failures as the manual shows them: exit code and file.
    EXPECT_EQ(r.out, "1 soundings/broken.txt\n");
    EXPECT_NE(manual().find("\"1 soundings/broken.txt\""), std::string::npos);
    EXPECT_FALSE(exists("out/broken.txt.wmo"));
    const std::string log = read("out/broken.txt.log");
    EXPECT_EQ(log.rfind("cannot read sounding soundings/broken.txt\n", 0), 0u) << log;

    // Each good run wrote what a run of its own writes.
    for (const std::string& f : good) {
        const std::string name = fs::path(f).filename().string();
        SCOPED_TRACE(name);
        const ProcessResult alone = run({"-i", f, "-w"});
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        EXPECT_EQ(withoutCodingTime(read("out/" + name + ".wmo")), withoutCodingTime(alone.out));
        EXPECT_FALSE(read("out/" + name + ".csv").empty());
    }
}

TEST_F(DocumentedRunsTest, VerboseStepsAreTheManualsChainLessTheStepsItNames)
{
    const std::vector<std::string> chain = chainSteps();
    ASSERT_EQ(chain.size(), 24u);
    auto without = [&chain](const std::set<std::string>& left) {
        std::vector<std::string> steps;
        for (const std::string& s : chain)
            if (!left.count(s)) steps.push_back(s);
        return steps;
    };
    const std::string text = manual();
    ASSERT_NE(text.find("The surface\nextrapolation has no line of its own"), std::string::npos);
    ASSERT_NE(text.find("23 lines for a dropsonde"), std::string::npos);
    const std::vector<std::string> drop = verboseSteps(dropExample());
    EXPECT_EQ(drop.size(), 23u);
    EXPECT_EQ(drop, without({"surface extrapolation"}));
    // An ascent runs neither of the steps the manual names for it.
    ASSERT_NE(text.find("For an ascending sounding the ambient equilibration, the pressure "
                        "adjustment\nand the surface extrapolation do not run"),
              std::string::npos);
    EXPECT_EQ(verboseSteps(upExample()),
              without({"ambient equilibration", "pressure adjustment", "surface extrapolation"}));
}

TEST_F(DocumentedRunsTest, RecordsOutOfOrderAreSortedIntoPlaceWithTheirValues)
{
    ASSERT_NE(manual().find("Records out of order by at most 60 s are sorted into place before QC"),
              std::string::npos);
    const std::vector<std::string> outputs = {"-w", "m.wmo", "-e", "m.csv", "-c", "m.cls"};
    auto outputsOf = [&](const std::string& input) {
        std::vector<std::string> args = {"-i", input};
        args.insert(args.end(), outputs.begin(), outputs.end());
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return read("m.wmo") + read("m.csv") + read("m.cls");
    };
    const std::string reference = outputsOf(dropExample());
    ASSERT_NE(reference.find("XXAA"), std::string::npos);
    // One data line of the example moved later in the file by this many
    // lines (half a second each), in the flight and at its start, where
    // the ambient equilibration reads the first records.
    struct Case {
        int line;
        int by;
    };
    for (const Case& c : std::vector<Case>{{500, 1}, {500, 20}, {500, 60}, {30, 30}}) {
        SCOPED_TRACE(std::to_string(c.line) + " by " + std::to_string(c.by));
        std::string moved;
        write("moved.txt", editedLines(dropExample(), [&](int n, std::string& l) {
                  if (n == c.line) {
                      EXPECT_TRUE(isDataLine(l));
                      moved = l;
                      return false;
                  }
                  if (n == c.line + c.by) l += "\n" + moved;
                  return true;
              }));
        ASSERT_NE(read("moved.txt"), ProcessRunner::readAll(dropExample()));
        EXPECT_EQ(outputsOf("moved.txt"), reference);
    }
}

TEST_F(DocumentedRunsTest, OptionValueFormsAreTheManuals)
{
    const std::string text = manual();
    ASSERT_NE(text.find("(--wmo=msg.txt, --wmo:msg.txt)"), std::string::npos);
    ASSERT_NE(text.find("(-w msg.txt, -wmsg.txt)"), std::string::npos);
    ASSERT_NE(text.find("-w=msg.txt writes a file named \"=msg.txt\""), std::string::npos);
    struct Case {
        std::vector<std::string> words;
        const char* file;
    };
    const std::vector<Case> cases = {
        {{"--wmo=msg.txt"}, "msg.txt"},
        {{"--wmo:msg.txt"}, "msg.txt"},
        {{"--wmo", "msg.txt"}, "msg.txt"},
        {{"-w", "msg.txt"}, "msg.txt"},
        {{"-wmsg.txt"}, "msg.txt"},
        {{"-w=msg.txt"}, "=msg.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(e.path());
        std::vector<std::string> args = {"-i", dropExample()};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(read(c.file).find("XXAA"), std::string::npos);
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
        EXPECT_EQ(entries, 1);
    }
}

TEST_F(DocumentedRunsTest, ReadmesAndManualsWarningsAreTheProgramsLines)
{
    const std::string text = readme();
    // The misspelt option of the README's example, in the shipped file.
    std::string config = configText({});
    const std::string::size_type at = config.find("name=\"TempMsgType\"");
    ASSERT_NE(at, std::string::npos);
    config.replace(at, 18, "name=\"TempMsgTyp\"");
    write("tresk.xml", config);
    const ProcessResult misspelt = run({"-i", dropExample(), "-w", "m.wmo"});
    EXPECT_EQ(misspelt.exitCode, 0);
    EXPECT_EQ(misspelt.err, quoted(text, "warning: ./tresk.xml, set Default: no option") + "\n");
    EXPECT_TRUE(exists("m.wmo"));

    std::filesystem::remove(path("tresk.xml"));
    const ProcessResult nothing = run({"-i", dropExample()});
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_EQ(nothing.err, quoted(text, "warning: nothing to write") + "\n");
    // The manual quotes it too, across a line end.
    std::string inManual = quoted(manual(), "warning: nothing to write");
    inManual = std::regex_replace(inManual, std::regex("\\s+"), " ");
    EXPECT_EQ(nothing.err, inManual + "\n");
}

TEST_F(DocumentedRunsTest, UnknownForcedSetIsRefusedWithTheReadmesTexts)
{
    const std::string text = readme();
    auto withSet = [](std::string t) {
        for (std::string::size_type at; (at = t.find("SET")) != std::string::npos;)
            t.replace(at, 3, "Nope");
        return t;
    };

    // Without a configuration file.
    const std::string none = withSet(quoted(text, "cannot use configuration set"));
    const ProcessResult r = run({"-s", "Nope", "-i", dropExample(), "-w", "m.wmo"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, none + "\n");
    EXPECT_FALSE(exists("m.wmo"));

    // With one: the file's problem line names the set and the sets there.
    write("tresk.xml", configText({}));
    const std::string inFile = withSet(quoted(text, "the active set SET"));
    const ProcessResult f = run({"-s", "Nope", "-i", dropExample(), "-w", "m.wmo"});
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_EQ(f.err.rfind("There is a problem with the XML configuration file ./tresk.xml: " +
                              inFile + "\n",
                          0),
              0u)
        << f.err;
    EXPECT_FALSE(exists("m.wmo"));
}

}  // namespace
