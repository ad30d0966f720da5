#include "message/ArwoTransfer.h"

#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxModeLess.h"
#include "message/SerialControl.h"
#include "message/TempDropText.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kTransferError = "\n\n\nError transferring TEMP message to ARWO";

// Creates the file new, never through a link or over a file already there.
// On a name that exists, "_1" to "_9" are tried after it. Returns the
// descriptor (-1 on failure) and the name used.
int createExclusive(const std::string& name, std::string& used) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        used = attempt == 0 ? name : name + "_" + std::to_string(attempt);
        int fd = ::open(used.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    used = name;
    return -1;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ArwoTransfer::ArwoTransfer(SerialControl& serial, QWidget* owner)
    : serial_(serial), owner_(owner) {}

bool ArwoTransfer::send(const std::vector<std::string>& lines, int port, int baud,
                        const std::function<std::string()>& fileName) {
    MsgBoxModeLess notice(TempDropText::kTransmittingNotice, owner_);
    if (serial_.intProperty(SerialControl::PortOpen))
        serial_.setIntProperty(SerialControl::PortOpen, 0);
    serial_.setIntProperty(SerialControl::PortNumber, port);
    if (serial_.intProperty(SerialControl::PortOpen))
        serial_.setIntProperty(SerialControl::PortOpen, 0);
    serial_.setTextProperty(SerialControl::Settings, std::to_string(baud) + ",N,8,1");
    serial_.setIntProperty(60, 0);
    serial_.setIntProperty(53, 5);
    serial_.setIntProperty(54, 0);
    serial_.setIntProperty(8, 0);
    serial_.setIntProperty(22, 1);
    serial_.setIntProperty(66, 0);
    serial_.setIntProperty(23, 1);
    serial_.setIntProperty(7, 1);
    serial_.setIntProperty(SerialControl::PortOpen, 1);
    // Why the port did not open, for the report of the failed transfer.
    const std::string openError = serial_.isOpen() ? std::string() : serial_.lastError();

    std::string text = TempDropText::transferText(lines);
    // Stored as a text file: every line end is CR LF.
    std::string stored;
    stored.reserve(text.size() + lines.size());
    for (char c : text) {
        if (c == '\n') stored += '\r';
        stored += c;
    }
    std::string name = fileName();
    std::string used;
    int fd = createExclusive(name, used);
    if (fd < 0) {
        MsgBox("Error transferring TEMP message to ARWO\nCannot create temporary file: " + name,
               nullptr)
            .DoModal();
        return false;
    }
    const bool written = writeAll(fd, stored);
    ::close(fd);
    if (!written) {
        ::unlink(used.c_str());
        MsgBox("Error transferring TEMP message to ARWO\nCannot create temporary file: " + used,
               nullptr)
            .DoModal();
        return false;
    }
    const long long writtenBefore = serial_.bytesWritten();
    serial_.setTextProperty(SerialControl::FileTransfer, used);

    // The control's transfer steps are window messages too: while it is
    // under way the wait sleeps until the next one (or any other) arrives
    // and dispatches it. The control reports "in progress" or "failed" as
    // soon as the transfer is started.
    auto wait = [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); };
    while (serial_.intProperty(SerialControl::TransferStatus) == 0) wait();
    QCoreApplication::processEvents();
    bool failed = false;
    while (serial_.intProperty(SerialControl::TransferStatus) != 0) {
        if (serial_.intProperty(SerialControl::TransferStatus) == -1) {
            failed = true;
            // As for the direct transmission: the port and why it did not
            // open, or how much of the file went out and why the rest did not.
            char what[128];
            if (!openError.empty())
                std::snprintf(what, sizeof what, "Cannot open com%d: ", port);
            else
                std::snprintf(what, sizeof what, "%lld of %zu bytes were sent over com%d: ",
                              serial_.bytesWritten() - writtenBefore, stored.size(), port);
            MsgBox(std::string(kTransferError) + "\n" + what +
                       (openError.empty() ? serial_.lastError() : openError),
                   nullptr)
                .DoModal();
            break;
        }
        wait();
    }
    ::unlink(used.c_str());
    return !failed;
}
