/*
 * Builds the About dialog: a "Tresk" group holding the standard computer icon, two fixed lines of
 * text and a read-only edit with the version text, set above a single OK button. versionBoxText
 * joins the program version with whichever build lines BuildInfo has. The constructor shows that
 * text with plain "\n" breaks. DoModal skips showing the dialog while a dialog script runs.
 */
#include "app/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/CLoftaEdApp.h"
#include "data/BuildInfo.h"
#include "dialogs/DialogScript.h"
#include "dialogs/ReadingTabOrder.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), edit_(new QPlainTextEdit(this))
{
    setWindowTitle("About Tresk");
    QGroupBox* group = new QGroupBox("Tresk", this);
    QLabel* picture = new QLabel(group);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    QLabel* line1 = new QLabel("Tresk sounding editor", group);
    QLabel* line2 = new QLabel("Quality control, levels and WMO message coding", group);
    edit_->setObjectName("versionEdit");
    edit_->setReadOnly(true);
    // The edit control shows "\r\n" line breaks as plain line breaks.
    QString text = QString::fromStdString(versionBoxText(CLoftaEdApp::versionText()));
    edit_->setPlainText(text.replace("\r\n", "\n"));
    // The height is fixed at four text lines plus 12 pixels, enough for the version line and both
    // build lines.
    edit_->setFixedHeight(edit_->fontMetrics().lineSpacing() * 4 + 12);

    QVBoxLayout* lines = new QVBoxLayout;
    lines->addWidget(line1);
    lines->addWidget(line2);
    lines->addWidget(edit_);
    QHBoxLayout* inside = new QHBoxLayout(group);
    inside->addWidget(picture, 0, Qt::AlignTop);
    // The text column takes stretch 1, so it widens while the picture keeps its size at the top.
    inside->addLayout(lines, 1);

    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // The tab order is applied last, once every widget and layout exists.
    ReadingTabOrder::apply(this);
}

std::string CAboutDlg::versionBoxText(const std::string& version)
{
    std::string text = "Version: " + version;
    const BuildInfo info;
    // Each build line is added only when BuildInfo has it; with only a revision the text is
    // "Version: " + version + "\r\n" + revision.
    if (info.has("SVNREVISION")) text += "\r\n" + info.value("SVNREVISION");
    if (info.has("SVNLASTCHANGEDDATE")) text += "\r\n" + info.value("SVNLASTCHANGEDDATE");
    return text;
}

int CAboutDlg::DoModal()
{
    // Under a dialog script nothing is shown and 1 is returned, as for OK; otherwise OK gives 1
    // and any other close gives 2.
    if (DialogScript::active()) return 1;
    return exec() == QDialog::Accepted ? 1 : 2;
}
