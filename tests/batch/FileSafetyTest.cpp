// TreskQC never destroys or corrupts a file: every run either writes all
// its outputs whole or leaves every existing file as it was, and a failure
// says why. Each case runs the built program on files in a fresh directory
// and compares the bytes of every file there before and after.

#include <fcntl.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "../../bench/SyntheticFiles.h"
#include "BatchTest.h"

namespace {

const std::string kUsageStart = "usage: TreskQC [-i|--input <sounding file>]";

class FileSafetyTest : public BatchTest {
protected:
    // Every entry of the test directory (files and directories).
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    void clear() const
    {
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path());
    }
};

TEST_F(FileSafetyTest, EveryRunWritesAllOutputsWholeOrTouchesNothing)
{
    // Some cases run TreskQC as user nobody.
    ASSERT_NO_FATAL_FAILURE(useSharedCopy());
    const std::string sounding = ProcessRunner::readAll(dropExample());
    const std::string refused = "hello\nworld\n";
    // The outputs of the sounding, as written to standard output.
    const std::string classText = run({"-i", dropExample(), "-c"}).out;
    const std::string csvText = run({"-i", dropExample(), "-e"}).out;
    const std::string wmoText = run({"-i", dropExample(), "-w"}).out;
    ASSERT_NE(classText.find("Data Type:"), std::string::npos);
    ASSERT_EQ(csvText.rfind("FileFormat,CSV\n", 0), 0u);
    ASSERT_NE(wmoText.find("XXAA"), std::string::npos);
    const std::string netcdfMagic("CDF\x01", 4);

    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        Files before;           // files made first (d.txt is the sounding)
        int exitCode;
        std::string err;        // the whole standard error, or its start (errIsStart)
        Files after;            // every file there afterwards, by content; no others
        std::string stdinFile = "";
        bool errIsStart = false;
        std::function<void()> prepare = nullptr;
        bool unprivileged = false;
        std::string out = "";
        std::map<std::string, std::string> links = {};  // links there afterwards, and their text
        // Run by sh -c with this command, "$0" being TreskQC and "$@" the
        // arguments (for a redirection or a ulimit).
        std::string shell = "";
        std::string tmpdir = "";    // TMPDIR of the run
    };
    const Files input = {{"d.txt", sounding}};
    const Files kept = {{"d.txt", sounding}, {"keep.wmo", "old message"},
                        {"keep.cls", "old class"}, {"keep.nc", "old netcdf"},
                        {"keep.csv", "old csv"}};
    auto plus = [](Files files, const Files& more) {
        for (const auto& f : more) files[f.first] = f.second;
        return files;
    };
    auto links = [this](std::vector<std::pair<std::string, std::string>> list) {
        return [this, list] {
            for (const auto& l : list) std::filesystem::create_symlink(l.second, path(l.first));
        };
    };
    // The longest name that the test directory can hold, and one more.
    const long nameMax = pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 8);
    const std::string longest(static_cast<std::size_t>(nameMax), 'n');
    const std::string tooLong = longest + "n";

    const std::vector<Case> cases = {
        // The input named as an output: refused, by device and inode.
        {"input as output", {"-i", "d.txt", "-c", "d.txt"}, input, 1,
         "cannot write d.txt: it is the input file\n", input},
        {"input as output, other spelling", {"-i", "./d.txt", "-w", "../" +
         std::filesystem::path(dir).filename().string() + "/d.txt"}, input, 1,
         "cannot write ../" + std::filesystem::path(dir).filename().string() +
             "/d.txt: it is the input file\n", input},
        {"input as output, hard link", {"-i", "d.txt", "-e", "link.txt"}, input, 1,
         "cannot write link.txt: it is the input file\n", plus(input, {{"link.txt", sounding}}),
         "", false, [this] { std::filesystem::create_hard_link(path("d.txt"), path("link.txt")); }},
        {"standard input as output", {"-w", "d.txt"}, input, 1,
         "cannot write d.txt: it is the input file\n", input, "d.txt"},
        {"input pipe as output", {"-w", "/dev/stdin"}, input, 1,
         "cannot write /dev/stdin: it is the input file\n", input, "", false, nullptr, false, "",
         {}, "cat d.txt | exec \"$0\" \"$@\""},
        // The configuration file is an input too.
        {"configuration file as output", {"-i", "d.txt", "-w", "keep.wmo", "-c", "./tresk.xml"},
         plus(kept, {{"tresk.xml", configText({})}}), 1,
         "cannot write ./tresk.xml: it is the configuration file\n",
         plus(kept, {{"tresk.xml", configText({})}})},

        // A failing run leaves earlier outputs as they were.
        {"missing input", {"-i", "missing", "-w", "keep.wmo", "-n", "keep.nc"}, kept, 1,
         "cannot open missing: No such file or directory\n", kept},
        {"refused sounding", {"-i", "bad.txt", "-w", "keep.wmo", "-c", "keep.cls", "-e",
         "keep.csv", "-n", "keep.nc"}, plus(kept, {{"bad.txt", refused}}), 1,
         "cannot read sounding bad.txt\n", plus(kept, {{"bad.txt", refused}}), "", true},
        {"later output cannot be created", {"-i", "d.txt", "-w", "keep.wmo", "-n", "keep.nc",
         "-c", "nodir/out"}, kept, 1, "cannot create nodir/out: No such file or directory\n",
         kept},
        // Refused before anything is written: the temporary file's name is
        // shorter and would fit.
        {"output name too long", {"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls", "-e",
         tooLong}, kept, 1, "cannot create " + tooLong + ": File name too long\n", kept},
        {"long name in a missing directory", {"-i", "d.txt", "-w", "nodir/" + longest}, input,
         1, "cannot create nodir/" + longest + ": No such file or directory\n", input},
        // A device is written from a temporary file in TMPDIR: a TMPDIR
        // that cannot hold it is named.
        {"TMPDIR missing", {"-i", "d.txt", "-w", "keep.wmo", "-c", "/dev/null"}, kept, 1,
         "cannot create /dev/null: nodir: No such file or directory\n", kept, "", false, nullptr,
         false, "", {}, "", "nodir"},
        // Devices are written before any file is put in place.
        {"device that fails", {"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls", "-n",
         "keep.nc", "-e", "/dev/full"}, kept, 1,
         "cannot write /dev/full: No space left on device\n", kept},

        // A link is followed, also to a file that does not exist yet.
        {"link to a new file", {"-i", "d.txt", "-w", "link.wmo"}, input, 0, "",
         plus(input, {{"new.wmo", wmoText}, {"link.wmo", wmoText}}), "", false,
         links({{"link.wmo", "new.wmo"}}), false, "", {{"link.wmo", "new.wmo"}}},
        {"chain of links to a new file", {"-i", "d.txt", "-c", "l1", "-w", "keep.wmo"}, kept, 0,
         "", plus(kept, {{"keep.wmo", wmoText}, {"new.cls", classText}, {"l1", classText},
                         {"l2", classText}}), "", false,
         [this, links] {
             std::filesystem::create_directory(path("sub"));
             links({{"l1", "l2"}, {"l2", "sub/../new.cls"}})();
         }, false, "", {{"l1", "l2"}, {"l2", "sub/../new.cls"}}},
        {"link into a missing directory", {"-i", "d.txt", "-w", "keep.wmo", "-c", "link.cls"},
         kept, 1, "cannot create link.cls: nodir/new.cls: No such file or directory\n", kept, "",
         false, links({{"link.cls", "nodir/new.cls"}}), false, "",
         {{"link.cls", "nodir/new.cls"}}},
        {"loop of links", {"-i", "d.txt", "-w", "keep.wmo", "-c", "a"}, kept, 1,
         "cannot create a: Too many levels of symbolic links\n", kept, "", false,
         links({{"a", "b"}, {"b", "a"}}), false, "", {{"a", "b"}, {"b", "a"}}},

        // Two outputs on one file.
        {"two outputs on one file", {"-i", "d.txt", "-c", "keep.cls", "-e", "./keep.cls"}, kept,
         1, "cannot write ./keep.cls: the CLASS and CSV outputs are the same file\n", kept},
        {"two outputs on one new file", {"-i", "d.txt", "-w", "s.out", "-n", "s.out"}, input, 1,
         "cannot write s.out: the WMO and netCDF outputs are the same file\n", input},

        // Progress beside an output on standard output goes to standard
        // error.
        {"progress with output on standard output", {"-v", "-i", "d.txt", "-e-"}, input, 0,
         "\nConfiguration: the built-in defaults, set internal\nLoading Data...", input, "", true,
         nullptr, false, csvText},
        // The file open as standard output, named as an output file: it
        // would replace an output on standard output, and the progress.
        {"output on standard output and its file", {"-i", "d.txt", "-w-", "-c", "/dev/stdout"},
         input, 1, "cannot write /dev/stdout: the WMO and CLASS outputs are the same file\n",
         input},
        {"progress with the file of standard output", {"-v", "-i", "d.txt", "-c", "/dev/stdout"},
         input, 0, "\nConfiguration: the built-in defaults, set internal\nLoading Data...", input,
         "", true, nullptr, false, classText},

        // An output named by an empty word is refused, not left out.
        {"empty output name", {"-i", "d.txt", "-w", "keep.wmo", "-c", ""}, kept, 1,
         "TreskQC: empty file name for -c option.\n" + kUsageStart, kept, "", true},
        {"empty netCDF name", {"-i", "d.txt", "-n", "", "-e", "keep.csv"}, kept, 1,
         "TreskQC: empty file name for -n option.\n" + kUsageStart, kept, "", true},
        // An input named by an empty word is refused at once: it would
        // otherwise wait for a sounding on standard input.
        {"empty input name", {"-i", "", "-w", "keep.wmo", "-c", "keep.cls"}, kept, 1,
         "TreskQC: empty file name for -i option.\n" + kUsageStart, kept, "", true},

        // Started without standard output or error: no output's temporary
        // file takes their place.
        {"standard output closed", {"-i", "d.txt", "-w", "keep.wmo", "-c-"}, kept, 1,
         "cannot write -: CLASS file: Bad file descriptor (-)\n", kept, "", false, nullptr,
         false, "", {}, "exec \"$0\" \"$@\" >&-"},
        {"standard error closed", {"-v", "-i", "d.txt", "-c", "keep.cls", "-e-"}, kept, 0, "",
         plus(kept, {{"keep.cls", classText}}), "", false, nullptr, false, csvText, {}, "exec \"$0\" \"$@\" 2>&-"},

#ifndef __SANITIZE_ADDRESS__
        // Out of memory (a 16 MB address space; the sanitizers need far
        // more): a failed run like any other.
        {"out of memory", {"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls", "-e", "keep.csv"},
         kept, 1, "TreskQC: out of memory\n", kept, "", false, nullptr, false, "", {},
         "ulimit -v 16000 && exec \"$0\" \"$@\""},
#endif

        // Stray arguments.
        {"stray argument", {"-i", "d.txt", "extra", "-w", "out.txt"}, input, 1,
         "TreskQC: unexpected argument \"extra\"; the sounding file is given with -i.\n" +
             kUsageStart, input, "", true},
        {"sounding without -i", {"d.txt"}, input, 1,
         "TreskQC: unexpected argument \"d.txt\"; the sounding file is given with -i.\n" +
             kUsageStart, input, "", true},

        // A forced set without a configuration file.
        {"unknown set without a file", {"-s", "NAME", "-i", "d.txt", "-w", "keep.wmo"}, kept, 1,
         "cannot use configuration set NAME: no configuration file tresk.xml was found "
         "(current directory, then the directory named by TRESKCONFIG)\n", kept},

        // The system's reasons.
        {"input is a directory", {"-i", "sub", "-w", "keep.wmo"}, kept, 1,
         "cannot open sub: Is a directory\n", kept, "", false,
         [this] { std::filesystem::create_directory(path("sub")); }},
        {"output is a directory", {"-i", "d.txt", "-w", "sub"}, input, 1,
         "cannot create sub: Is a directory\n", input, "", false,
         [this] { std::filesystem::create_directory(path("sub")); }},
        {"output is a socket", {"-i", "d.txt", "-w", "keep.wmo", "-c", "sock"}, kept, 1,
         "cannot create sock: No such device or address\n", plus(kept, {{"sock", ""}}), "",
         false, [this] {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path("sock").c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         }},
        {"output not writable", {"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls"}, kept, 1,
         "cannot create keep.cls: Permission denied\n", kept, "", false,
         [this] {
             chmod(path("keep.wmo").c_str(), 0666);
             chmod(path("keep.cls").c_str(), 0444);
         }, true},

        // Success replaces every output whole; a writable output in a
        // directory the user may not write is written into.
        {"output in a read-only directory", {"-i", "d.txt", "-w", "keep.wmo"}, kept, 0, "",
         plus(kept, {{"keep.wmo", wmoText}}), "", false,
         [this] { chmod(path("keep.wmo").c_str(), 0666); }, true},
        // In a sticky directory another user's writable file may not be
        // renamed over: it is written into, after the files of one's own.
        {"another user's file in a sticky directory", {"-i", "d.txt", "-w", "keep.wmo", "-c",
         "keep.cls"}, kept, 0, "", plus(kept, {{"keep.wmo", wmoText}, {"keep.cls", classText}}),
         "", false, [this] {
             chmod(dir.c_str(), 01777);
             chmod(path("keep.wmo").c_str(), 0666);
             chmod(path("keep.cls").c_str(), 0666);
             if (geteuid() == 0) {
                 ASSERT_EQ(chown(path("keep.wmo").c_str(), 65534, 65534), 0);
             }
         }, true},
        {"all outputs", {"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls", "-e", "keep.csv",
         "-n", "keep.nc"}, kept, 0, "",
         {{"d.txt", sounding}, {"keep.wmo", wmoText}, {"keep.cls", classText},
          {"keep.csv", csvText}, {"keep.nc", netcdfMagic}}},
        {"longest name", {"-i", "d.txt", "-c", longest}, input, 0, "",
         plus(input, {{longest, classText}})},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        for (const auto& f : c.before) write(f.first, f.second);
        if (c.unprivileged && geteuid() == 0) chmod(dir.c_str(), 0755);
        if (c.prepare) c.prepare();
        ProcessRunner runner = treskqc(c.args);
        if (!c.shell.empty()) {
            std::vector<std::string> shellArgs = {"-c", c.shell, program};
            shellArgs.insert(shellArgs.end(), c.args.begin(), c.args.end());
            runner = ProcessRunner("/bin/sh");
            runner.args(shellArgs).cwd(dir).unsetEnv("TRESKCONFIG");
        }
        if (!c.tmpdir.empty()) runner.setEnv("TMPDIR", c.tmpdir);
        if (!c.stdinFile.empty()) runner.inputFile(path(c.stdinFile));
        if (c.unprivileged && geteuid() == 0) runner.asUser(65534, 65534);
        const ProcessResult r = runner.run();

        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.errIsStart) {
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        if (c.exitCode != 0 || !c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        }

        std::set<std::string> expected;
        for (const auto& f : c.after) expected.insert(f.first);
        for (const auto& l : c.links) expected.insert(l.first);
        if (std::filesystem::is_directory(path("sub"))) expected.insert("sub");
        EXPECT_EQ(entries(), expected) << "no other file, no temporary file left";
        for (const std::string& name : entries()) {
            const bool link = std::filesystem::is_symlink(path(name));
            EXPECT_EQ(link, c.links.count(name) == 1) << name << ": a link only where one was";
            if (link && c.links.count(name)) {
                EXPECT_EQ(std::filesystem::read_symlink(path(name)).string(), c.links.at(name));
            }
        }
        for (const auto& f : c.after) {
            const std::string now = read(f.first);
            if (f.second == netcdfMagic) {
                EXPECT_EQ(now.substr(0, 4), f.second) << "a whole netCDF file";
            } else {
                EXPECT_TRUE(now == f.second) << f.first << " is now: " << now.substr(0, 200);
            }
        }
    }
}

TEST_F(FileSafetyTest, ReplacedOutputKeepsItsModeAndGroup)
{
    write("out.cls", "old");
    chmod(path("out.cls").c_str(), 0640);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path("out.cls").c_str(), static_cast<uid_t>(-1), 12345), 0);
    }
    const ProcessResult r = run({"-i", dropExample(), "-c", "out.cls"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("out.cls").find("Data Type:"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(path("out.cls").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_gid, 12345u);
    }
}

TEST_F(FileSafetyTest, DevicesAndLinksAreWrittenThrough)
{
    // /dev/null stays the device, also for two outputs at once.
    const ProcessResult r = run({"-i", dropExample(), "-w", "/dev/null", "-c", "/dev/null"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // /dev/stdout on a pipe names the pipe, which has no path: the output
    // goes down the pipe; the other outputs are written as files.
    write("keep.cls", "old");
    ProcessRunner piped("/bin/sh");
    piped.args({"-c", "\"$0\" -i \"$1\" -w /dev/stdout -c keep.cls -v | cat",
                program, dropExample()})
        .cwd(dir)
        .unsetEnv("TRESKCONFIG");
    const ProcessResult p = piped.run();
    EXPECT_EQ(p.exitCode, 0) << p.out;
    // Only the message: the progress goes to standard error.
    EXPECT_EQ(p.out.rfind("UZNT13", 0), 0u) << p.out.substr(0, 300);
    EXPECT_NE(p.out.find("XXAA"), std::string::npos) << p.out.substr(0, 300);
    EXPECT_NE(p.err.find("Loading Data..."), std::string::npos) << p.err.substr(0, 300);
    EXPECT_NE(read("keep.cls").find("Data Type:"), std::string::npos);
    EXPECT_EQ(entries(), (std::set<std::string>{"keep.cls"})) << "no temporary file left";

    // A link to an output: the file it points to is replaced, the link stays.
    write("real.txt", "old");
    std::filesystem::create_symlink("real.txt", path("link.txt"));
    const ProcessResult l = run({"-i", dropExample(), "-w", "link.txt"});
    EXPECT_EQ(l.exitCode, 0) << l.err;
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.txt")));
    EXPECT_NE(read("real.txt").find("XXAA"), std::string::npos);
}

}  // namespace

// Outputs that outgrow the file size limit (as on a full disk): every one
// is reported, in the order of the outputs, with or without -v (the files
// are written at the same time without it, one after another with it), and
// nothing is replaced. The limit makes writes fail; it does not end the run.
TEST_F(FileSafetyTest, OutputsCutShortAreAllReportedInOrderAndNothingIsReplaced)
{
    const std::string sounding = ProcessRunner::readAll(dropExample());
    const std::string all = "cannot write keep.cls: CLASS file: File too large (keep.cls)\n"
                            "cannot write keep.nc: netCDF: writing time_offset: File too "
                            "large\n"
                            "cannot write keep.csv: CSV file: File too large (keep.csv)\n";
    const std::vector<std::string> four = {"-c", "keep.cls", "-n", "keep.nc", "-e", "keep.csv",
                                           "-w", "keep.wmo"};
    struct Case {
        const char* what;
        rlim_t limit;
        std::vector<std::string> outputs;
        bool verbose;
        std::string err;
    };
    // 8 KB: the message fits, no other output does; 100 bytes: not even
    // the message.
    const Case cases[] = {
        {"quiet", 8192, four, false, all},
        {"verbose", 8192, four, true, all},
        {"message", 100, {"-w", "keep.wmo"}, false, "cannot write keep.wmo: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        write("d.txt", sounding);
        for (const char* name : {"keep.cls", "keep.nc", "keep.csv", "keep.wmo"})
            write(name, std::string("old ") + name);
        std::vector<std::string> args = {"-i", "d.txt"};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        if (c.verbose) args.push_back("-v");
        const ProcessResult r = treskqc(args).fileSizeLimit(c.limit).run();
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(entries(), (std::set<std::string>{"d.txt", "keep.cls", "keep.nc", "keep.csv",
                                                    "keep.wmo"}));
        for (const char* name : {"keep.cls", "keep.nc", "keep.csv", "keep.wmo"})
            EXPECT_EQ(read(name), std::string("old ") + name);
    }
}

// A full file system: every output that cannot be written says why in the
// system's words, under its own name, also the netCDF file, which the
// library cannot even begin; nothing is replaced and nothing is left. The
// file system is a small one of the test's own (a mount namespace of its
// own: only where the system lets the test mount one; the file size limit
// above stands for it elsewhere).
TEST_F(FileSafetyTest, FullFileSystemGivesEachOutputsReason)
{
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no file system of the test's own may be mounted here";
    const std::string full = path("full");
    std::filesystem::create_directory(full);
    ASSERT_EQ(::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=256k"), 0) << strerror(errno);
    const std::vector<std::string> outputs = {"keep.wmo", "keep.cls", "keep.nc", "keep.csv"};
    for (const std::string& name : outputs) write("full/" + name, "old " + name);
    // The rest of the room taken.
    {
        std::ofstream filler(path("full/filler"), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    ProcessRunner runner(program);
    runner.args({"-i", dropExample(), "-w", "keep.wmo", "-c", "keep.cls", "-n", "keep.nc", "-e",
                 "keep.csv"})
        .cwd(full)
        .unsetEnv("TRESKCONFIG");
    const ProcessResult r = runner.run();
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "cannot write keep.cls: CLASS file: No space left on device (keep.cls)\n"
              "cannot write keep.nc: netCDF: cannot create keep.nc (No space left on device)\n"
              "cannot write keep.csv: CSV file: No space left on device (keep.csv)\n"
              "cannot write keep.wmo: No space left on device\n");
    std::set<std::string> listing;
    for (const auto& e : std::filesystem::directory_iterator(full))
        listing.insert(e.path().filename().string());
    EXPECT_EQ(listing, (std::set<std::string>{"filler", "keep.wmo", "keep.cls", "keep.nc",
                                              "keep.csv"}))
        << "no temporary file left";
    for (const std::string& name : outputs) EXPECT_EQ(read("full/" + name), "old " + name);
    ::umount2(full.c_str(), MNT_DETACH);
}

// Short of memory at any point of the run (an address-space limit swept
// across the range where the bundled dropsonde's four outputs, the netCDF
// library among them, run out of it): every run either succeeds or ends
// with exit code 1 and the reason, never on a signal, and leaves no
// temporary file; a failed run leaves every old output as it was.
TEST_F(FileSafetyTest, RunShortOfMemorySucceedsOrSaysSoAndLeavesNothing)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers need far more address space";
#endif
    write("d.txt", ProcessRunner::readAll(dropExample()));
    const std::vector<std::string> outputs = {"keep.wmo", "keep.cls", "keep.nc", "keep.csv"};
    const std::set<std::string> expected = {"d.txt", "keep.wmo", "keep.cls", "keep.nc",
                                            "keep.csv"};
    // What a run short of memory may say: the program's own words, or the
    // reason the loader gives for a module it could not map or get the
    // memory for, or the netCDF library's for a start it could not make
    // or a file it could not get the memory for.
    auto has = [](const std::string& err, const char* text) {
        return err.find(text) != std::string::npos;
    };
    auto saysWhy = [&has](const std::string& err) {
        if (has(err, "TreskQC: out of memory\n")) return true;
        if (has(err, "cannot write keep.nc: cannot load the module "))
            return has(err, "failed to map segment") || has(err, "out of memory") ||
                   has(err, "Cannot allocate memory") || has(err, "cannot map");
        return has(err, "cannot write keep.nc: netCDF: the library cannot be started: ") ||
               (has(err, "cannot write keep.nc: netCDF: ") &&
                (has(err, "Cannot allocate memory") || has(err, "Memory allocation")));
    };
    int succeeded = 0, refused = 0;
    for (rlim_t kib = 100000; kib <= 180000; kib += 2000) {
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        for (const std::string& name : outputs) write(name, "old " + name);
        const ProcessResult r = treskqc({"-i", "d.txt", "-w", "keep.wmo", "-c", "keep.cls", "-n",
                                         "keep.nc", "-e", "keep.csv"})
                                    .memoryLimit(kib * 1024)
                                    .run();
        EXPECT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(entries(), expected) << "no temporary file left";
        if (r.exitCode == 0) {
            ++succeeded;
            EXPECT_NE(read("keep.cls").find("Data Type:"), std::string::npos);
            continue;
        }
        ++refused;
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(saysWhy(r.err)) << r.err;
        for (const std::string& name : outputs) EXPECT_EQ(read(name), "old " + name);
    }
    // The sweep spans the limits where the run gives out.
    EXPECT_GT(succeeded, 0);
    EXPECT_GT(refused, 0);
}

// The signals of a fault (sent here from outside, while the outputs of a
// sounding of 200,000 records are written) remove the temporary files as the others do,
// and then end the run by that very signal: its exit status (and core
// dump) are the signal's.
TEST_F(FileSafetyTest, FaultSignalsRemoveTemporaryFilesAndEndTheRunByTheSignal)
{
    // No core file in the test directory.
    struct rlimit core {};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    core.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &core), 0);
    write("big.txt", SyntheticFiles::file(SyntheticFiles::LOFTA, 200000));
    const std::vector<std::string> outputs = {"keep.wmo", "keep.cls", "keep.nc", "keep.csv"};
    const std::set<std::string> expected = {"big.txt", "keep.wmo", "keep.cls", "keep.nc",
                                            "keep.csv"};
    // The CLASS writer has begun: its temporary file has content.
    auto writing = [this] {
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            std::error_code ec;
            if (name.rfind(".keep.cls.", 0) == 0 && std::filesystem::file_size(e.path(), ec) > 0)
                return true;
        }
        return false;
    };
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        SCOPED_TRACE(strsignal(sig));
        for (const std::string& name : outputs) write(name, "old " + name);
        bool sent = false;
        const ProcessResult r = treskqc({"-i", "big.txt", "-w", "keep.wmo", "-c", "keep.cls",
                                         "-n", "keep.nc", "-e", "keep.csv"})
                                    .run([&](pid_t pid) {
                                        for (int i = 0; i < 120000 && !sent; ++i) {
                                            if (writing()) sent = ::kill(pid, sig) == 0;
                                            else usleep(500);
                                        }
                                    });
        ASSERT_TRUE(sent) << "the signal came while the outputs were written";
        EXPECT_EQ(r.signal, sig) << r.err;
        EXPECT_EQ(r.exitCode, -1);
        // Only what QC said before the outputs were written: the pressures
        // the monotonic check set aside in the synthetic drop.
        EXPECT_EQ(r.err.rfind("warning: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("set aside by the pressure monotonic check"), std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(entries(), expected) << "no temporary file left";
        for (const std::string& name : outputs) EXPECT_EQ(read(name), "old " + name);
    }
}

// A run ended by a signal removes its temporary files and leaves every
// file as it was; it exits with 128 + the signal's number. The run reads
// its sounding from a FIFO and is stopped while it waits for the rest:
// its four temporary files exist then.
TEST_F(FileSafetyTest, RunEndedBySignalRemovesItsTemporaryFiles)
{
    const std::string sounding = ProcessRunner::readAll(dropExample());
    const std::vector<std::string> outputs = {"keep.wmo", "keep.cls", "keep.nc", "keep.csv"};
    const std::vector<std::string> args = {"-i", "in.fifo", "-w", "keep.wmo", "-c", "keep.cls",
                                           "-n", "keep.nc", "-e", "keep.csv"};
    auto prepare = [&] {
        clear();
        for (const std::string& name : outputs) write(name, "old " + name);
        ASSERT_EQ(mkfifo(path("in.fifo").c_str(), 0600), 0);
    };
    auto expectUntouched = [&] {
        std::set<std::string> expected(outputs.begin(), outputs.end());
        expected.insert("in.fifo");
        EXPECT_EQ(entries(), expected) << "no temporary file left";
        for (const std::string& name : outputs) EXPECT_EQ(read(name), "old " + name);
    };

    // Every signal sent from outside that ends a process by default: also
    // Ctrl-\, a CPU time limit, the alarms, the user and real-time signals.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                    SIGVTALRM, SIGRTMIN, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(sig));
        ASSERT_NO_FATAL_FAILURE(prepare());
        int fifo = -1;
        std::size_t temporaries = 0;
        const ProcessResult r = treskqc(args).run([&](pid_t pid) {
            // Open for writing once TreskQC has opened it for reading
            // (without a reader the open fails with ENXIO).
            for (int i = 0; i < 20000 && fifo < 0; ++i) {
                fifo = open(path("in.fifo").c_str(), O_WRONLY | O_NONBLOCK);
                if (fifo < 0) usleep(1000);
            }
            if (fifo >= 0) {
                // Part of the sounding; TreskQC waits for the rest.
                EXPECT_EQ(::write(fifo, sounding.data(), 4096), 4096);
                for (const std::string& name : entries())
                    if (name[0] == '.') ++temporaries;
            }
            kill(pid, sig);
        });
        if (fifo >= 0) close(fifo);
        EXPECT_EQ(temporaries, 4u) << "the signal came while the temporary files existed";
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 128 + sig) << r.err;
        EXPECT_EQ(r.err, "");
        expectUntouched();
    }

    // Ended by timeout(1) while it waits for a writer on the input FIFO,
    // and while it waits for a reader of an output FIFO, which is written
    // (from a temporary file in TMPDIR, here the test directory) before
    // any file is put in place.
    const std::vector<std::string> toFifo = {"-i", "d.txt", "-w", "keep.wmo", "-c", "in.fifo",
                                             "-n", "keep.nc", "-e", "keep.csv"};
    for (const auto& treskqcArgs : {args, toFifo}) {
        ASSERT_NO_FATAL_FAILURE(prepare());
        write("d.txt", sounding);
        std::vector<std::string> timed = {"-s", "TERM", "1", program};
        timed.insert(timed.end(), treskqcArgs.begin(), treskqcArgs.end());
        ProcessRunner runner("/usr/bin/timeout");
        runner.args(timed).cwd(dir).unsetEnv("TRESKCONFIG").setEnv("TMPDIR", dir);
        const ProcessResult r = runner.run();
        EXPECT_EQ(r.exitCode, 124) << r.err;
        EXPECT_EQ(r.err, "");
        remove(path("d.txt").c_str());
        expectUntouched();
    }
}
