#pragma once
// A modal question with Yes and No. DoModal returns 1 for Yes, 2 for No
// (or the box closed). While DialogScript is active the text is recorded and
// the answer is the next queued one (none queued = Cancel).

#include <string>

class QWidget;

class MsgBoxQuery {
public:
    MsgBoxQuery(const std::string& text, QWidget* parent = nullptr);
    ~MsgBoxQuery();
    MsgBoxQuery(const MsgBoxQuery&) = delete;
    MsgBoxQuery& operator=(const MsgBoxQuery&) = delete;

    int DoModal();
    // The question also offers Cancel: DoModal then returns 0 for Cancel,
    // Esc or the close box (not taken for No). Scripted: as before.
    void allowCancel() { cancel_ = true; }
    // No is the default button and has the focus (Return answers No): for
    // a question whose Yes throws work away.
    void defaultToNo() { noByDefault_ = true; }

    const std::string& text() const { return text_; }

private:
    std::string text_;
    QWidget* parent_;
    bool cancel_ = false;
    bool noByDefault_ = false;
};
