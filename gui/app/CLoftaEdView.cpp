#include "app/CLoftaEdView.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CLoftaEdApp.h"
#include "app/IndexTabControl.h"
#include "doc/CLoftaEdDoc.h"
#include "export/PagePrinter.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"

const char* const CLoftaEdView::kTabCaptions =
    "&Main|&Raw|&QC|XY &Graph|&Skew-T|&Levels|WM&O|&Comm|S&ummary";
const char* const CLoftaEdView::kManualName = "Docs/Tresk Manual.pdf";

CLoftaEdView::CLoftaEdView(CLoftaEdDoc* doc, QWidget* parent)
    : QWidget(parent), doc_(doc), tabs_(new IndexTabControl(this))
{
    tabs_->setCaptions(kTabCaptions);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    if (doc_) doc_->setView(this);
}

CLoftaEdView::~CLoftaEdView()
{
    // The pages go before the tab control: no selection events meanwhile.
    disconnect(tabs_, nullptr, this, nullptr);
    tabs_->blockSignals(true);
    if (doc_ && doc_->view() == this) doc_->setView(nullptr);
}

void CLoftaEdView::OnInitialUpdate()
{
    if (initialised_) return;
    initialised_ = true;

    // Creation order: Summary, Comm, WMO, Levels, Skew-T, XY Graph, QC, Raw,
    // Main; each is parented to the tab control.
    summary_.setDocument(doc_);
    summary_.create(tabs_);
    comm_.setDocument(doc_);
    comm_.create(tabs_);
    wmo_.setDocument(doc_);
    wmo_.create(tabs_);
    levels_.setDocument(doc_);
    levels_.create(tabs_);
    skewT_.setDocument(doc_);
    skewT_.create(tabs_);
    xy_.setDocument(doc_);
    xy_.create(tabs_);
    qc_.setDocument(doc_);
    qc_.create(tabs_);
    raw_.setDocument(doc_);
    raw_.create(tabs_);
    main_.setDocument(doc_);
    main_.create(tabs_);

    // The tabs in index order.
    QWidget* const pages[] = {&main_, &raw_,  &qc_,   &xy_,     &skewT_,
                              &levels_, &wmo_, &comm_, &summary_};
    tabs_->blockSignals(true);
    // The two form pages scroll when the window is smaller than they are.
    for (QWidget* page : pages) tabs_->addPage(page, page == &main_ || page == &comm_);
    tabs_->setCurrentIndex(Main);
    tabs_->blockSignals(false);
    connect(tabs_, &IndexTabControl::tabSelected, this, &CLoftaEdView::onTabSelected);

    // Transmission is only for soundings from a Lofta or QUVAN file.
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!run || !run->capabilities().transmission)
        tabs_->setIndexedBool(IndexTabControl::kTabEnabledProperty, Comm, false);
}

void CLoftaEdView::onTabSelected(int index)
{
    // Leaving the Levels tab codes the message again when levels were
    // switched off or on. Not while this sounding's own processing runs
    // (it dispatches messages): that processing renews the levels anyway.
    if (currentTab_ == LevelsTab && !(doc_ && doc_->isBusy())) levels_.applyChanges();
    currentTab_ = index;
    switch (index) {
    case Main:
        print_ = preview_ = save_ = false;
        break;
    case Raw:
        raw_.refresh();
        print_ = preview_ = save_ = true;
        break;
    case QC:
        qc_.refresh();
        print_ = preview_ = save_ = true;
        break;
    case XYGraph:
        xy_.refresh();
        print_ = true;
        preview_ = false;
        save_ = true;
        break;
    case SkewT:
        skewT_.refresh();
        print_ = true;
        preview_ = false;
        save_ = true;
        break;
    case LevelsTab:
        levels_.refresh();
        print_ = preview_ = true;
        save_ = false;
        break;
    case WMO:
        comm_.refresh();
        wmo_.refresh();
        print_ = preview_ = save_ = true;
        break;
    case Comm:
        comm_.refresh();
        print_ = preview_ = save_ = false;
        break;
    case Summary:
        summary_.refresh();
        print_ = preview_ = save_ = false;
        break;
    default:
        break;
    }
    emit commandStateChanged();
}

PrintPageList* CLoftaEdView::currentTabPages()
{
    switch (currentTab_) {
    case Raw: return raw_.printPages();
    case QC: return qc_.printPages();
    case LevelsTab: return levels_.printPages();
    case WMO: return wmo_.printPages();
    default: return nullptr;
    }
}

void CLoftaEdView::runPrinter(bool preview)
{
    // The print driver owns the report and lives for the one job.
    PrintPageList* report = currentTabPages();
    if (report) PagePrinter::run(this, report, preview);
}

void CLoftaEdView::filePrint()
{
    if (!print_) return;
    if (currentTab_ == XYGraph) xy_.onPrint();
    else if (currentTab_ == SkewT) skewT_.onPrint();
    else runPrinter(false);
}

void CLoftaEdView::filePrintPreview()
{
    if (!preview_) return;
    if (currentTab_ == XYGraph || currentTab_ == SkewT) return;
    runPrinter(true);
}

void CLoftaEdView::fileSave()
{
    if (!save_) return;
    switch (currentTab_) {
    case Raw: raw_.save(); break;
    case QC: qc_.save(); break;
    case XYGraph: xy_.onSave(); break;
    case SkewT: skewT_.onSave(); break;
    case WMO:
        saveMessage();
        break;
    default: break;
    }
}

void CLoftaEdView::recomputeAll()
{
    // Not from inside this sounding's own processing; nothing to show when
    // the recompute was refused.
    if (doc_ && doc_->isBusy()) return;
    if (!main_.onRecompute()) return;
    raw_.refresh();
    qc_.refresh();
    xy_.refresh();
    skewT_.refresh();
    levels_.refresh();
    comm_.refresh();
    wmo_.refresh();
    summary_.refresh();
}

void CLoftaEdView::busyChanged()
{
    const bool busy = doc_ && doc_->isBusy();
    if (QPushButton* recompute = main_.recomputeButton()) recompute->setEnabled(!busy);
    if (QAbstractButton* send = comm_.button(TabComm::IdSend)) send->setEnabled(!busy);
    emit commandStateChanged();
}

int CLoftaEdView::handEdits() const
{
    return wmo_.countEditedGroups();
}

int CLoftaEdView::unsavedHandEdits() const
{
    return wmo_.unsavedEditedGroups();
}

bool CLoftaEdView::saveMessage()
{
    if (!doc_ || !wmo_.save(doc_->configSet())) return false;
    wmo_.markSaved();
    return true;
}

void CLoftaEdView::reloadCheckBoxes()
{
    main_.loadCheckBoxes();
}

void CLoftaEdView::onHelpManual()
{
    // The manual is searched where the installation keeps it, as without a
    // sounding open.
    if (CLoftaEdApp* app = CLoftaEdApp::instance()) app->viewDocFile(kManualName);
}
