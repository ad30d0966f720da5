#pragma once
// The look shared by the message boxes: caption "Dialog", the label
// "WARNING", the message text and the buttons the box needs.

#include <QDialog>

#include <string>

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // question: Yes and No buttons (accept, reject) instead of OK;
    // withButtons false gives a notice without buttons.
    MessageDialog(const std::string& text, bool question, bool withButtons, QWidget* parent);
    ~MessageDialog() override;
};
