/*
 * A Qt page that owns the plotter and the skew-T diagram and rebuilds the diagram from the run's
 * QC series. create must run before refresh, because refresh needs the plotter. setDocument must
 * also run first, because refresh needs the document. The document's runChanged signal only sets a
 * flag. refresh consumes that flag, reads the wind-barb option again, gathers the QC series into a
 * time-aligned table and builds a new SkewT from its columns. The buttons forward to the diagram
 * or plotter and do nothing while there is none.
 */
#include "skewt/TabSkewT.h"

#include "config/ConfigSet.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "dialogs/ReadingTabOrder.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "export/ImageExport.h"
#include "graphctl/GraphWidget.h"
#include "run/ProcessingRun.h"
#include "skewt/PesgoPlotter.h"
#include "skewt/SkewT.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TabSkewT::TabSkewT() : QWidget(nullptr) {}

TabSkewT::~TabSkewT()
{
    // The diagram, then its plotter; the graph control goes with the
    // page's children afterwards.
    delete skewT_;
    skewT_ = nullptr;
    delete plotter_;
    plotter_ = nullptr;
}

void TabSkewT::setDocument(CLoftaEdDoc* doc)
{
    // The old document's connections to this page are dropped only when a different document
    // arrives.
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    config_ = doc ? doc->configSet() : nullptr;
    readWindBarbCount();
    if (!doc_) return;
    connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
        // Only QC-series changes mark the diagram stale; the rebuild itself waits for the next
        // refresh.
        if (changes.has(RunChanges::QCSeries)) qcRenewed_ = true;
    });
}

void TabSkewT::readWindBarbCount()
{
    // Without options the count stays 20.
    double n = 20.0;
    if (config_)
        config_->getNumeric(OptionName::NumberSkewTWinds, n);
    // The option's range is 0..500; keep the count an int within it.
    if (!std::isfinite(n))
        n = 20.0;
    // Examples: 37.8 becomes 37, -3 becomes 0 and 900 becomes 500.
    windBarbs_ = static_cast<int>(std::trunc(std::clamp(n, 0.0, 500.0)));
}

bool TabSkewT::create(QWidget* parent)
{
    setParent(parent);

    graph_ = new GraphWidget(this);
    unzoomButton_ = new QPushButton("UnZm", this);
    maximizeButton_ = new QPushButton("Max", this);
    printButton_ = new QPushButton("Print", this);
    markPoints_ = new QCheckBox("MkPts", this);
    saveButton_ = new QPushButton("Save", this);
    // The box starts from markPointsValue_, which is 0 unless onMarkPoints ran earlier.
    markPoints_->setChecked(markPointsValue_ != 0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(unzoomButton_);
    buttons->addWidget(maximizeButton_);
    buttons->addWidget(printButton_);
    buttons->addWidget(markPoints_);
    buttons->addWidget(saveButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(graph_, 1);
    layout->addLayout(buttons);
    ReadingTabOrder::apply(this);

    connect(unzoomButton_, &QPushButton::clicked, this, [this] { onUnzoom(); });
    connect(maximizeButton_, &QPushButton::clicked, this, [this] { onMaximize(); });
    connect(printButton_, &QPushButton::clicked, this, [this] { onPrint(); });
    connect(markPoints_, &QCheckBox::clicked, this, [this] { onMarkPoints(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { onSave(); });
    // The graph control calls this after a zoom, so the diagram takes the visible part as its new
    // ranges.
    graph_->zoomed = [this] { onZoomed(); };

    // The plotter draws into the graph control; refresh and onSave return early until it exists.
    plotter_ = new PesgoPlotter(*graph_);
    return true;
}

void TabSkewT::refresh()
{
    if (!doc_ || !plotter_)
        return;
    ProcessingRun* run = doc_->processingRun();
    if (!run || !run->hasData())
        return;
    // Without new QC data since the last fill, the diagram shown stays as it is, even when the run
    // changed in other ways.
    if (!qcRenewed_)
        return;
    qcRenewed_ = false;
    qcGeneration_ = run->qcGeneration();
    // The option as Tools > Options left it: a Recompute applies it.
    readWindBarbCount();

    // Each column is fetched by name further down, so this list only decides which series enter
    // the table.
    static const char* const kNames[] = {SeriesName::QCPres, SeriesName::QCTdry, SeriesName::QCRH,
                                         SeriesName::QCWspd, SeriesName::QCWdir};
    TimeAlignedTable table;
    for (const char* name : kNames) {
        // A series the sounding lacks gives an empty column.
        if (DataSeries* s = run->series(name))
            table.addSeries(*s);
    }
    table.build();

    // The old diagram goes before the new one is built on the same plotter.
    delete skewT_;
    skewT_ = nullptr;
    // The arguments follow SkewT's order, with pressure last among the columns; the subtitle is
    // left empty.
    skewT_ = new SkewT(plotter_, table.rowCount(), table.columnByName(SeriesName::QCTdry),
                       table.columnByName(SeriesName::QCRH), table.columnByName(SeriesName::QCWspd),
                       table.columnByName(SeriesName::QCWdir),
                           table.columnByName(SeriesName::QCPres), windBarbs_,
                       run->title(), "", doc_->stampText());
}

void TabSkewT::onPrint()
{
    if (skewT_)
        skewT_->print();
}

void TabSkewT::onSave()
{
    if (!plotter_)
        return;
    // ImageExport picks the path, size and kind; the lambda captures the plotter pointer and
    // reports whether the file was written.
    PesgoPlotter* plotter = plotter_;
    ImageExport::run(config_, OptionName::SkewTPlotSaveDir, doc_ ? doc_->path() : std::string(),
                     [plotter](const std::string& path, int width, int height, ImageKind kind) {
                         return plotter->exportImage(path, width, height, kind);
                     });
}

void TabSkewT::onUnzoom()
{
    if (skewT_)
        skewT_->resetRange();
}

void TabSkewT::onMaximize()
{
    if (skewT_)
        skewT_->maximize();
}

void TabSkewT::onMarkPoints()
{
    if (!markPoints_ || !plotter_)
        return;
    // The int copy stays on the page and seeds the check box the next time create builds it.
    markPointsValue_ = markPoints_->isChecked() ? 1 : 0;
    plotter_->setMarkPoints(markPointsValue_ != 0);
}

void TabSkewT::onZoomed()
{
    if (skewT_)
        skewT_->redraw();
}
