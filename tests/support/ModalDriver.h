#pragma once
// Drives the next modal dialog of a type as a person would, for tests that
// run a real dialog (DialogScript off): once the dialog is up, the action
// gets it and must close it. A dialog that never comes leaves the action
// unrun (the driver gives up after a bounded number of event-loop turns).
//
// Keyboard helpers send the key events a person's typing gives.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class Dialog>
void onNextModal(std::function<void(Dialog*)> act)
{
    // Owned by the application, so a driver whose dialog never came and
    // that has not given up yet goes with it at the end of the program.
    auto* timer = new QTimer(QCoreApplication::instance());
    auto turns = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, turns, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && ++*turns < 2000) return;
        timer->stop();
        timer->deleteLater();
        if (dialog) act(dialog);
    });
    timer->start();
}

inline void pressKey(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

inline void typeText(QWidget* w, const std::string& text)
{
    for (char c : text) {
        const QString s(QChar::fromLatin1(c));
        pressKey(w, QKeySequence(s)[0].key(), s);
    }
}

// Moves a combo box's choice down by steps with the arrow key, as a
// person's choice of an entry does (the box reports each as activated).
inline void chooseDown(QComboBox* box, int steps)
{
    for (int i = 0; i < steps; ++i) pressKey(box, Qt::Key_Down);
}

// What a file dialog showed as it came up.
struct FileDialogSeen {
    std::string title;
    std::string directory;             // the directory it opened at
    std::vector<std::string> filters;
    std::vector<std::string> types;    // the entries of its type box
    std::string suffix;                // its default suffix
    std::string proposed;              // the name in its name box
};

// Answers the next file dialog as a person saving a file does: picks the
// type steps entries down from the first in the type box, types name and
// presses Save. *openedAt gets the directory the dialog opened at and *seen
// (when given) what it showed. A dialog without those controls is
// cancelled.
inline void saveThroughNextFileDialog(int steps, const std::string& name, std::string* openedAt,
                                      std::shared_ptr<FileDialogSeen> seen = nullptr)
{
    onNextModal<QFileDialog>([=](QFileDialog* dialog) {
        if (openedAt) *openedAt = dialog->directory().absolutePath().toStdString();
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (!types || !edit || !buttons) {
            dialog->reject();
            return;
        }
        if (seen) {
            seen->title = dialog->windowTitle().toStdString();
            seen->directory = dialog->directory().absolutePath().toStdString();
            for (const QString& f : dialog->nameFilters()) seen->filters.push_back(f.toStdString());
            for (int i = 0; i < types->count(); ++i)
                seen->types.push_back(types->itemText(i).toStdString());
            seen->suffix = dialog->defaultSuffix().toStdString();
            seen->proposed = edit->text().toStdString();
        }
        chooseDown(types, steps);
        edit->clear();
        typeText(edit, name);
        buttons->button(QDialogButtonBox::Save)->click();
    });
}
