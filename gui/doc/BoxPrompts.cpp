/*
 * The document's prompts as message boxes with no parent window: each box is built per call, and
 * the questions return the answer from DoModal, after Cancel or a No default is set when asked
 * for.
 */
#include "doc/BoxPrompts.h"

#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxModeLess.h"
#include "dialogs/MsgBoxQuery.h"

void BoxPrompts::tell(const std::string& text)
{
    MsgBox(text, nullptr).DoModal();
}

int BoxPrompts::ask(const std::string& question, bool cancellable)
{
    MsgBoxQuery query(question, nullptr);
    if (cancellable) query.allowCancel();
    return query.DoModal();
}

int BoxPrompts::askNoByDefault(const std::string& question, bool cancellable)
{
    MsgBoxQuery query(question, nullptr);
    if (cancellable) query.allowCancel();
    query.defaultToNo();
    return query.DoModal();
}

void BoxPrompts::whileShowing(const std::string& notice, const std::function<void()>& work)
{
    // The box is a local, so it exists only for the duration of work().
    MsgBoxModeLess shown(notice, nullptr);
    work();
}
