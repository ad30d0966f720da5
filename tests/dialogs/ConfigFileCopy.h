#pragma once
// A temporary copy of the program's configuration file for one test.

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

class ConfigFileCopy {
public:
    ConfigFileCopy()
    {
        path_ = dir_.path().toStdString() + "/tresk.xml";
        for (const char* name : {"tresk.xml", "tresk.dtd"}) {
            std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/config/" + name, std::ios::binary);
            std::ofstream out(dir_.path().toStdString() + "/" + name, std::ios::binary);
            out << in.rdbuf();
        }
    }

    const std::string& path() const { return path_; }

    std::string contents() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    QTemporaryDir dir_;
    std::string path_;
};
