#pragma once
// Keeps a modal box or dialog made without a parent window above the
// window the operator was using: the dialog becomes a transient of the
// active window (else of the first shown main window), so the window
// manager does not let a click on that window put the dialog behind it
// (where the program would seem stuck). The dialog is not owned by that
// window; a dialog with a parent is left as it is.

class QWidget;

class DialogOwner {
public:
    // Before the dialog is shown (it creates the dialog's native window).
    static void keepAbove(QWidget& dialog);
};
