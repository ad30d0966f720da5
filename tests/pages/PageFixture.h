#pragma once
// The fixture of the page tests: one QApplication for the program, a
// scratch configuration (copies of the default files named by TRESKCONFIG,
// the current directory moved to an empty directory so that no tresk.xml
// is found there), scripted dialogs, and a document opened on an example
// sounding. Pages are created under a host widget that outlives them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CLoftaEdDoc.h"
#include "DialogScript.h"

inline QApplication& app()
{
    static int argc = 1;
    static char a0[] = "test";
    static char* argv[] = {a0, nullptr};
    static QApplication a(argc, argv);
    return a;
}

class PageFixture : public ::testing::Test {
protected:
    static std::string example(const char* name)
    {
        return std::string(TRESK_SOURCE_DIR) + "/examples/" + name;
    }
    static std::string dropsonde() { return example("dropsonde_lofta.txt"); }
    static std::string upsonde() { return example("upsonde_pirl.txt"); }

    void SetUp() override
    {
        app();
        DialogScript::enable();
        previousDir_ = std::filesystem::current_path().string();
        ASSERT_TRUE(workDir_.isValid());
        ASSERT_TRUE(configDir_.isValid());
        for (const char* name : {"tresk.xml", "tresk.dtd"}) {
            std::filesystem::copy_file(std::string(TRESK_SOURCE_DIR) + "/config/" + name,
                                       configDir() + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const char* old = std::getenv("TRESKCONFIG");
        hadConfigVar_ = old != nullptr;
        if (old) oldConfigVar_ = old;
        setenv("TRESKCONFIG", configDir().c_str(), 1);
        std::filesystem::current_path(workDir_.path().toStdString());
        host_ = std::make_unique<QWidget>();
        host_->resize(900, 700);
    }

    void TearDown() override
    {
        destroyPages();
        doc_.reset();
        host_.reset();
        DialogScript::disable();
        std::error_code ec;
        std::filesystem::current_path(previousDir_, ec);
        if (hadConfigVar_) {
            setenv("TRESKCONFIG", oldConfigVar_.c_str(), 1);
        } else {
            unsetenv("TRESKCONFIG");
        }
    }

    // The pages of a test are destroyed here, before the document.
    virtual void destroyPages() {}

    CLoftaEdDoc* open(const std::string& path)
    {
        doc_ = std::make_unique<CLoftaEdDoc>();
        EXPECT_TRUE(doc_->OnOpenDocument(path));
        return doc_.get();
    }

    std::string configDir() const { return configDir_.path().toStdString(); }
    std::string workDir() const { return workDir_.path().toStdString(); }
    QWidget* host() const { return host_.get(); }

    std::unique_ptr<CLoftaEdDoc> doc_;

private:
    QTemporaryDir workDir_;
    QTemporaryDir configDir_;
    std::string previousDir_;
    std::string oldConfigVar_;
    bool hadConfigVar_ = false;
    std::unique_ptr<QWidget> host_;
};
