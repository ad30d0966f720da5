#pragma once
// The one QApplication of a test program. It is made on first use and
// deleted by TestAppEnvironment after the last test, while Qt's own
// globals (among them the list of input devices that synthetic mouse
// events fill) still exist; a function-static one would go after them at
// exit and crash.

#include <QApplication>

#include "TestAppEnvironment.h"

inline QApplication*& appInstance()
{
    static QApplication* instance = nullptr;
    return instance;
}

inline QApplication& app()
{
    static int argc = 1;
    static char a0[] = "test";
    static char* argv[] = {a0, nullptr};
    if (!appInstance()) appInstance() = new QApplication(argc, argv);
    return *appInstance();
}

// A base or first member that makes sure the application exists before a
// fixture's widget members are constructed.
struct WithApp {
    WithApp() { app(); }
};
