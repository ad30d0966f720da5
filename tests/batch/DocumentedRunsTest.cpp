// What the manual and the README say of the console program, run as they
// say it: the archive recipes (xargs, GNU parallel, a Slurm job array) over
// a tree of the bundled examples, the steps that -v
// prints against the manual's chain table, the option value forms, the
// texts of an unknown -s set. Each reads the document, so a document that
// drifts from the program fails here.

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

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

// The manual's recipes for many soundings, as it prints them, on a tree with
// two files of one name in two folders, one at the top and a broken file:
// every good sounding's outputs under its own path, what a run of its own
// writes; the broken one listed with its exit code and its log; what did
// not run listed after the batch.
class ArchiveRecipesTest : public DocumentedRunsTest {
protected:
    void SetUp() override
    {
        DocumentedRunsTest::SetUp();
        namespace fs = std::filesystem;
        blocks = codeBlocksOf(manual(), "## Many soundings", "# 9. ");
        ASSERT_EQ(blocks.size(), 6u);
        ASSERT_EQ(blocks[0].rfind("#!/bin/sh\n# treskqc-one.sh", 0), 0u) << blocks[0];
        write("treskqc-one.sh", blocks[0]);
        for (const char* d : {"soundings/stationA", "soundings/stationB"})
            fs::create_directories(path(d));
        for (const auto& [from, to] : good())
            fs::copy_file(from, path(to));
        write("soundings/broken.txt", "this is no sounding\nat all\n");
    }
    // The bundled soundings of the tree: (source, where in the tree).
    static std::vector<std::pair<std::string, std::string>> good()
    {
        return {{dropExample(), "soundings/stationA/sounding.txt"},
                {upExample(), "soundings/stationB/sounding.txt"},
                {realExample(), "soundings/real.csv"}};
    }
    // The code blocks of the text between the line `heading` and the next
    // line that starts with `end`, each without its four-blank indent.
    static std::vector<std::string> codeBlocksOf(const std::string& text,
                                                 const std::string& heading,
                                                 const std::string& end)
    {
        const std::string::size_type from = text.find(heading);
        std::istringstream in(text.substr(from, text.find("\n" + end, from) - from));
        std::vector<std::string> blocks;
        std::string line, block;
        while (std::getline(in, line)) {
            if (line.rfind("    ", 0) == 0) {
                block += line.substr(4) + "\n";
            } else if (!line.empty() && !block.empty()) {
                blocks.push_back(block);
                block.clear();
            }
        }
        if (!block.empty()) blocks.push_back(block);
        return blocks;
    }
    // A shell over the script, in the test directory, with TreskQC first
    // on the path (and `extra` before it).
    ProcessResult shell(const std::string& program, const std::string& script,
                        const std::vector<std::pair<std::string, std::string>>& env = {},
                        const std::string& extra = "") const
    {
        const std::string bin = std::filesystem::path(TRESKQC_PATH).parent_path().string();
        const char* const oldPath = std::getenv("PATH");
        ProcessRunner r(program);
        r.args({"-c", script}).cwd(dir).unsetEnv("TRESKCONFIG")
            .setEnv("PATH", (extra.empty() ? "" : extra + ":") + bin + ":" +
                                (oldPath ? oldPath : "/usr/bin:/bin"));
        for (const auto& [name, value] : env) r.setEnv(name, value);
        return r.run();
    }
    static std::vector<std::string> sortedLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // Every good sounding's outputs are those of a run of its own, done.txt
    // (or the file named) lists them, and the broken one wrote no message
    // and a log that says why.
    void expectEveryOutput(const std::string& doneList = "done.txt") const
    {
        std::vector<std::string> done;
        for (const auto& [from, in] : good()) {
            SCOPED_TRACE(in);
            done.push_back(in);
            const std::string name = "out/" + in.substr(std::string("soundings/").size());
            const ProcessResult message = run({"-i", in, "-w"});
            ASSERT_EQ(message.exitCode, 0) << message.err;
            EXPECT_EQ(withoutCodingTime(read(name + ".wmo")), withoutCodingTime(message.out));
            const ProcessResult csv = run({"-i", in, "-e"});
            ASSERT_EQ(csv.exitCode, 0) << csv.err;
            EXPECT_EQ(read(name + ".csv"), csv.out);
            EXPECT_EQ(read(name + ".log"), "");
        }
        std::sort(done.begin(), done.end());
        EXPECT_EQ(sortedLines(read(doneList)), done);
        EXPECT_FALSE(exists("out/broken.txt.wmo"));
        const std::string log = read("out/broken.txt.log");
        EXPECT_EQ(log.rfind("cannot read sounding soundings/broken.txt\n", 0), 0u) << log;
    }
    // The listing of what did not run: nothing, then a sounding added to
    // the tree after the batch.
    void expectNothingLeftOut() const
    {
        const ProcessResult none = shell("/bin/sh", blocks[3]);
        EXPECT_EQ(none.exitCode, 0) << none.err;
        EXPECT_EQ(none.out, "");
        std::filesystem::create_directories(path("soundings/stationC"));
        std::filesystem::copy_file(dropExample(), path("soundings/stationC/late.txt"));
        const ProcessResult late = shell("/bin/sh", blocks[3]);
        EXPECT_EQ(late.out, "soundings/stationC/late.txt\n");
        std::filesystem::remove_all(path("soundings/stationC"));
    }

    std::vector<std::string> blocks;
};

TEST_F(ArchiveRecipesTest, XargsRecipeKeepsEveryPathAndListsEveryFailure)
{
    ASSERT_NE(blocks[1].find("xargs"), std::string::npos) << blocks[1];
    const ProcessResult r = shell("/bin/sh", blocks[1]);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The failures as the manual shows them: exit code and file.
    EXPECT_EQ(r.out, "1 soundings/broken.txt\n");
    EXPECT_NE(manual().find("\"1 soundings/broken.txt\""), std::string::npos);
    expectEveryOutput();
    expectNothingLeftOut();
}

TEST_F(ArchiveRecipesTest, ParallelRecipeKeepsEveryPathAndListsEveryFailure)
{
    ASSERT_NE(blocks[2].find("parallel"), std::string::npos) << blocks[2];
    if (!std::filesystem::exists("/usr/bin/parallel"))
        GTEST_SKIP() << "GNU parallel is not installed (scripts/install-deps.sh installs it)";
    const ProcessResult r = shell("/bin/sh", blocks[2]);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1 soundings/broken.txt\n");
    expectEveryOutput();
    // The job log names each script's exit status.
    EXPECT_NE(read("jobs.txt").find("Exitval"), std::string::npos);
    expectNothingLeftOut();
}

TEST_F(ArchiveRecipesTest, SlurmScriptTakesAChunkPerTaskAndRecordsItsOwn)
{
    // Both texts are shell that parses.
    for (const std::size_t b : {4u, 5u}) {
        write("check.sh", blocks[b]);
        const ProcessResult parsed = ProcessRunner("/bin/bash").args({"-n", "check.sh"})
                                         .cwd(dir).run();
        EXPECT_EQ(parsed.exitCode, 0) << blocks[b] << parsed.err;
    }
    ASSERT_NE(blocks[4].find("#SBATCH"), std::string::npos) << blocks[4];
    write("treskqc.sh", blocks[4]);

    // The submission, with an sbatch that tells what it was given.
    std::filesystem::create_directories(path("fake"));
    write("fake/sbatch", "#!/bin/sh\necho \"$@\"\n");
    std::filesystem::permissions(path("fake/sbatch"), std::filesystem::perms::owner_all);
    const ProcessResult submitted = shell("/bin/sh", blocks[5], {}, path("fake"));
    EXPECT_EQ(submitted.exitCode, 0) << submitted.err;
    // Four soundings: one task of 100.
    EXPECT_EQ(submitted.out, "--array=0-0 --export=ALL,CHUNK=100 treskqc.sh\n");
    EXPECT_EQ(sortedLines(read("soundings.list")),
              (std::vector<std::string>{"soundings/broken.txt", "soundings/real.csv",
                                        "soundings/stationA/sounding.txt",
                                        "soundings/stationB/sounding.txt"}));

    // The tasks as the scheduler would start them, here two chunks of two:
    // together they run every sounding once, each task recording its own.
    for (const char* task : {"0", "1"}) {
        const ProcessResult t =
            shell("/bin/sh", "sh treskqc.sh", {{"SLURM_ARRAY_TASK_ID", task}, {"CHUNK", "2"}});
        EXPECT_EQ(t.exitCode, 0) << t.err;
    }
    write("done.txt", read("out/done.0") + read("out/done.1"));
    EXPECT_EQ(read("out/failed.0") + read("out/failed.1"), "1 soundings/broken.txt\n");
    expectEveryOutput();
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
