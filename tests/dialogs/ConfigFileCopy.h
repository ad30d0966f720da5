#pragma once
// A temporary copy of the program's configuration file for one test.

#include <QTemporaryDir>

#include <string>

#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"

class ConfigFileCopy {
public:
    ConfigFileCopy()
    {
        ConfigSandbox::copyDefaults(dir_.path().toStdString());
        path_ = dir_.path().toStdString() + "/tresk.xml";
    }

    const std::string& path() const { return path_; }

    std::string contents() const { return readFile(path_); }

private:
    QTemporaryDir dir_;
    std::string path_;
};
