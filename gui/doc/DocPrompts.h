#pragma once
// What a sounding document says to the operator and asks: the one way its
// messages, questions and notices leave it. The window's side provides it
// (BoxPrompts shows message boxes); a test gives its own and reads what
// the document decided without any widget.

#include <functional>
#include <string>

class DocPrompts {
public:
    // The answers of ask(), as the question boxes give them.
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    virtual ~DocPrompts() = default;

    // A message the operator acknowledges.
    virtual void tell(const std::string& text) = 0;
    // A question with Yes and No, and with Cancel when cancellable (then
    // Esc and the close box give Cancel too); the answer.
    virtual int ask(const std::string& question, bool cancellable) = 0;
    // The same with No as the default button (Return answers No): for a
    // question whose Yes throws the operator's work away, or does what
    // cannot be taken back.
    virtual int askNoByDefault(const std::string& question, bool cancellable)
    {
        return ask(question, cancellable);
    }
    // The notice shown while work runs (nothing to answer); it goes when
    // the work returns.
    virtual void whileShowing(const std::string& notice, const std::function<void()>& work) = 0;
};
