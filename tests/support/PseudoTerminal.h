#pragma once
// A pseudo-terminal standing in for a serial port: the program writes to
// the slave side as to a port, the test reads what arrived on the master
// side and can suspend the port's output as a stalled line does.

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slavePath_ = name;
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    bool ok() const { return master_ >= 0; }
    const std::string& slavePath() const { return slavePath_; }

    // Everything waiting now, plus what arrives until `want` bytes are
    // there or nothing arrives for a while (the terminal layer hands the
    // bytes over asynchronously).
    std::string drain(std::size_t want = 0) {
        std::string out;
        char buf[4096];
        while (true) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (want && out.size() >= want) break;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, want ? 5000 : 200) <= 0) break;
        }
        return out;
    }
    int master() const { return master_; }
    // Suspends or resumes the output of the port side (tcflow TCOOFF /
    // TCOON): while suspended, the port takes no bytes.
    bool suspendOutput() { return ::tcflow(slave_, TCOOFF) == 0; }
    bool resumeOutput() { return ::tcflow(slave_, TCOON) == 0; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};
