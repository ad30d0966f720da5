#pragma once
// The commands of a sounding's view that its pages and its document call:
// File Print and File Save of the current tab, the Recompute command and
// the reload of the Main page's check boxes after the Options sheet, and
// the news that the document became busy or idle.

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
};
