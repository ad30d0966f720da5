#include "dialogs/EditTextDialog.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

EditTextDialog::EditTextDialog(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Edit the WMO  group"), this));
    layout->addWidget(edit_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
}

EditTextDialog::~EditTextDialog() = default;

void EditTextDialog::setText(const std::string& text)
{
    text_ = text;
    edit_->setText(QString::fromStdString(text));
}

int EditTextDialog::DoModal()
{
    if (DialogScript::active()) {
        setText(DialogScript::takeEditText());
        return 1;
    }
    edit_->selectAll();
    edit_->setFocus();
    DialogOwner::keepAbove(*this);
    const int result = exec() == QDialog::Accepted ? 1 : 2;
    text_ = edit_->text().toStdString();
    return result;
}

std::string EditTextDialog::text() const
{
    return edit_->text().toStdString();
}
