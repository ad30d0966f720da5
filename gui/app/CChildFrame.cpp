#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QString>

#include "app/CLoftaEdView.h"
#include "dialogs/MsgBox.h"
#include "doc/CLoftaEdDoc.h"

CChildFrame::CChildFrame(std::unique_ptr<CLoftaEdDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), doc_(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    view_ = new CLoftaEdView(doc_.get());
    setWidget(view_);
    setWindowTitle(QString::fromStdString(titleFor(doc_ ? doc_->path() : std::string())));
    view_->OnInitialUpdate();
}

CChildFrame::~CChildFrame()
{
    // View and pages first: they refer to the document.
    delete view_;
    view_ = nullptr;
    doc_.reset();
}

std::string CChildFrame::titleFor(const std::string& path)
{
    const std::string::size_type cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (doc_ && doc_->isBusy()) {
        event->ignore();
        // Refused, and said why.
        MsgBox(doc_->busyText() + "\nThe window can be closed when it has ended.", nullptr).DoModal();
        return;
    }
    // The questions about hand edits of the message that were not saved
    // and about changed options come while the window is up; Cancel (or
    // Esc, or its close box) keeps the window open.
    if (doc_ && (!doc_->askToSaveHandEdits() || !doc_->askToSaveOptions(true))) {
        event->ignore();
        return;
    }
    closing_ = true;
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) closing_ = false;
}
