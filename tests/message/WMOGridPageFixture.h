#pragma once
// The fixture of the WMO page tests: the page over the processed dropsonde
// example, on a copy of the configuration, with the message boxes
// scripted.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "doc/CLoftaEdDoc.h"
#include "message/TabWMOGrid.h"
#include "MessageTestSupport.h"
#include "wmo/WMOMessage.h"

class WMOGridPageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        DialogScript::enable();
        sandbox_ = std::make_unique<ConfigSandbox>();
        sandbox_->installConfig();
        doc_ = openDocument("dropsonde_lofta.txt");
        ASSERT_TRUE(doc_);
        ASSERT_TRUE(doc_->wmoMessage());
        page_.setDocument(doc_.get());
        ASSERT_TRUE(page_.create(&parent_));
    }
    void TearDown() override {
        doc_.reset();
        DialogScript::disable();
    }

    WithApp appFirst_;
    QWidget parent_;
    std::unique_ptr<ConfigSandbox> sandbox_;
    std::unique_ptr<CLoftaEdDoc> doc_;
    TabWMOGrid page_;
};
