#pragma once
// The modal one-line editor of a WMO group: the label, the edit field and
// OK. While DialogScript is active DoModal shows nothing, takes the queued
// edit text and returns 1.

#include <QDialog>

#include <string>

class QLineEdit;

class EditTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditTextDialog(QWidget* parent = nullptr);
    ~EditTextDialog() override;

    void setText(const std::string& text);
    // 1 = OK, 2 = closed otherwise.
    int DoModal();
    std::string text() const;

private:
    QLineEdit* edit_;
    std::string text_;
};
