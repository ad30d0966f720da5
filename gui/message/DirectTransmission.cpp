/*
 * Builds the framed message, sets up and reopens the port, and writes the frame one byte at a time
 * through the Output property, judging each byte by the control's byte counter. The port is closed
 * and the notice's scope ends before any message box appears. The result is true only for a port
 * that opened and took every byte.
 */
#include "message/DirectTransmission.h"

#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxModeLess.h"
#include "message/SerialControl.h"
#include "message/TempDropText.h"

#include <cstdio>

DirectTransmission::DirectTransmission(SerialControl& serial, QWidget* owner)
    : serial_(serial), owner_(owner) {}

bool DirectTransmission::send(const std::vector<std::string>& lines, int port, int baud) {
    bool opened = false;
    const std::string frame = TempDropText::directFrame(lines);
    std::size_t sent = 0;
    std::string failure;
    {
        MsgBoxModeLess notice(TempDropText::kTransmittingNotice, owner_);
        serial_.setIntProperty(SerialControl::PortNumber, port);
        serial_.setTextProperty(SerialControl::Settings, std::to_string(baud) + ",N,8,1");
        serial_.setIntProperty(8, 0);
        serial_.setIntProperty(25, 1);
        // Closing first makes the open below a fresh one, so the port number and settings just set
        // are the ones used.
        if (serial_.intProperty(SerialControl::PortOpen))
        serial_.setIntProperty(SerialControl::PortOpen, 0);
        serial_.setIntProperty(SerialControl::PortOpen, 1);
        opened = serial_.intProperty(SerialControl::PortOpen) != 0;
        // A character the port does not take ends the transmission: the
        // rest would reach the receiver as a broken frame.
        for (std::size_t i = 0; opened && i < frame.size(); ++i) {
            // A byte the control does not write leaves bytesWritten unchanged, which is how a
            // refused byte is told apart; the control's lastError then says why.
            const long long before = serial_.bytesWritten();
            serial_.setTextProperty(SerialControl::Output, std::string(1, frame[i]));
            if (serial_.bytesWritten() == before) {
                failure = serial_.lastError();
                break;
            }
            ++sent;
        }
        serial_.setIntProperty(SerialControl::PortOpen, 0);
    }
    // The message did not go out (whole): the operator must know.
    char text[96];
    if (!opened) {
        std::snprintf(text, sizeof text, "Cannot open com%d", port);
        // When the open failed, the control's lastError still holds the reason the open gave.
        MsgBox(std::string("\n\n\nError transmitting WMO message\n") + text + ": " +
                   serial_.lastError(),
               nullptr)
            .DoModal();
    } else if (sent < frame.size()) {
        std::snprintf(text, sizeof text, "%zu of %zu bytes were sent over com%d", sent,
                      frame.size(), port);
        MsgBox(std::string("\n\n\nError transmitting WMO message\n") + text + ": " + failure,
               nullptr)
            .DoModal();
    }
    return opened && sent == frame.size();
}
