#pragma once
// The one QApplication of the test program.

#include <QApplication>
#include <QPointingDevice>

#include <cstdlib>

inline QApplication& app()
{
    static int argc = 1;
    static char a0[] = "test";
    static char* argv[] = {a0, nullptr};
    static QApplication a(argc, argv);
    static const bool deviceReady = [] {
        // Synthetic mouse events use the default pointing device, which Qt
        // makes on first use as a child of the application and enters in
        // a device list that is destroyed at exit before the application.
        // Make it now and remove it before that list goes.
        QPointingDevice::primaryPointingDevice();
        std::atexit([] {
            for (QPointingDevice* device : a.findChildren<QPointingDevice*>())
                delete device;
        });
        return true;
    }();
    (void)deviceReady;
    return a;
}

// A base that makes sure the application exists before a fixture's widget
// members are constructed.
struct WithApp {
    WithApp() { app(); }
};
