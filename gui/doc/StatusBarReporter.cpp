/*
 * Keeps a status text and a step text, and shows them joined in the status bar's named label, or
 * as its plain message when there is no such label. Step updates are throttled by a timer that
 * restarts at each showing.
 */
#include "doc/StatusBarReporter.h"

#include <QLabel>
#include <QStatusBar>
#include <QString>

#include "doc/CLoftaEdDoc.h"

const char* const StatusBarReporter::kMessagePartName = "messagePart";

StatusBarReporter::StatusBarReporter(QStatusBar* statusBar, CLoftaEdDoc* document)
    : statusBar_(statusBar), document_(document)
{
}

StatusBarReporter::~StatusBarReporter() = default;

void StatusBarReporter::status(std::string text)
{
    statusText = std::move(text);
    stepText.clear();
    show();
}

void StatusBarReporter::statusOnly(std::string text)
{
    statusText = std::move(text);
    stepText.clear();
    show(false);
}

void StatusBarReporter::progress(std::string text)
{
    stepText = std::move(text);
    // A step within the interval only stores its text and dispatches messages; it appears only if
    // still current at a later showing. With 40 ms, a step at 25 ms is held and one at 45 ms is
    // shown.
    if (sinceShown_.isValid() && sinceShown_.elapsed() < stepIntervalMs_) {
        if (document_) document_->pumpMessages();
        return;
    }
    show();
}

void StatusBarReporter::show(bool dispatch)
{
    shown_ = statusText + stepText;
    sinceShown_.start();
    if (statusBar_) {
        const QString text = QString::fromStdString(shown_);
        // The label is looked up by object name at each showing.
        if (QLabel* part = statusBar_->findChild<QLabel*>(kMessagePartName))
            part->setText(text);
        else
            statusBar_->showMessage(text);
    }
    if (dispatch && document_) document_->pumpMessages();
}
