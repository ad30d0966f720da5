#pragma once
// The direct TEMP DROP transmission: the message framed and checksummed
// (TempDropText::directFrame) and written to a serial port one byte at a
// time, behind a "Transmitting" notice.
//
// The port is set to "baud,N,8,1" and opened afresh; it is closed again at
// the end. The first byte the port does not take ends the transmission
// (the rest would reach the receiver as a broken frame). A port that does
// not open, or a frame not sent whole, is reported in a message box that
// names the port ("com<n>"), how many bytes went out and why.
//
// SerialControl dispatches window messages while it waits for the port:
// the caller keeps the control alive and refuses a second transmission
// meanwhile.

#include <string>
#include <vector>

class QWidget;
class SerialControl;

class DirectTransmission {
public:
    // owner: the window the "Transmitting" notice stays above (none: the
    // notice is a window of its own).
    explicit DirectTransmission(SerialControl& serial, QWidget* owner = nullptr);

    // Sends the message lines over port number port (1..n) at baud
    // (bits per second); true when the whole frame went out.
    bool send(const std::vector<std::string>& lines, int port, int baud);

private:
    SerialControl& serial_;
    QWidget* owner_;
};
