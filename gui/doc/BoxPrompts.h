#pragma once
// The document's messages, questions and notices as message boxes without
// a parent window: MsgBox, MsgBoxQuery and MsgBoxModeLess (scripted while
// DialogScript is active).

#include "doc/DocPrompts.h"

class BoxPrompts : public DocPrompts {
public:
    void tell(const std::string& text) override;
    int ask(const std::string& question, bool cancellable) override;
    int askNoByDefault(const std::string& question, bool cancellable) override;
    void whileShowing(const std::string& notice, const std::function<void()>& work) override;
};
