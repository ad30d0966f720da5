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

#include "../support/ConfigSandbox.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"
#include "doc/CLoftaEdDoc.h"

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
        sandbox_ = std::make_unique<ConfigSandbox>();
        ASSERT_TRUE(sandbox_->valid());
        sandbox_->installConfig();
        host_ = std::make_unique<QWidget>();
        host_->resize(900, 700);
    }

    void TearDown() override
    {
        destroyPages();
        doc_.reset();
        host_.reset();
        DialogScript::disable();
        sandbox_.reset();
    }

    // The pages of a test are destroyed here, before the document.
    virtual void destroyPages() {}

    CLoftaEdDoc* open(const std::string& path)
    {
        doc_ = std::make_unique<CLoftaEdDoc>();
        EXPECT_TRUE(doc_->OnOpenDocument(path));
        return doc_.get();
    }

    std::string configDir() const { return sandbox_->configDir(); }
    std::string workDir() const { return sandbox_->workDir(); }
    QWidget* host() const { return host_.get(); }

    std::unique_ptr<CLoftaEdDoc> doc_;

private:
    std::unique_ptr<ConfigSandbox> sandbox_;
    std::unique_ptr<QWidget> host_;
};
