#pragma once

// Runs a program as a child process with given arguments, working
// directory, environment changes and standard input, and collects its
// standard output, standard error and exit code.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    int signal = 0;     // the signal that ended the child, 0 when it exited
    std::string out;
    std::string err;
};

class ProcessRunner {
public:
    explicit ProcessRunner(std::string program) : program_(std::move(program)) {}

    ProcessRunner& args(std::vector<std::string> a)
    {
        args_ = std::move(a);
        return *this;
    }
    ProcessRunner& cwd(std::string dir)
    {
        cwd_ = std::move(dir);
        return *this;
    }
    // Standard input from a file (the default is an empty input).
    ProcessRunner& inputFile(std::string path)
    {
        inputFile_ = std::move(path);
        return *this;
    }
    ProcessRunner& setEnv(std::string name, std::string value)
    {
        env_.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    // The child runs as this user and group (and no other group); only a
    // process running as root can switch.
    ProcessRunner& asUser(uid_t user, gid_t group)
    {
        user_ = user;
        group_ = group;
        switchUser_ = true;
        return *this;
    }
    // The child may write files of at most this many bytes (RLIMIT_FSIZE,
    // as ulimit -f sets it); a write beyond raises SIGXFSZ.
    ProcessRunner& fileSizeLimit(rlim_t bytes)
    {
        fileSizeLimit_ = bytes;
        limitFileSize_ = true;
        return *this;
    }
    // The child may map at most this many bytes of address space
    // (RLIMIT_AS, as ulimit -v sets it in KiB): allocations beyond fail.
    ProcessRunner& memoryLimit(rlim_t bytes)
    {
        memoryLimit_ = bytes;
        limitMemory_ = true;
        return *this;
    }
    // The child runs without this variable.
    ProcessRunner& unsetEnv(std::string name)
    {
        unset_.push_back(std::move(name));
        return *this;
    }

    // Runs the child to its end; whileRunning, when given, is called with
    // the child's process id as soon as it has been started (to send it a
    // signal, or feed a FIFO it reads), and the child is waited for after
    // it returns. The child starts as from a shell: no signal blocked, the
    // ones that end a process at their default action.
    ProcessResult run(const std::function<void(pid_t)>& whileRunning = {}) const
    {
        namespace fs = std::filesystem;
        char outTemplate[] = "/tmp/tresk-out-XXXXXX";
        char errTemplate[] = "/tmp/tresk-err-XXXXXX";
        const int outFd = ::mkstemp(outTemplate);
        const int errFd = ::mkstemp(errTemplate);
        ProcessResult result;
        if (outFd < 0 || errFd < 0) return result;

        const pid_t pid = ::fork();
        if (pid == 0) {
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Also those the test runner itself was started with ignored
            // (a background job of a shell ignores SIGINT and SIGQUIT).
            for (int sig = 1; sig <= SIGRTMAX; ++sig)
                if (sig != SIGKILL && sig != SIGSTOP) ::signal(sig, SIG_DFL);
            if (limitFileSize_) {
                const struct rlimit limit = {fileSizeLimit_, fileSizeLimit_};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
            }
            if (limitMemory_) {
                const struct rlimit limit = {memoryLimit_, memoryLimit_};
                if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
            }
            if (switchUser_ && (::setgroups(0, nullptr) != 0 || ::setgid(group_) != 0 ||
                                ::setuid(user_) != 0))
                ::_exit(126);
            if (!cwd_.empty() && ::chdir(cwd_.c_str()) != 0) ::_exit(126);
            for (const std::string& n : unset_) ::unsetenv(n.c_str());
            for (const auto& e : env_) ::setenv(e.first.c_str(), e.second.c_str(), 1);
            const int in = ::open(inputFile_.empty() ? "/dev/null" : inputFile_.c_str(), O_RDONLY);
            if (in < 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(outFd, 1);
            ::dup2(errFd, 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program_.c_str()));
            for (const std::string& a : args_) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program_.c_str(), argv.data());
            ::_exit(127);
        }
        if (pid > 0 && whileRunning) whileRunning(pid);
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        }
        ::close(outFd);
        ::close(errFd);
        result.out = readAll(outTemplate);
        result.err = readAll(errTemplate);
        fs::remove(outTemplate);
        fs::remove(errTemplate);
        return result;
    }

    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string program_;
    std::vector<std::string> args_;
    std::string cwd_;
    std::string inputFile_;
    std::vector<std::pair<std::string, std::string>> env_;
    std::vector<std::string> unset_;
    bool switchUser_ = false;
    bool limitFileSize_ = false;
    rlim_t fileSizeLimit_ = 0;
    bool limitMemory_ = false;
    rlim_t memoryLimit_ = 0;
    uid_t user_ = 0;
    gid_t group_ = 0;
};
