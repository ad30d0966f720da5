#pragma once
// The view of one sounding: the index-tab control with the nine pages,
// the tab switching with the availability of Print, Print Preview and
// Save per tab, and those commands routed to the current page.

#include <QWidget>
#include <string>

#include "doc/ViewCommands.h"
#include "message/TabComm.h"
#include "message/TabWMOGrid.h"
#include "pages/TabLevelGrid.h"
#include "pages/TabMain.h"
#include "pages/TabQCGrid.h"
#include "pages/TabRawGrid.h"
#include "pages/TabSummary.h"
#include "skewt/TabSkewT.h"
#include "xy/TabXYGraph.h"

class CLoftaEdDoc;
class IndexTabControl;
class PrintPageList;

class CLoftaEdView : public QWidget, public ViewCommands {
    Q_OBJECT
public:
    enum Tab { Main = 0, Raw, QC, XYGraph, SkewT, LevelsTab, WMO, Comm, Summary };
    static const char* const kTabCaptions;
    // The manual the Help command opens while a sounding is open.
    static const char* const kManualName;

    // doc: not owned; the view registers itself with it.
    explicit CLoftaEdView(CLoftaEdDoc* doc, QWidget* parent = nullptr);
    ~CLoftaEdView() override;

    // Creates the pages (Summary, Comm, WMO, Levels, Skew-T, XY Graph, QC,
    // Raw, Main), lays them onto the tab control and switches the Comm tab
    // off for soundings that are not from a Lofta or QUVAN file.
    void OnInitialUpdate();

    // Selection of tab index (the tab control's selection event).
    void onTabSelected(int index);

    // ViewCommands.
    void filePrint() override;
    void fileSave() override;
    void recomputeAll() override;
    void reloadCheckBoxes() override;
    // Recompute (the Main page's button and the Tools commands) and the
    // Comm page's Send are not available while the document is busy.
    void busyChanged() override;
    // The WMO page's hand edits, those not saved, and its Save.
    int handEdits() const override;
    int unsavedHandEdits() const override;
    bool saveMessage() override;

    void filePrintPreview();
    // The User Manual while a sounding is open.
    void onHelpManual();

    // The printable text report of the current tab (caller owns), or none.
    PrintPageList* currentTabPages();

    int currentTab() const { return currentTab_; }
    bool printEnabled() const { return print_; }
    bool previewEnabled() const { return preview_; }
    bool saveEnabled() const { return save_; }
    CLoftaEdDoc* document() const { return doc_; }
    IndexTabControl* tabControl() const { return tabs_; }

    TabMain& mainPage() { return main_; }
    TabRawGrid& rawPage() { return raw_; }
    TabQCGrid& qcPage() { return qc_; }
    TabXYGraph& xyPage() { return xy_; }
    TabSkewT& skewTPage() { return skewT_; }
    TabLevelGrid& levelsPage() { return levels_; }
    TabWMOGrid& wmoPage() { return wmo_; }
    TabComm& commPage() { return comm_; }
    TabSummary& summaryPage() { return summary_; }

signals:
    // Print, Print Preview or Save availability may have changed.
    void commandStateChanged();

private:
    void runPrinter(bool preview);

    CLoftaEdDoc* doc_;
    IndexTabControl* tabs_;   // child widget
    bool save_ = false;
    TabWMOGrid wmo_;
    TabLevelGrid levels_;
    int currentTab_ = 0;
    bool print_ = false;
    bool preview_ = false;
    TabMain main_;
    TabRawGrid raw_;
    TabQCGrid qc_;
    TabXYGraph xy_;
    TabSkewT skewT_;
    TabComm comm_;
    TabSummary summary_;
    bool initialised_ = false;
};
