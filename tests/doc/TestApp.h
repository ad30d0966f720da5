#pragma once
// The one QApplication of the test program and small file helpers.

#include <QApplication>

#include <fstream>
#include <iterator>
#include <string>

#include "DialogScript.h"

// The application object; deleted by the test program's environment at
// the end of the run (a function-static one would go after Qt's own
// globals at exit).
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

inline std::string readWhole(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWhole(const std::string& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

