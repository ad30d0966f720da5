#pragma once
// The About box: program picture, two lines of text, a "Tresk" group and
// the read-only version text with the build's revision lines.

#include <QDialog>
#include <string>

class QPlainTextEdit;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "Version: " + version, then "\r\n" + each build line present
    // (revision, last change date).
    static std::string versionBoxText(const std::string& version);

    // Modal; under a dialog script nothing is shown and 1 is returned.
    int DoModal();
    QPlainTextEdit* versionEdit() const { return edit_; }

private:
    QPlainTextEdit* edit_;
};
