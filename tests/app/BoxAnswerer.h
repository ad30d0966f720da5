#pragma once
// Answers every message box that comes while it lives, as a person does
// with the mouse or the keyboard, for the shown-window tests that run the
// real boxes (DialogScript off): a question as given (Return: the key on
// the button that has the focus, which the box's default takes), any other
// box with OK. Counts the boxes and keeps their texts. Unlike a driver for the next
// dialog, it stops with its scope, so a box that should not come is
// answered (and counted) instead of waiting for a person.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "dialogs/MessageDialog.h"

class BoxAnswerer {
public:
    // How a question is answered.
    enum class Answer { Yes, No, Escape, CloseBox, Return };
    static const char* name(Answer a)
    {
        switch (a) {
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
        case Answer::Escape: return "Esc";
        case Answer::CloseBox: return "close box";
        case Answer::Return: return "Return";
        }
        return "";
    }

    explicit BoxAnswerer(Answer how) : answer_(how)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && box != last_) answerBox(box);
        });
        timer_.start();
    }

    int count = 0;
    std::vector<std::string> texts;

private:
    static void clickOn(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    void answerBox(MessageDialog* box)
    {
        last_ = box;
        ++count;
        texts.push_back(box->findChild<QLabel*>("message")->text().toStdString());
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QPushButton* yes = buttons->button(QDialogButtonBox::Yes);
        if (!yes) {
            clickOn(buttons->button(QDialogButtonBox::Ok));
            return;
        }
        switch (answer_) {
        case Answer::Yes: clickOn(yes); break;
        case Answer::No: clickOn(buttons->button(QDialogButtonBox::No)); break;
        case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Answer::CloseBox: box->close(); break;   // what the close box asks
        case Answer::Return:
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            break;
        }
    }

    Answer answer_;
    QTimer timer_;
    QPointer<MessageDialog> last_;
};

