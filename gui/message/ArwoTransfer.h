#pragma once
// The TEMP DROP message handed to the receiving system ARWO: written as a
// text file (TempDropText::transferText, every line end CR LF) and sent
// raw through the serial control's file transfer, behind a "Transmitting"
// notice.
//
// The file is created new under the name it is given, never through a
// link or over a file already there ("_1" to "_9" are tried after a name
// that exists), readable by its owner only, and removed when the transfer
// ends. A file that cannot be created or written, and a transfer the
// control reports failed, are shown in a message box; for the transfer it
// names the port ("com<n>") and either why it did not open or how many of
// the file's bytes went out and why the rest did not (the device and the
// system's reason, or the stall).
//
// The control's transfer steps are window messages: the wait dispatches
// them (and every other one). The caller keeps the control alive and
// refuses a second transmission meanwhile.

#include <functional>
#include <string>
#include <vector>

class QWidget;
class SerialControl;

class ArwoTransfer {
public:
    // owner: the window the "Transmitting" notice stays above (none: the
    // notice is a window of its own).
    explicit ArwoTransfer(SerialControl& serial, QWidget* owner = nullptr);

    // Sends the message lines over port number port (1..n) at baud (bits
    // per second). fileName gives the path of the file once the port is
    // set up (the name holds the time of the transfer). True when the
    // control reported the whole file transferred.
    bool send(const std::vector<std::string>& lines, int port, int baud,
              const std::function<std::string()>& fileName);

private:
    SerialControl& serial_;
    QWidget* owner_;
};
