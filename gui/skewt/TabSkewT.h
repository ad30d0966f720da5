#pragma once
// The "Skew-T" page of a sounding window: the skew-T diagram of the QC'd
// profile with the buttons UnZm, Max, Print, MkPts and Save.

#include <QWidget>

class CLoftaEdDoc;
class ConfigSet;
class GraphWidget;
class PesgoPlotter;
class QCheckBox;
class QPushButton;
class SkewT;

class TabSkewT : public QWidget {
    Q_OBJECT
public:
    TabSkewT();
    ~TabSkewT() override;

    // Remembers the document and its options; reads "NumberSkewTWinds".
    // The page follows the document's news of the QC series made anew
    // (CLoftaEdDoc::changes).
    void setDocument(CLoftaEdDoc* doc);
    // Builds the controls and the plotter; returns true.
    bool create(QWidget* parent);

    // Rebuilds the diagram when the document said the QC data were made
    // anew since the last fill (a Recompute), with "NumberSkewTWinds" as
    // the options hold it then.
    void refresh();
    void onPrint();
    void onSave();
    void onUnzoom();
    void onMaximize();
    void onMarkPoints();
    void onZoomed();

    SkewT* skewT() const { return skewT_; }
    PesgoPlotter* plotter() const { return plotter_; }
    GraphWidget* graph() const { return graph_; }
    QCheckBox* markPointsBox() const { return markPoints_; }
    int windBarbCount() const { return windBarbs_; }
    // The QC generation of the diagram shown; -1 before the first.
    int qcGenerationShown() const { return qcGeneration_; }

private:
    // "NumberSkewTWinds" of the options, held to its range 0..500.
    void readWindBarbCount();

    GraphWidget* graph_ = nullptr;
    QPushButton* unzoomButton_ = nullptr;
    QPushButton* maximizeButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QCheckBox* markPoints_ = nullptr;
    int markPointsValue_ = 0;
    int qcGeneration_ = -1;
    // The QC series were made anew since the last fill (or none yet).
    bool qcRenewed_ = true;
    SkewT* skewT_ = nullptr;           // owned
    PesgoPlotter* plotter_ = nullptr;  // owned
    CLoftaEdDoc* doc_ = nullptr;       // not owned
    ConfigSet* config_ = nullptr;      // not owned
    int windBarbs_ = 20;
};
