#pragma once
// The modal one-line editor of a WMO group: the label, the edit field and
// OK. While DialogScript is active DoModal shows nothing, takes the queued
// edit text and returns 1.
//
// A check given with setCheck judges the text at OK: a text it refuses is
// said in a message box and the editor stays open with it, so that the
// operator can correct it (or close the editor). Scripted, a refused text
// is said the same way and DoModal returns 2.

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

class EditTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditTextDialog(QWidget* parent = nullptr);
    ~EditTextDialog() override;

    void setText(const std::string& text);
    // Why a text cannot be taken; empty when it can.
    void setCheck(std::function<std::string(const std::string&)> check);
    // 1 = OK, 2 = closed otherwise.
    int DoModal();
    std::string text() const;

private:
    // OK: closes the editor unless the check refuses the text.
    void onOk();

    QLineEdit* edit_;
    std::function<std::string(const std::string&)> check_;
    std::string text_;
};
