#pragma once
// Shared helpers of the message page tests: an opened sounding document
// and a pseudo-terminal standing in for a serial port (the application,
// scratch configuration and environment helpers are in ../support).

#include <QApplication>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "CLoftaEdDoc.h"
#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "../support/TestEnvironment.h"
#include "DialogScript.h"

inline std::string examplePath(const char* name) {
    return std::string(TRESK_SOURCE_DIR) + "/examples/" + name;
}

// A document over a copy of the configuration with the sounding opened and
// processed.
inline std::unique_ptr<CLoftaEdDoc> openDocument(const char* example) {
    auto doc = std::make_unique<CLoftaEdDoc>();
    if (!doc->OnOpenDocument(examplePath(example))) return nullptr;
    return doc;
}

// A pseudo-terminal: the page writes to the slave as to a serial port, the
// test reads what arrived on the master side.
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

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};
