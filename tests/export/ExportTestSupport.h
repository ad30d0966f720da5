#pragma once
// Shared pieces of the export tests: the one application object, a
// temporary directory and file helpers.

#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh directory removed with its contents at the end of the scope.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tresk-export-XXXXXX").string();
        char* made = mkdtemp(templ.data());
        path_ = made ? std::string(made) : std::string();
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline bool fileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Every test starts and ends with a clean script.
class ScriptedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        DialogScript::disable();
        DialogScript::enable();
    }
    void TearDown() override { DialogScript::disable(); }
};
