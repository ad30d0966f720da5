#pragma once
// Turns a processed sounding into the series of a profile graph: the raw
// and QC series laid out in time-aligned tables, the pair of plotted
// variables, the vertical variable and the level annotations.
//
// Units: time s, pressure hPa, temperature deg C, RH %, wind m/s and
// degrees, altitude m, dz/dt m/s.

#include <memory>
#include <string>
#include <vector>

#include "doc/RunChanges.h"
#include "xy/GraphPoint.h"

class Graph;
class Level;
class ProcessingRun;
class TimeAlignedTable;

class XYPlot {
public:
    // Plot kinds.
    enum Kind { Winds = 0, TemperatureRH = 1, SatellitesDz = 2, PressureAltitude = 3 };
    // Vertical variables.
    enum Axis { TimeAxis = 0, PressureAxis = 1, AltitudeAxis = 2 };

    // graph: not owned, must outlive the plot.
    explicit XYPlot(Graph& graph);
    virtual ~XYPlot();
    XYPlot(const XYPlot&) = delete;
    XYPlot& operator=(const XYPlot&) = delete;

    void setAscending(bool ascending) { ascending_ = ascending; }
    // The stamp text shown after the file title.
    void setTitle(const std::string& stamp) { stamp_ = stamp; }
    // Store; rebuild when the value changed.
    void setPlotKind(int kind);
    void setXAxis(int axis);
    // Store and rebuild.
    void setShow(bool raw, bool qc, bool levels);

    // The parts of the run made anew, as the document tells them
    // (DocChanges::runChanged): the raw table is built again at the next
    // load after news of the raw series, the QC table after news of the QC
    // series. A new plot has both to build.
    void renew(RunChanges changes);
    // Builds the tables the news asked for (the QC table once the run has
    // QC data), re-reads the level annotations, and rebuilds the graph when
    // a table was built. run may be null (nothing happens).
    void load(const ProcessingRun* run);
    void addLevelAnnotations(const ProcessingRun* run);
    // Makes the annotation point of a deep-layer mean wind (vertical: the
    // LevelVariable of the vertical axis) a layer over the winds it means.
    void spanLayer(const Level& level, int vertical, GraphPoint& point) const;
    void rebuild();

    void print();
    void unzoom();
    void maximize();

    int plotKind() const { return kind_; }
    int xAxis() const { return axis_; }
    bool ascending() const { return ascending_; }
    const std::string& fileTitle() const { return fileTitle_; }
    const std::string& stamp() const { return stamp_; }
    int rawRows() const { return rawRows_; }
    int qcRows() const { return qcRows_; }
    // The run's generations of the tables shown; -1 before the first.
    int rawGeneration() const { return rawGeneration_; }
    int qcGeneration() const { return qcGeneration_; }
    // variable: 0 temperature, 1 RH, 2 wind speed, 3 wind direction;
    // vertical: 0 time, 1 pressure, 2 altitude.
    const std::vector<GraphPoint>& levelAnnotations(int variable, int vertical) const;

    // The upper bound of the wind-speed axis (m/s): the next multiple of 5
    // above the largest wind speed shown.
    double windSpeedMaximum() const;

private:
    // The steps of rebuild: the vertical variable, and the series of the
    // plot kind with the kind's title and axis labels.
    struct Vertical;
    struct Range;
    Vertical verticalVariable() const;
    void addSeries(const Vertical& v, bool isRaw, const char* name, const double* values,
                   int group, const Range& r, int annotated);
    void addKindSeries(const Vertical& v, std::string& kindTitle, std::string& label0,
                       std::string& label1);

    Graph& graph_;
    bool ascending_ = false;

    std::unique_ptr<TimeAlignedTable> rawTable_;
    int rawRows_ = 0;
    const double* rawTime_ = nullptr;
    const double* rawPres_ = nullptr;
    const double* rawAlt_ = nullptr;
    const double* rawTdry_ = nullptr;
    const double* rawRH_ = nullptr;
    const double* rawWspd_ = nullptr;
    const double* rawWdir_ = nullptr;
    const double* rawDz_ = nullptr;
    const double* rawSats_ = nullptr;

    std::unique_ptr<TimeAlignedTable> qcTable_;
    int qcRows_ = 0;
    const double* qcTime_ = nullptr;
    const double* qcPres_ = nullptr;
    const double* qcTdry_ = nullptr;
    const double* qcRH_ = nullptr;
    const double* qcWspd_ = nullptr;
    const double* qcWdir_ = nullptr;
    const double* qcAlt_ = nullptr;
    const double* qcLat_ = nullptr;
    const double* qcLon_ = nullptr;
    const double* qcDz_ = nullptr;

    int kind_ = TemperatureRH;
    int axis_ = TimeAxis;
    int qcGeneration_ = -1;
    int rawGeneration_ = -1;
    // News of the raw or QC series not yet built into their table.
    bool rawRenewed_ = true;
    bool qcRenewed_ = true;
    std::string fileTitle_ = "   ";
    std::string stamp_;
    std::vector<GraphPoint> annotations_[4][3];
    bool showRaw_ = false;
    bool showQC_ = false;
    bool showLevels_ = false;
};
