#pragma once

#include <string>

// The temporary files of the outputs (OutputFile) on the signals that end
// a run: both programs install the handlers at start-up. Without install()
// the files are only recorded.
//
// SIGINT, SIGTERM, SIGHUP and SIGPIPE (Ctrl-C, kill, a closed terminal, a
// reader that went away), and every other signal sent from outside whose
// default action ends the process (SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
// SIGXCPU of a CPU time limit, the real-time signals, ...; the list is in
// SignalCleanup.cpp) remove every temporary file recorded with add()
// and end the process with exit code 128 + the signal's number (the console
// program), or with the signal itself, at its default action (the
// interactive program: see Ending). The handler
// does only what is safe in a signal handler, on whichever thread the
// signal lands: it unlinks paths recorded beforehand and calls _exit. A
// signal that the program was started with ignored (nohup) stays ignored.
//
// The signals of a fault, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS
// and SIGABRT (abort(), also a library's that gives up), remove them too,
// on the thread that has the fault, and are never held; the signal then
// ends the process at its default action, so that the exit status and any
// core dump are those of the signal. An exception that ends the process
// through std::terminate removes them before the process aborts.
//
// SIGKILL cannot be caught: a run killed with it leaves its temporary
// files (hidden, beside their targets).
//
// SIGXFSZ is ignored: a write beyond the file size limit (ulimit -f) then
// fails with EFBIG ("File too large") and is reported like any write that
// fails.
//
// While signals are held (hold() ... release()), a signal that comes is
// kept and acted on at release(): the steps in between (creating a
// temporary file and recording it, putting several outputs in place) are
// not cut in the middle. Nothing held may block for long.
class SignalCleanup {
public:
    // How an ending signal (not a fault's) ends the process once the files
    // are removed: exit code 128 + its number, or the signal itself at its
    // default action.
    enum class Ending { ExitCode, BySignal };

    // Sets up the handlers; called once, before any temporary file exists.
    static void install(Ending ending = Ending::ExitCode);

    // Records a temporary file to be removed on a signal; returns its slot,
    // or -1 when all kMaxFiles slots hold files still there (the file is
    // then not removed on a signal). Called by one thread at a time, with
    // signals held.
    static int add(const std::string& path);
    // The file of that slot is no longer to be removed (it was renamed or
    // removed). Its slot is used again only once every slot has been.
    static void remove(int slot);

    static void hold();
    static void release();

    // More temporary files than one run makes (one per output), or than
    // the interactive program has at one time.
    static constexpr int kMaxFiles = 16;

private:
    // Removes the recorded files (safe in a signal handler).
    static void removeFiles();
    // Removes the recorded files and ends the process, or, while signals
    // are held, keeps the signal for release().
    static void terminate(int signal);
    static void handler(int signal);
    static void faultHandler(int signal);
};
