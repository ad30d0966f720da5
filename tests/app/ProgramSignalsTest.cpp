// A signal that ends the interactive program during a save removes the
// save's hidden temporary file and then ends the process by that very
// signal. Each case is a child process that sets up its signals as the
// program does at start-up (ProgramSignals), opens a save of a file in a
// scratch directory and writes part of it, and is then sent the signal,
// or has the fault that raises it.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "../support/FileText.h"
#include "app/ProgramSignals.h"
#include "export/SaveTarget.h"

namespace {

// How the signal comes: sent from outside (kill), or raised by a fault of
// the process itself.
enum class Cause { Sent, NullWrite, MappedBeyondEnd, Abort };

struct SignalCase {
    const char* name;
    int signal;
    Cause cause;
    bool oldFile;  // the target exists before the save
};

const SignalCase kCases[] = {
    {"kill", SIGTERM, Cause::Sent, true},
    {"Ctrl-C", SIGINT, Cause::Sent, false},
    {"closed terminal", SIGHUP, Cause::Sent, true},
    {"segmentation fault sent", SIGSEGV, Cause::Sent, true},
    {"write through a null pointer", SIGSEGV, Cause::NullWrite, true},
    {"read of a mapping beyond its file's end", SIGBUS, Cause::MappedBeyondEnd, false},
    {"abort()", SIGABRT, Cause::Abort, true},
};

// The address sanitizer reports a fault of the process's own and ends it
// its own way; signals sent from outside still go to the program's handlers.
bool sanitizerTakesFault(Cause cause)
{
#ifdef __SANITIZE_ADDRESS__
    return cause == Cause::NullWrite || cause == Cause::MappedBeyondEnd;
#else
    (void)cause;
    return false;
#endif
}

const char kOld[] = "old message\r\n";
const char kPart[] = "TTAA 6612/ 72201 99012 23456 0";

// Runs body in a child process that ends with _exit(body()); the child's
// wait status.
int statusOfChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return status;
}

// The faults themselves.
void writeThroughNull()
{
    volatile int* volatile p = nullptr;
    *p = 1;
}

void readMappingBeyondEnd()
{
    std::FILE* empty = std::tmpfile();
    if (!empty) return;
    void* map = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, ::fileno(empty), 0);
    if (map == MAP_FAILED) return;
    (void)*static_cast<volatile const char*>(map);
}

// The child: the program's start-up signal set-up, a save opened and part
// of it written; it says so on toParent (one byte) and waits for a byte
// on fromParent, on which it has the case's fault. Never returns: an exit
// code other than a signal's says what went wrong.
[[noreturn]] void runChild(const SignalCase& c, const std::string& target, int toParent,
                           int fromParent)
{
    rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    ProgramSignals::install();
    SaveTarget save(target);
    std::string reason;
    if (!save.open(reason)) ::_exit(2);
    save.stream() << kPart;
    save.stream().flush();
    if (!save.stream()) ::_exit(3);
    const char ready = 'r';
    if (::write(toParent, &ready, 1) != 1) ::_exit(4);
    char go = 0;
    if (::read(fromParent, &go, 1) != 1) ::_exit(5);
    switch (c.cause) {
    case Cause::NullWrite: writeThroughNull(); break;
    case Cause::MappedBeyondEnd: readMappingBeyondEnd(); break;
    case Cause::Abort: std::abort();
    case Cause::Sent: break;
    }
    ::_exit(6);
}

std::map<std::string, std::string> contentsOf(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = readFile(e.path().string());
    return files;
}

}  // namespace

TEST(ProgramSignalsTest, SignalThatEndsTheProgramRemovesTheSaveTemporaryAndEndsByTheSignal)
{
    for (const SignalCase& c : kCases) {
        SCOPED_TRACE(c.name);
        if (sanitizerTakesFault(c.cause)) continue;
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const std::string dir = scratch.path().toStdString();
        const std::string target = dir + "/keep.txt";
        if (c.oldFile) writeFile(target, kOld);
        std::map<std::string, std::string> before;
        if (c.oldFile) before["keep.txt"] = kOld;

        int toParent[2], fromParent[2];
        ASSERT_EQ(::pipe(toParent), 0);
        ASSERT_EQ(::pipe(fromParent), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(toParent[0]);
            ::close(fromParent[1]);
            runChild(c, target, toParent[1], fromParent[0]);
        }
        ::close(toParent[1]);
        ::close(fromParent[0]);

        char ready = 0;
        const bool saving = ::read(toParent[0], &ready, 1) == 1;
        // While the save is in progress: the old file as it was, and the
        // part written in a hidden file beside it.
        std::map<std::string, std::string> during;
        if (saving) during = contentsOf(dir);
        if (c.cause == Cause::Sent) {
            ::kill(child, c.signal);
        } else {
            const char go = 'g';
            (void)!::write(fromParent[1], &go, 1);
        }
        ::close(fromParent[1]);
        ::close(toParent[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        ASSERT_TRUE(saving) << "the child opened its save (exit status " << status << ")";
        ASSERT_EQ(during.size(), before.size() + 1);
        for (const auto& [name, text] : during) {
            if (before.count(name)) {
                EXPECT_EQ(text, before[name]);
            } else {
                EXPECT_EQ(name.rfind(".keep.txt.", 0), 0u) << name;
                EXPECT_EQ(text, kPart) << name;
            }
        }
        EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), c.signal) << strsignal(WTERMSIG(status));
        }
        EXPECT_EQ(contentsOf(dir), before) << "the old file as it was, no temporary file left";
    }
}

// Beyond the file size limit (ulimit -f) a save fails with the system's
// reason and the old file stays as it was: the limit's signal, SIGXFSZ,
// which would end the program by default, is ignored.
TEST(ProgramSignalsTest, SaveBeyondTheFileSizeLimitFailsWithoutEndingTheProgram)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string dir = scratch.path().toStdString();
    const std::string target = dir + "/keep.txt";
    writeFile(target, kOld);
    const std::string line = std::string(78, 'x') + "\r\n";
    QTemporaryDir notes;  // where the child leaves the reason of its failed save
    ASSERT_TRUE(notes.isValid());
    const std::string reasonFile = notes.path().toStdString() + "/reason";
    const int status = statusOfChild([&] {
        ProgramSignals::install();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        SaveTarget save(target);
        std::string reason;
        if (!save.open(reason)) return 3;
        // As a save of the program does: the reason of the write that
        // failed, or of the commit.
        std::ostream& out = save.stream();
        for (int i = 0; i < 1000 && out; ++i) out << line;  // 80 kB, line by line
        if (!(out << std::flush)) reason = save.failureReason();
        else if (save.commit(reason)) return 4;
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeFile(reasonFile, reason);
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(status)) << "ended by "
                                   << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "-");
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(readFile(reasonFile), "File too large");
    EXPECT_EQ(contentsOf(dir), (std::map<std::string, std::string>{{"keep.txt", kOld}}));
}
