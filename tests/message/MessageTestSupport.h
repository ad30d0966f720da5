#pragma once
// Shared helpers of the message page tests: the one QApplication, a
// scratch configuration, environment variables set for one test, an opened
// sounding document and a pseudo-terminal standing in for a serial port.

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
#include "DialogScript.h"

inline QApplication& app() {
    static int argc = 1;
    static char a0[] = "test";
    static char* argv[] = {a0, nullptr};
    static QApplication a(argc, argv);
    return a;
}

// First member of a fixture that holds widgets: the application exists
// before them.
struct AppFirst {
    AppFirst() { app(); }
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

// Environment variables changed for the lifetime of the object.
class EnvGuard {
public:
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const std::string& value) {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        ::unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        if (saved_.count(name)) return;
        const char* v = std::getenv(name.c_str());
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// tresk.xml and tresk.dtd copied into a scratch directory named by
// TRESKCONFIG; the current directory is an empty scratch directory.
class ConfigSandbox {
public:
    ConfigSandbox() {
        previous_ = std::filesystem::current_path().string();
        for (const char* name : {"tresk.xml", "tresk.dtd"})
            std::filesystem::copy_file(std::string(TRESK_SOURCE_DIR) + "/config/" + name,
                                       config_.path().toStdString() + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        env.set("TRESKCONFIG", config_.path().toStdString());
        std::filesystem::current_path(work_.path().toStdString());
    }
    ~ConfigSandbox() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    std::string workDir() const { return work_.path().toStdString(); }
    std::string configFile() const { return config_.path().toStdString() + "/tresk.xml"; }

    EnvGuard env;

private:
    QTemporaryDir config_;
    QTemporaryDir work_;
    std::string previous_;
};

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
