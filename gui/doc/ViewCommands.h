#pragma once
// The commands of a sounding's view that its pages and its document call:
// File Print and File Save of the current tab, the Recompute command and
// the reload of the Main page's check boxes after the Options sheet, the
// news that the document became busy or idle, and the operator's hand
// edits of the WMO message (which coding it again would drop).

class ViewCommands {
public:
    virtual ~ViewCommands() = default;
    virtual void filePrint() = 0;
    virtual void fileSave() = 0;
    virtual void recomputeAll() = 0;
    virtual void reloadCheckBoxes() = 0;
    // The document went from idle to busy or back (CLoftaEdDoc::isBusy):
    // the commands that are refused while it is busy follow.
    virtual void busyChanged() {}
    // The hand edits of the message as it is coded now: the groups deleted,
    // inserted or modified on the WMO page ("modified groups:N").
    virtual int handEdits() const { return 0; }
    // The same count while some of these edits are in no saved file of the
    // message (the WMO page's Save), else 0.
    virtual int unsavedHandEdits() const { return 0; }
    // The WMO page's Save of the message; true when the file was written.
    virtual bool saveMessage() { return false; }
};
