/*
 * Asks a modal Yes/No question kept above its owner, or under DialogScript records it and takes
 * the queued answer. Yes maps to 1 and No to 2.
 */
#include "dialogs/MsgBoxQuery.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MessageDialog.h"

MsgBoxQuery::MsgBoxQuery(const std::string& text, QWidget* parent)
    : text_(text), parent_(parent)
{
}

MsgBoxQuery::~MsgBoxQuery() = default;

int MsgBoxQuery::DoModal()
{
    if (DialogScript::active()) {
        DialogScript::recordMessage(text_);
        return DialogScript::takeQueryAnswer() ? 1 : 2;
    }
    MessageDialog dialog(text_, true, true, parent_);
    DialogOwner::keepAbove(dialog);
    if (noByDefault_) dialog.makeNoDefault();
    // With Cancel, exec()'s own codes come back as they stand: 0, 1 or 2.
    if (cancel_) {
        dialog.addCancel();
        return dialog.exec();
    }
    // Accepted is Yes; No, Esc and the close box all give 2.
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}
