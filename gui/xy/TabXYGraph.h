#pragma once
// The "XY Graph" page of a sounding window: profile plots of the raw and
// QC series with a choice of variable pair, vertical variable, shown data,
// point marking and grid lines; zoom back, maximize, print and image save.

#include <QWidget>

#include <memory>

class CLoftaEdDoc;
class GraphControl;
class GraphWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class XYGraph;
class XYPlot;

class TabXYGraph : public QWidget {
public:
    TabXYGraph();
    ~TabXYGraph() override;

    // The page follows the document's news of the parts of the run made
    // anew (CLoftaEdDoc::changes) and hands it to the plot.
    void setDocument(CLoftaEdDoc* doc);
    CLoftaEdDoc* document() const { return doc_; }
    // Builds the controls and makes parent the page's parent; true.
    bool create(QWidget* parent);

    // Reloads the plot from the document's run (the tables only after news
    // of their part made anew).
    void refresh();

    // Control handlers.
    void onShowFlags();
    void onXAxis();
    void onVariablePair();
    void onMarkPoints();
    void onGridLines();
    void onUnzoom();
    void onPrint();
    void onMaximize();
    void onSave();
    void onGraphMouseMove(short button, short shift, int x, int y);

    // Null before create.
    XYGraph* graph() const { return graph_.get(); }
    XYPlot* plot() const { return plot_.get(); }
    GraphControl* graphControl() const;

    // Control values (radio indexes as on the page: pairs T-RH, Spd-Dir,
    // Sats-Dz, Pres-Alt; vertical Time, Pres, Alt).
    int variablePairIndex() const;
    int verticalIndex() const;
    int gridIndex() const;

private:
    CLoftaEdDoc* doc_ = nullptr;
    GraphWidget* control_ = nullptr;
    QButtonGroup* pairGroup_ = nullptr;
    QButtonGroup* axisGroup_ = nullptr;
    QCheckBox* raw_ = nullptr;
    QCheckBox* qc_ = nullptr;
    QCheckBox* levels_ = nullptr;
    QCheckBox* markPoints_ = nullptr;
    QComboBox* grid_ = nullptr;
    std::unique_ptr<XYGraph> graph_;
    std::unique_ptr<XYPlot> plot_;
};
