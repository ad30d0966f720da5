#pragma once
// A started application over a scratch configuration, with every box and
// dialog scripted and the per-user settings kept in Qt's test location.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QString>

#include <memory>
#include <string>

#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"
#include "app/CLoftaEdApp.h"
#include "app/CMainFrame.h"

class AppFixture : public ::testing::Test {
protected:
    static const std::string& examples()
    {
        static const std::string dir = std::string(TRESK_SOURCE_DIR) + "/examples";
        return dir;
    }
    static std::string dropPath() { return examples() + "/dropsonde_lofta.txt"; }
    static std::string pirlPath() { return examples() + "/upsonde_pirl.txt"; }

    void SetUp() override
    {
        app();
        // Per-user settings (recent files) in this test's own directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(sandbox.workDir()));
        QCoreApplication::setOrganizationName("TOVR");
        QCoreApplication::setApplicationName("Tresk");
        QSettings().clear();
        sandbox.installConfig();
        sandbox.env.unset("TRESKPROG");
        DialogScript::enable();
    }
    void TearDown() override
    {
        application.reset();
        flushDeletes();
        DialogScript::disable();
    }

    // Sets "AutoFile" in the scratch file.
    void setAutoFile(bool on)
    {
        std::string text = readFile(sandbox.configFile());
        const std::string::size_type at = text.find("name=\"AutoFile\"");
        const std::string::size_type cur = text.find("<current>", at);
        const std::string::size_type end = text.find("</current>", cur);
        text.replace(cur + 9, end - cur - 9, on ? "1.000000" : "0.000000");
        writeFile(sandbox.configFile(), text);
    }

    // A started application without an automatic File Open.
    CLoftaEdApp& start()
    {
        setAutoFile(false);
        application = std::make_unique<CLoftaEdApp>();
        EXPECT_TRUE(application->InitInstance());
        return *application;
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const std::vector<std::string>& messages() { return DialogScript::messages(); }

    ConfigSandbox sandbox;
    std::unique_ptr<CLoftaEdApp> application;
};
