#pragma once
// A notice shown at once without waiting (it paints before the
// constructor returns) and closed when the object is destroyed. Used while
// the program saves or transmits. Given a parent window, the notice is its
// dialog and stays above it (a click on the window does not bury it);
// without one it is a window of its own. While DialogScript is active the
// text is recorded and nothing is shown.

#include <QPointer>

#include <string>

class QDialog;
class QWidget;

class MsgBoxModeLess {
public:
    MsgBoxModeLess(const std::string& text, QWidget* parent = nullptr);
    ~MsgBoxModeLess();
    MsgBoxModeLess(const MsgBoxModeLess&) = delete;
    MsgBoxModeLess& operator=(const MsgBoxModeLess&) = delete;

    // True while the notice window is on the screen.
    bool isShown() const;

private:
    // Guarded: the parent window may delete the notice before we do.
    QPointer<QDialog> dialog_;
};
