#pragma once
// A modal message box: the text (line breaks as "\n") and an OK button.
// While DialogScript is active the text is recorded and nothing is shown.

#include <string>

class QWidget;

class MsgBox {
public:
    MsgBox(const std::string& text, QWidget* parent = nullptr);
    ~MsgBox();
    MsgBox(const MsgBox&) = delete;
    MsgBox& operator=(const MsgBox&) = delete;

    // Shows the box until it is closed; returns 1.
    int DoModal();

    const std::string& text() const { return text_; }

private:
    std::string text_;
    QWidget* parent_;
};
