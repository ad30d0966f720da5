/*
 * Shows the text as a modal OK box kept above its owner, or only records it while DialogScript is
 * active; either way DoModal returns 1.
 */
#include "dialogs/MsgBox.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MessageDialog.h"

MsgBox::MsgBox(const std::string& text, QWidget* parent) : text_(text), parent_(parent)
{
}

MsgBox::~MsgBox() = default;

int MsgBox::DoModal()
{
    if (DialogScript::active()) {
        DialogScript::recordMessage(text_);
        return 1;
    }
    MessageDialog dialog(text_, false, true, parent_);
    DialogOwner::keepAbove(dialog);
    dialog.exec();
    return 1;
}
