// The serial control on a pseudo-terminal and on devices that cannot be
// used.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "message/SerialControl.h"
#include "MessageTestSupport.h"

class SerialControlTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    // Runs the event loop until the transfer is no longer in progress.
    static int finish(SerialControl& s) {
        while (s.transferStatus() > 0) QCoreApplication::processEvents();
        return s.transferStatus();
    }
};

TEST_F(SerialControlTest, DevicePathOfPortNumbers) {
    TestEnvironment env;
    env.unset("TRESK_COM1");
    env.set("TRESK_COM2", "/dev/ttyUSB0");
    SerialControl s;
    EXPECT_EQ(s.devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(s.devicePath(8), "/dev/ttyS7");
    EXPECT_EQ(s.devicePath(2), "/dev/ttyUSB0");
    s.setDevicePath(2, "/dev/pts/99");
    EXPECT_EQ(s.devicePath(2), "/dev/pts/99");
    s.setDevicePath(2, "");
    EXPECT_EQ(s.devicePath(2), "/dev/ttyUSB0");
}

TEST_F(SerialControlTest, PropertiesAreStored) {
    SerialControl s;
    for (int id : {7, 8, 22, 23, 25, 53, 54, 60, 66}) s.setIntProperty(id, id + 1);
    for (int id : {7, 8, 22, 23, 25, 53, 54, 60, 66}) EXPECT_EQ(s.intProperty(id), id + 1);
    s.setIntProperty(SerialControl::PortNumber, 3);
    EXPECT_EQ(s.intProperty(4), 3);
    s.setTextProperty(SerialControl::Settings, "2400,N,8,1");
    EXPECT_EQ(s.textProperty(24), "2400,N,8,1");
    EXPECT_EQ(s.intProperty(SerialControl::TransferStatus), 0);
}

TEST_F(SerialControlTest, UnusablePortStaysClosedAndDropsOutput) {
    SerialControl s;
    s.setDevicePath(1, "/nonexistent/tty");
    s.setPortNumber(1);
    s.setIntProperty(SerialControl::PortOpen, 1);
    EXPECT_EQ(s.intProperty(SerialControl::PortOpen), 0);
    EXPECT_NE(s.lastError().find("/nonexistent/tty"), std::string::npos);
    s.setTextProperty(SerialControl::Output, "x");
    EXPECT_EQ(s.bytesWritten(), 0);
    // A plain file is no serial device.
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/plain";
    writeFile(file, "x");
    s.setDevicePath(1, file);
    s.setIntProperty(SerialControl::PortOpen, 1);
    EXPECT_FALSE(s.isOpen());
    // A transfer over a closed port fails at once.
    s.setTextProperty(SerialControl::FileTransfer, file);
    EXPECT_EQ(s.transferStatus(), -1);
}

TEST_F(SerialControlTest, OutputAndTransferReachTheTerminal) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    SerialControl s;
    s.setDevicePath(1, pty.slavePath());
    s.setPortNumber(1);
    s.setSettings("9600,N,8,1");
    s.setIntProperty(SerialControl::PortOpen, 1);
    ASSERT_TRUE(s.isOpen()) << s.lastError();
    // Raw: a line feed is not turned into CR LF on the way.
    for (char c : std::string("ab\n\r")) s.setTextProperty(SerialControl::Output, std::string(1, c));
    EXPECT_EQ(pty.drain(4), "ab\n\r");

    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/data";
    std::string data;
    for (int i = 0; i < 3000; ++i) data += static_cast<char>('0' + i % 43);
    writeFile(file, data);
    s.setTextProperty(SerialControl::FileTransfer, file);
    EXPECT_GT(s.transferStatus(), 0);   // in progress until the loop runs
    EXPECT_EQ(s.textProperty(48), file);
    EXPECT_EQ(finish(s), 0);
    EXPECT_EQ(pty.drain(data.size()), data);

    // A file that cannot be read fails the transfer.
    s.setTextProperty(SerialControl::FileTransfer, file + ".missing");
    EXPECT_EQ(s.transferStatus(), -1);
    s.setIntProperty(SerialControl::PortOpen, 0);
    EXPECT_FALSE(s.isOpen());
}
