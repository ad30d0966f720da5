// The console program reads a sounding from standard input into memory
// (the Lofta reader needs a stream it can position). An input that never
// ends must be refused after a bounded amount, not taken until memory runs
// out.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TEST(StandardInputBound, EndlessStandardInputIsRefused)
{
#ifndef TRESKQC_PATH
    GTEST_SKIP() << "the console program is not built";
#else
    std::signal(SIGPIPE, SIG_IGN);
    char errName[] = "/tmp/tresk-stdin-XXXXXX";
    const int errFd = mkstemp(errName);
    ASSERT_GE(errFd, 0);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const char* argv[] = {TRESKQC_PATH, "-w", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TRESKQC_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);

    // Record lines for ever, until the program stops reading.
    std::string chunk;
    while (chunk.size() < 65536)
        chunk += "  10.0 1000.0  20.0  10.0  50.0    0.0    0.0   5.0 180.0   5.0\n";
    long long written = 0;
    while (true) {
        const ssize_t n = write(pipeFds[1], chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
        ASSERT_LT(written, 4LL << 30) << "the program keeps reading";
    }
    close(pipeFds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    std::ifstream errFile(errName);
    std::stringstream err;
    err << errFile.rdbuf();
    close(errFd);
    unlink(errName);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err.str(), "cannot read sounding -\n"
                         "Standard input holds more than 536870912 bytes; input refused.\n");
#endif
}
