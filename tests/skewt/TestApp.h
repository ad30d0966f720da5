#pragma once
// The one QApplication of the test program.

#include <QApplication>

inline QApplication& testApp()
{
    static int argc = 1;
    static char a0[] = "test_skewt";
    static char* argv[] = {a0, nullptr};
    static QApplication app(argc, argv);
    return app;
}
