#pragma once
// The window of one open sounding inside the main window: it owns the
// sounding's document and its view, shows maximized and carries the
// document's title.

#include <QMdiSubWindow>
#include <memory>
#include <string>

class CLoftaEdDoc;
class CLoftaEdView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Takes the (opened) document; creates the view and its pages.
    explicit CChildFrame(std::unique_ptr<CLoftaEdDoc> doc, QWidget* parent = nullptr);
    // The view goes first, then the document (which may ask whether to
    // save changed options).
    ~CChildFrame() override;

    CLoftaEdDoc* document() const { return doc_.get(); }
    CLoftaEdView* view() const { return view_; }

    // True once the window accepted to close (it is deleted shortly).
    bool isClosing() const { return closing_; }

    // The frame title: the file name of the document's path.
    static std::string titleFor(const std::string& path);

protected:
    // Refused, with a message saying why, while the document is busy: a
    // processing step or a transmission of its message runs (both dispatch
    // window messages and use the window's pages).
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CLoftaEdDoc> doc_;
    CLoftaEdView* view_ = nullptr;   // owned through the widget tree
    bool closing_ = false;
};
