/*
 * A modal one-line editor whose OK runs an optional check; a refusal shows the reason and keeps
 * the editor open. DoModal either takes a scripted text and applies the same check, or runs the
 * dialog and stores the final text in text_.
 */
#include "dialogs/EditTextDialog.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MsgBox.h"
#include "dialogs/ReadingTabOrder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

EditTextDialog::EditTextDialog(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Edit the WMO  group"), this));
    layout->addWidget(edit_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(box, &QDialogButtonBox::accepted, this, &EditTextDialog::onOk);
    layout->addWidget(box);
    ReadingTabOrder::apply(this);
}

EditTextDialog::~EditTextDialog() = default;

void EditTextDialog::setText(const std::string& text)
{
    text_ = text;
    edit_->setText(QString::fromStdString(text));
}

void EditTextDialog::setCheck(std::function<std::string(const std::string&)> check)
{
    check_ = std::move(check);
}

void EditTextDialog::onOk()
{
    // An empty reason from the check, or no check at all, accepts the text.
    const std::string why = check_ ? check_(text()) : std::string();
    if (why.empty()) {
        accept();
        return;
    }
    // No accept here, so exec keeps running with the typed text unchanged.
    MsgBox(why, nullptr).DoModal();
    // Back in the editor, the text as it was typed.
    edit_->setFocus();
}

int EditTextDialog::DoModal()
{
    if (DialogScript::active()) {
        // The queued text, or empty when none is queued, goes through the same check as OK.
        setText(DialogScript::takeEditText());
        const std::string why = check_ ? check_(text()) : std::string();
        if (why.empty()) return 1;
        MsgBox(why, nullptr).DoModal();
        return 2;
    }
    edit_->selectAll();
    edit_->setFocus();
    DialogOwner::keepAbove(*this);
    const int result = exec() == QDialog::Accepted ? 1 : 2;
    // text_ is set whether or not OK was pressed.
    text_ = edit_->text().toStdString();
    return result;
}

std::string EditTextDialog::text() const
{
    return edit_->text().toStdString();
}
