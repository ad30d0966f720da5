// The message box on the screen it is shown on: a text of one long line,
// of one long word and of more lines than the screen holds each gives a
// box inside the screen with its buttons there, and the label keeps the
// text exactly as given.

#include "../support/TestApp.h"
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <string>

namespace {

class MessageDialogTest : public ::testing::Test, private WithApp {};

TEST_F(MessageDialogTest, EveryTextGivesABoxInsideTheScreen)
{
    std::string many;
    for (int i = 0; i < 200; ++i) many += "QC failure line " + std::to_string(i) + "\n";
    struct Case {
        const char* name;
        std::string text;
        bool scrolls;
    };
    const Case cases[] = {
        {"short", "The file is empty.", false},
        {"long line", std::string(60, ' ') + [] {
             std::string s;
             for (int i = 0; i < 120; ++i) s += "word ";
             return s;
         }(), false},
        {"long word", "/tmp/" + std::string(600, 'x') + "\nThe file cannot be opened.", false},
        {"many lines", many, true},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageDialog box(c.text, true, true, nullptr);
        box.addCancel();
        box.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(box.frameGeometry()))
            << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        auto* label = box.findChild<QLabel*>("message");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), c.text);
        EXPECT_EQ(box.findChild<QScrollArea*>() != nullptr, c.scrolls);
        const auto buttons = box.findChild<QDialogButtonBox*>()->buttons();
        EXPECT_EQ(buttons.size(), 3);
        for (QAbstractButton* b : buttons)
            EXPECT_TRUE(box.geometry().contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        box.hide();
    }
}

}  // namespace
