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
// in install()). Not the signals of a fault of the program itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT), which keep their own
// action, nor SIGKILL and SIGSTOP, which cannot be caught.
const int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGPIPE, SIGQUIT,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2,
                              SIGXCPU, SIGIO,     SIGPWR,  SIGSTKFLT};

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

// RUNNING: a signal ends the process at once. HELD: a signal is kept in
// pendingSignal. ENDING: one thread is removing the files and exiting.
enum State { RUNNING = 0, HELD = 1, ENDING = 2 };
std::atomic<int> state{RUNNING};
std::atomic<int> pendingSignal{0};

std::terminate_handler previousTerminate = nullptr;

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler uses lock-free atomics only");

}  // namespace

void SignalCleanup::install()
{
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
}

int SignalCleanup::add(const std::string& path)
{
    const int slot = slotsUsed.load();
    if (slot >= kMaxFiles || path.size() >= sizeof slots[slot].path) return -1;
    std::memcpy(slots[slot].path, path.c_str(), path.size() + 1);
    slots[slot].active.store(true);
    slotsUsed.store(slot + 1);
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

void SignalCleanup::terminate(int signal)
{
    for (;;) {
        int expected = RUNNING;
        if (state.compare_exchange_strong(expected, ENDING)) {
            removeFiles();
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
