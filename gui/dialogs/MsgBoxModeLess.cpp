#include "dialogs/MsgBoxModeLess.h"

#include "dialogs/DialogScript.h"
#include "dialogs/MessageDialog.h"

#include <QCoreApplication>
#include <QDialog>

MsgBoxModeLess::MsgBoxModeLess(const std::string& text, QWidget* parent)
{
    if (DialogScript::active()) {
        DialogScript::recordMessage(text);
        return;
    }
    dialog_ = new MessageDialog(text, false, false, parent);
    dialog_->setModal(false);
    dialog_->show();
    dialog_->raise();
    // Let the notice paint before the caller starts its long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    dialog_->repaint();
}

MsgBoxModeLess::~MsgBoxModeLess()
{
    // The notice refuses Esc and the close box; deleting it takes it down.
    delete dialog_;
}

bool MsgBoxModeLess::isShown() const
{
    return dialog_ && dialog_->isVisible();
}
