#pragma once
// The one QApplication of the test program.

#include <QApplication>

inline QApplication& app()
{
    static int argc = 1;
    static char a0[] = "test";
    static char* argv[] = {a0, nullptr};
    static QApplication a(argc, argv);
    return a;
}
