#pragma once
// The ground of every test of the sounding document: the application, a
// sandbox holding the default configuration files, and message boxes
// answered by script (their texts kept for the test to read).

#include <gtest/gtest.h>

#include "../support/ConfigSandbox.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"

class DocFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        sandbox.installConfig();
        DialogScript::enable();
    }
    void TearDown() override { DialogScript::disable(); }

    ConfigSandbox sandbox;
};
