#pragma once
// Shows the progress of a document's processing in the message part of the
// main window's status bar and dispatches the waiting window messages after
// each text.
//
// A status text is shown at once. A step's text is shown only when the
// message part has kept its text for the step interval (40 ms by default):
// the steps of a run come faster than anybody reads them, and repainting
// the part for each one took as long as the processing itself. The waiting
// messages are dispatched after every step all the same.

#include <string>

#include <QElapsedTimer>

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
    // stepText = text; shown unless the shown text is younger than the step
    // interval; waiting messages dispatched.
    void progress(std::string text) override;
    // As status, but the waiting messages are left waiting: for work that
    // dispatches them itself once it has set up (a transmission).
    void statusOnly(std::string text);

    // The text the message part shows now (statusText + stepText as they
    // were when it was last shown).
    const std::string& shownText() const { return shown_; }

    // Milliseconds a shown text stays before a step's text replaces it.
    void setStepInterval(int ms) { stepIntervalMs_ = ms; }

private:
    void show(bool dispatch = true);

    QStatusBar* statusBar_;
    CLoftaEdDoc* document_;
    std::string shown_;
    QElapsedTimer sinceShown_;
    int stepIntervalMs_ = 40;
};
