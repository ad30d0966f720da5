#pragma once
// The serial-communication control of the transmission page, on a POSIX
// serial device (termios). Its settings are numbered properties:
//   4  port number (1..n)                      read / write
//   7, 8, 22, 23, 25, 53, 54, 60, 66  plain settings, stored and read back
//  19  output: each call writes its text (one character) to the open port;
//      when the port takes nothing for 2 s the rest of the text is not
//      written (lastError() says why, bytesWritten() does not count it).
//      While it waits for room, window messages are dispatched: the
//      windows stay responsive, and the caller must keep its own state
//      (and this control) alive and refuse re-entry meanwhile.
//  21  port open flag: non-zero opens the port, 0 closes it; read: open
//  24  settings text "baud,parity,data bits,stop bits", e.g. "9600,N,8,1"
//  48  file transfer: the path of a file whose bytes are sent raw over the
//      open port, in steps driven by the event loop; a port that takes no
//      byte for the stall limit (30 s) fails it
//  49  transfer status (read only): 0 idle or finished, -1 failed, any
//      other value in progress
//
// Port number n is the device "/dev/ttyS<n-1>", unless the environment
// variable "TRESK_COM<n>" names another device (e.g. /dev/ttyUSB0) or
// setDevicePath gave one. A port that cannot be opened leaves the open flag
// false (lastError() tells why); output to a closed port is dropped.

#include <QElapsedTimer>
#include <QObject>

#include <map>
#include <string>

class QTimer;

class SerialControl : public QObject {
    Q_OBJECT
public:
    enum Property {
        PortNumber = 4,
        Output = 19,
        PortOpen = 21,
        Settings = 24,
        FileTransfer = 48,
        TransferStatus = 49
    };

    explicit SerialControl(QObject* parent = nullptr);
    ~SerialControl() override;
    SerialControl(const SerialControl&) = delete;
    SerialControl& operator=(const SerialControl&) = delete;

    // Numeric properties (4, 21, 49 and the plain settings).
    void setIntProperty(int id, int value);
    int intProperty(int id) const;
    // Text properties (19 output, 24 settings, 48 file transfer).
    void setTextProperty(int id, const std::string& text);
    std::string textProperty(int id) const;

    // The same by name.
    void setPortNumber(int port) { setIntProperty(PortNumber, port); }
    void setSettings(const std::string& text) { setTextProperty(Settings, text); }
    bool setPortOpen(bool open);
    bool isOpen() const { return fd_ >= 0; }
    void output(const std::string& text) { setTextProperty(Output, text); }
    void startTransfer(const std::string& path) { setTextProperty(FileTransfer, path); }
    int transferStatus() const { return status_; }

    // The device of a port number: the path set here, else $TRESK_COM<n>,
    // else "/dev/ttyS<n-1>".
    std::string devicePath(int port) const;
    void setDevicePath(int port, const std::string& path);

    // Why the last open, write or transfer failed; empty when it did not.
    const std::string& lastError() const { return lastError_; }
    // Bytes written to the port since it was opened.
    long long bytesWritten() const { return written_; }
    // How long (ms) a file transfer may make no progress before it fails:
    // 30 s unless set.
    void setStallLimit(int ms) { stallMs_ = ms; }

private:
    void close();
    bool open();
    bool applySettings();
    bool writeBytes(const char* data, std::size_t size);
    // Waits at most timeoutMs (ms) for room in the port's output buffer,
    // dispatching window messages meanwhile; true when the port takes data.
    bool waitWritable(int timeoutMs);
    void transferStep();
    void failTransfer(const std::string& why);

    int fd_ = -1;
    int port_ = 1;
    std::string settings_ = "9600,N,8,1";
    std::map<int, int> plain_;
    std::map<int, std::string> devices_;
    std::string lastError_;
    long long written_ = 0;

    // File transfer in progress.
    QTimer* timer_;
    int transferFd_ = -1;
    std::string transferPath_;
    std::string pending_;      // read from the file, not yet written
    QElapsedTimer stall_;      // since the last byte the port took
    int stallMs_ = 30000;
    int status_ = 0;
};
