/*
 * Makes a parentless dialog a transient of the active window, or else of the first visible main
 * window.
 */
#include "dialogs/DialogOwner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

void DialogOwner::keepAbove(QWidget& dialog)
{
    if (dialog.parentWidget()) return;
    QWidget* owner = QApplication::activeWindow();
    // The dialog itself cannot be its own owner.
    if (owner == &dialog) owner = nullptr;
    if (!owner)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
                owner = w;
                break;
            }
    if (!owner) return;
    // Creates the native window, so windowHandle() is not null.
    dialog.winId();   // the native window the transient link is set on
    QWindow* window = dialog.windowHandle();
    QWindow* ownerWindow = owner->window()->windowHandle();
    if (window && ownerWindow && ownerWindow != window) window->setTransientParent(ownerWindow);
}
