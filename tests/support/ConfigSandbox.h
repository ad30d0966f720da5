#pragma once
// A scratch configuration: a temporary directory for copies of the default
// configuration files (named by TRESKCONFIG once installed), with the
// current directory moved to an empty temporary directory so that no
// tresk.xml is found there.

#include <QTemporaryDir>

#include <filesystem>
#include <string>

#include "TestEnvironment.h"

// The configuration sandbox of a test (see above).
class ConfigSandbox {
public:
    ConfigSandbox()
    {
        previousDir_ = std::filesystem::current_path().string();
        std::filesystem::current_path(workDir_.path().toStdString());
    }
    ~ConfigSandbox()
    {
        std::error_code ec;
        std::filesystem::current_path(previousDir_, ec);
    }
    // Copies the default files into configDir and names it by TRESKCONFIG.
    void installConfig()
    {
        copyDefaults(configDir());
        env.set("TRESKCONFIG", configDir());
    }
    static void copyDefaults(const std::string& dir)
    {
        std::filesystem::create_directories(dir);
        for (const char* name : {"tresk.xml", "tresk.dtd"})
            std::filesystem::copy_file(std::string(TRESK_SOURCE_DIR) + "/config/" + name,
                                       dir + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    bool valid() const { return workDir_.isValid() && configDir_.isValid(); }
    std::string configDir() const { return configDir_.path().toStdString(); }
    std::string workDir() const { return workDir_.path().toStdString(); }
    std::string configFile() const { return configDir() + "/tresk.xml"; }

    TestEnvironment env;

private:
    QTemporaryDir workDir_;
    QTemporaryDir configDir_;
    std::string previousDir_;
};
