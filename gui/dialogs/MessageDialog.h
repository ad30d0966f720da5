#pragma once
// The look shared by the message boxes: caption "Dialog", the label
// "WARNING", the message text and the buttons the box needs. The box fits
// the available screen: its text is broken into lines to fit (and scrolls
// when it is still too tall), so that every button can be reached.

#include <QDialog>

#include <string>

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // question: Yes and No buttons (accept, reject) instead of OK;
    // withButtons false gives a notice without buttons. A notice tells of
    // work that is running: Esc and the close box leave it up (its owner
    // removes it when the work has ended).
    MessageDialog(const std::string& text, bool question, bool withButtons, QWidget* parent);
    ~MessageDialog() override;

    // Result codes of exec() for a question with a Cancel button.
    enum { Cancelled = 0, AnsweredYes = 1, AnsweredNo = 2 };
    // Adds Cancel to a question's Yes and No: then No ends exec() with
    // AnsweredNo, Yes with AnsweredYes, and Cancel, Esc and the close box
    // with Cancelled.
    void addCancel();
    // No becomes the question's default button and takes the focus, so
    // that Return answers No.
    void makeNoDefault();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool notice_ = false;
};
