#pragma once
// Shows the progress of a document's processing in the message part of the
// main window's status bar and lets the windows repaint after each text.

#include <string>

#include "data/ProgressReporter.h"

class CLoftaEdDoc;
class QStatusBar;

class StatusBarReporter : public ProgressReporter {
public:
    // The object name of the status bar's message part (a QLabel child of
    // the status bar); a status bar without one shows the texts as its
    // plain message.
    static const char* const kMessagePartName;

    // statusBar and document: not owned; either may be none.
    StatusBarReporter(QStatusBar* statusBar, CLoftaEdDoc* document);
    ~StatusBarReporter() override;

    // statusText = text, stepText emptied; shown; waiting messages dispatched.
    void status(std::string text) override;
    // stepText = text; shown; waiting messages dispatched.
    void progress(std::string text) override;

    // The text the message part shows now (statusText + stepText).
    std::string shownText() const { return statusText + stepText; }

private:
    void show();

    QStatusBar* statusBar_;
    CLoftaEdDoc* document_;
};
