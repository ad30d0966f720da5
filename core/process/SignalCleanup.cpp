#include "process/SignalCleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// The signals that end a run and have its temporary files removed: every
// signal that a user, a shell or the system sends and whose default action
// ends the process (also SIGQUIT, a CPU time limit's SIGXCPU, the timers'
// alarms, SIGUSR1/2 and the real-time signals, SIGRTMIN..SIGRTMAX, added
// in install()). Not the signals of a fault (kFaultSignals), nor SIGKILL
// and SIGSTOP, which cannot be caught.
const int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGPIPE, SIGQUIT,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2,
                              SIGXCPU, SIGIO,     SIGPWR,  SIGSTKFLT};

// The signals of a fault of the program or of a library it runs (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS; SIGABRT of abort()), also when
// sent from outside: the temporary files are removed, and the signal then
// ends the process with its own default action, so that the exit status
// and any core dump are the signal's. They are never held: a fault cannot
// wait.
const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

// Calls f for every ending signal.
template <typename F>
void forEachEndingSignal(F f)
{
    for (int sig : kEndingSignals) f(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

// One recorded path. The path is written before the flag is set and is
// never changed afterwards, so a handler that sees the flag reads a whole
// path.
struct Slot {
    char path[PATH_MAX];
    std::atomic<bool> active{false};
};

Slot slots[SignalCleanup::kMaxFiles];
std::atomic<int> slotsUsed{0};

// How an ending signal ends the process (see SignalCleanup::Ending).
std::atomic<bool> endBySignal{false};

// RUNNING: a signal ends the process at once. HELD: a signal is kept in
// pendingSignal. ENDING: one thread is removing the files and exiting.
enum State { RUNNING = 0, HELD = 1, ENDING = 2 };
std::atomic<int> state{RUNNING};
std::atomic<int> pendingSignal{0};

std::terminate_handler previousTerminate = nullptr;

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler uses lock-free atomics only");

}  // namespace

void SignalCleanup::install(Ending ending)
{
    endBySignal.store(ending == Ending::BySignal);
    // An exception that no one catches (on any thread) ends the process
    // through std::terminate: the temporary files go first, then the
    // handler that was in place reports it and aborts.
    previousTerminate = std::set_terminate([] {
        removeFiles();
        if (previousTerminate) previousTerminate();
        std::abort();
    });
    // Beyond the file size limit a write fails (EFBIG) instead of ending
    // the process.
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = &SignalCleanup::handler;
    ::sigemptyset(&action.sa_mask);
    forEachEndingSignal([&action](int sig) { ::sigaddset(&action.sa_mask, sig); });
    // A held signal returns from the handler: interrupted calls go on.
    action.sa_flags = SA_RESTART;
    forEachEndingSignal([&action](int sig) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
        ::sigaction(sig, &action, nullptr);
    });
    // A fault's handler runs on the thread of the fault, on an alternate
    // stack where the thread has one (a stack overflow); a second fault of
    // the same signal while it runs takes the default action at once.
    struct sigaction fault {};
    fault.sa_handler = &SignalCleanup::faultHandler;
    ::sigemptyset(&fault.sa_mask);
    fault.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : kFaultSignals) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &fault, nullptr);
    }
}

int SignalCleanup::add(const std::string& path)
{
    if (path.size() >= sizeof slots[0].path) return -1;
    // A slot never used first; once all have been, one whose file has gone
    // (a long session of the interactive program saves many files).
    int slot = slotsUsed.load();
    if (slot < kMaxFiles) {
        slotsUsed.store(slot + 1);
    } else {
        slot = -1;
        for (int k = 0; k < kMaxFiles && slot < 0; ++k)
            if (!slots[k].active.load()) slot = k;
        if (slot < 0) return -1;
    }
    std::memcpy(slots[slot].path, path.c_str(), path.size() + 1);
    slots[slot].active.store(true);
    return slot;
}

void SignalCleanup::remove(int slot)
{
    if (slot >= 0 && slot < kMaxFiles) slots[slot].active.store(false);
}

void SignalCleanup::hold()
{
    int expected = RUNNING;
    if (state.compare_exchange_strong(expected, HELD)) return;
    // Another thread is ending the process.
    for (;;) ::pause();
}

void SignalCleanup::release()
{
    state.store(RUNNING);
    const int sig = pendingSignal.exchange(0);
    if (sig != 0) terminate(sig);
}

void SignalCleanup::removeFiles()
{
    for (Slot& s : slots)
        if (s.active.load()) ::unlink(s.path);
}

void SignalCleanup::handler(int signal)
{
    terminate(signal);
}

void SignalCleanup::faultHandler(int signal)
{
    // Whatever the others do: this thread cannot go on. The disposition is
    // the default again (SA_RESETHAND); the signal raised here is blocked
    // until the handler returns and then ends the process. A fault of the
    // program's own comes back at once when its instruction runs again.
    state.store(ENDING);
    removeFiles();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void SignalCleanup::terminate(int signal)
{
    for (;;) {
        int expected = RUNNING;
        if (state.compare_exchange_strong(expected, ENDING)) {
            removeFiles();
            if (endBySignal.load()) {
                ::signal(signal, SIG_DFL);
                // Unblocked for this thread, as it is blocked in its handler.
                sigset_t only;
                ::sigemptyset(&only);
                ::sigaddset(&only, signal);
                ::raise(signal);
                ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
                for (;;) ::pause();
            }
            ::_exit(128 + signal);
        }
        if (expected == ENDING) {
            // Another thread removes the files and ends the process.
            for (;;) ::pause();
        }
        // Held: release() acts on the signal, unless it has already looked
        // (then the state is no longer HELD and the loop tries again).
        pendingSignal.store(signal);
        if (state.load() == HELD) return;
    }
}
