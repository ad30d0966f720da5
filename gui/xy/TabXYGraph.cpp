/*
 * Builds the XY Graph page and wires its controls to a plot: create makes the graph widget, an
 * XYGraph drawing on it and an XYPlot over that graph, then connects each radio group, check box,
 * the grid combo and the buttons to a handler that re-reads the control and forwards its value to
 * the plot or the graph. Before create, plot_ and graph_ are null and every handler does nothing.
 * refresh pushes the current settings and loads the document's run, while setDocument subscribes
 * to the document's run news so each change reaches the plot's renew.
 */
#include "xy/TabXYGraph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "dialogs/ReadingTabOrder.h"
#include "export/ImageExport.h"
#include "graphctl/GraphWidget.h"
#include "run/ProcessingRun.h"
#include "xy/XYGraph.h"
#include "xy/XYPlot.h"
#include "config/OptionName.h"

namespace {

// Radio index of the variable pair (T-RH, Spd-Dir, Sats-Dz, Pres-Alt) ->
// plot kind.
int plotKindFor(int pairIndex)
{
    // Any other index, such as -1 from checkedId when no button is checked, falls back to
    // TemperatureRH.
    switch (pairIndex) {
    case 0: return XYPlot::TemperatureRH;
    case 1: return XYPlot::Winds;
    case 2: return XYPlot::SatellitesDz;
    case 3: return XYPlot::PressureAltitude;
    default: return XYPlot::TemperatureRH;
    }
}

// Radio index of the vertical variable (Time, Pres, Alt) -> axis.
int axisFor(int verticalIndex)
{
    // Index 0 and any unknown index, such as -1, give the time axis.
    switch (verticalIndex) {
    case 1: return XYPlot::PressureAxis;
    case 2: return XYPlot::AltitudeAxis;
    default: return XYPlot::TimeAxis;
    }
}

} // namespace

TabXYGraph::TabXYGraph() = default;

TabXYGraph::~TabXYGraph()
{
    // The plot and the graph go before the child controls they draw on.
    plot_.reset();
    // The plot goes first because it was constructed over *graph_.
    graph_.reset();
}

void TabXYGraph::setDocument(CLoftaEdDoc* doc)
{
    // Drops every connection from the previous document's change notifier to this page, so its
    // news stops reaching the plot.
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    // A null document leaves the page unsubscribed.
    if (!doc_) return;
    connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
        // News arriving before create is dropped, since plot_ is still null.
        if (plot_) plot_->renew(changes);
    });
}

GraphControl* TabXYGraph::graphControl() const
{
    return control_;
}

bool TabXYGraph::create(QWidget* parent)
{
    // A second call only reparents; the controls are not built again.
    if (control_) {
        setParent(parent);
        return true;
    }
    // Order matters: the graph needs the widget and the plot needs the graph.
    control_ = new GraphWidget(this);
    control_->setMinimumSize(400, 250);
    graph_ = std::make_unique<XYGraph>(*control_, this);
    plot_ = std::make_unique<XYPlot>(*graph_);

    auto* pairs = new QHBoxLayout;
    pairGroup_ = new QButtonGroup(this);
    const char* pairCaptions[] = {"T-RH", "Spd-Dir", "Sats-Dz", "Pres-Alt"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(pairCaptions[i]), this);
        pairGroup_->addButton(b, i);
        pairs->addWidget(b);
    }
    // T-RH starts checked, matching the index 0 that variablePairIndex returns before create.
    pairGroup_->button(0)->setChecked(true);

    auto* axes = new QHBoxLayout;
    axisGroup_ = new QButtonGroup(this);
    const char* axisCaptions[] = {"Time", "Pres", "Alt"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(axisCaptions[i]), this);
        axisGroup_->addButton(b, i);
        axes->addWidget(b);
    }
    // Pres starts checked, the same as verticalIndex's fallback of 1.
    axisGroup_->button(1)->setChecked(true);

    raw_ = new QCheckBox("Raw", this);
    qc_ = new QCheckBox("QC", this);
    levels_ = new QCheckBox("Levels", this);
    markPoints_ = new QCheckBox("MarkPts", this);
    raw_->setChecked(false);
    qc_->setChecked(true);
    levels_->setChecked(true);
    markPoints_->setChecked(false);

    grid_ = new QComboBox(this);
    grid_->addItems({"No Grid", "X Grid", "Y Grid", "XY Grid"});
    // XY Grid, index 3, matches gridIndex's fallback.
    grid_->setCurrentIndex(3);

    auto* maxButton = new QPushButton("Max", this);
    auto* printButton = new QPushButton("Print", this);
    auto* unzoomButton = new QPushButton("UnZm", this);
    auto* saveButton = new QPushButton("Save", this);
    for (QPushButton* b : {maxButton, printButton, unzoomButton, saveButton}) {
        // Keeps these buttons from acting as a default button that Enter would click.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Two rows under the graph: what is plotted, then how it is shown.
    auto* choices = new QHBoxLayout;
    choices->addLayout(pairs);
    choices->addSpacing(12);
    choices->addLayout(axes);
    choices->addStretch(1);
    auto* controls = new QHBoxLayout;
    for (QCheckBox* c : {raw_, qc_, levels_, markPoints_}) {
        controls->addWidget(c);
    }
    controls->addWidget(grid_);
    controls->addStretch(1);
    for (QPushButton* b : {maxButton, printButton, unzoomButton, saveButton}) {
        controls->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the graph all spare height; the two control rows keep their natural size.
    layout->addWidget(control_, 1);
    layout->addLayout(choices);
    layout->addLayout(controls);
    // Runs only once every control exists and is in the layout.
    ReadingTabOrder::apply(this);

    // The handlers ignore the clicked id and re-read the checked button instead.
    connect(pairGroup_, &QButtonGroup::idClicked, this, [this](int) { onVariablePair(); });
    connect(axisGroup_, &QButtonGroup::idClicked, this, [this](int) { onXAxis(); });
    for (QCheckBox* c : {raw_, qc_, levels_}) {
        // clicked fires only on user action, not on the setChecked calls above.
        connect(c, &QCheckBox::clicked, this, [this](bool) { onShowFlags(); });
    }
    connect(markPoints_, &QCheckBox::clicked, this, [this](bool) { onMarkPoints(); });
    // Connected after setCurrentIndex(3), so that initial choice triggers no handler.
    connect(grid_, &QComboBox::currentIndexChanged, this, [this](int) { onGridLines(); });
    connect(maxButton, &QPushButton::clicked, this, [this] { onMaximize(); });
    connect(printButton, &QPushButton::clicked, this, [this] { onPrint(); });
    connect(unzoomButton, &QPushButton::clicked, this, [this] { onUnzoom(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { onSave(); });
    // The widget's callback member receives the control's mouse moves.
    control_->mouseMoved = [this](short button, short shift, int x, int y) {
        onGraphMouseMove(button, shift, x, y);
    };

    // Parenting comes last, once the page is fully built.
    setParent(parent);
    return true;
}

int TabXYGraph::variablePairIndex() const
{
    return pairGroup_ ? pairGroup_->checkedId() : 0;
}

int TabXYGraph::verticalIndex() const
{
    return axisGroup_ ? axisGroup_->checkedId() : 1;
}

int TabXYGraph::gridIndex() const
{
    return grid_ ? grid_->currentIndex() : 3;
}

void TabXYGraph::refresh()
{
    // Does nothing before create or without a document or run.
    if (!plot_ || !doc_) {
        return;
    }
    ProcessingRun* run = doc_->processingRun();
    if (!run) {
        return;
    }
    // Pushes grid, axis, shown data and title before load, which comes last; the variable pair is
    // not re-sent and stays as onVariablePair last set it.
    plot_->setAscending(run->launchHeader().ascending);
    graph_->setGridLines(gridIndex());
    plot_->setXAxis(axisFor(verticalIndex()));
    plot_->setShow(raw_->isChecked(), qc_->isChecked(), levels_->isChecked());
    plot_->setTitle(doc_->stampText());
    plot_->load(run);
}

void TabXYGraph::onVariablePair()
{
    if (plot_) {
        // Each handler dereferences its controls only when plot_ or graph_ exists, and create
        // makes those together with every control.
        plot_->setPlotKind(plotKindFor(variablePairIndex()));
    }
}

void TabXYGraph::onShowFlags()
{
    if (plot_) {
        plot_->setShow(raw_->isChecked(), qc_->isChecked(), levels_->isChecked());
    }
}

void TabXYGraph::onXAxis()
{
    if (plot_) {
        plot_->setXAxis(axisFor(verticalIndex()));
    }
}

void TabXYGraph::onMarkPoints()
{
    if (graph_) {
        // Goes to the graph directly; XYGraph stores the flag and reapplies it on each draw.
        graph_->setMarkPoints(markPoints_->isChecked());
    }
}

void TabXYGraph::onGridLines()
{
    if (graph_) {
        // XYGraph also stores the index, so its next draw keeps the same grid.
        graph_->setGridLines(gridIndex());
    }
}

void TabXYGraph::onUnzoom()
{
    if (plot_) {
        plot_->unzoom();
    }
}

void TabXYGraph::onPrint()
{
    if (plot_) {
        plot_->print();
    }
}

void TabXYGraph::onMaximize()
{
    if (plot_) {
        plot_->maximize();
    }
}

void TabXYGraph::onSave()
{
    if (!graph_) {
        return;
    }
    // The lambda holds only the raw XYGraph pointer, valid while graph_ owns it.
    XYGraph* graph = graph_.get();
    // Without a document, a null config set and an empty path are passed.
    ImageExport::run(doc_ ? doc_->configSet() : nullptr, OptionName::XYPlotSaveDir,
                     doc_ ? doc_->path() : std::string(),
                     [graph](const std::string& path, int width, int height, ImageKind kind) {
                         // XYGraph::exportImage clamps width and height, writes JPEG for Jpeg and
                         // PNG otherwise.
                         return graph->exportImage(path, width, height, kind);
                     });
}

void TabXYGraph::onGraphMouseMove(short button, short shift, int x, int y)
{
    if (graph_) {
        // XYGraph ignores x and y here and reads the cursor position back from the control.
        graph_->mouseMove(button, shift, x, y);
    }
}
