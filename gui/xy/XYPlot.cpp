#include "xy/XYPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DataSeries.h"
#include "xy/Graph.h"
#include "xy/GraphSeries.h"
#include "data/DataConstants.h"
#include "levels/Level.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "run/ProcessingRun.h"
#include "data/TimeAlignedTable.h"
#include "sounding/SeriesName.h"

namespace {

// The largest value of a column (at least start); -999 never wins over 0.
double columnMaximum(const double* column, int rows, double start)
{
    double m = start;
    if (!column) {
        return m;
    }
    for (int i = 0; i < rows; ++i) {
        if (column[i] > m) {
            m = column[i];
        }
    }
    return m;
}

// A table of the series in the given order; absent (null) series are left
// out, so their columns read back as null.
std::unique_ptr<TimeAlignedTable> makeTable(const std::vector<const DataSeries*>& series)
{
    auto table = std::make_unique<TimeAlignedTable>();
    for (const DataSeries* s : series) {
        if (s) {
            table->addSeries(*s);
        }
    }
    table->build();
    return table;
}

// One colour per curve, whichever curves are shown with it: a QC curve
// keeps the colour it has when shown alone (red for the group-1 variable,
// blue for the group-0 one), a raw curve takes green or magenta
// (COLORREF, 0x00BBGGRR).
int curveColour(bool isRaw, int group)
{
    if (isRaw) {
        return group == 1 ? 0x008000 : 0xFF00FF;
    }
    return group == 1 ? 0x0000FF : 0xFF0000;
}

} // namespace

XYPlot::XYPlot(Graph& graph) : graph_(graph) {}

XYPlot::~XYPlot() = default;

void XYPlot::setPlotKind(int kind)
{
    if (kind == kind_) {
        return;
    }
    kind_ = kind;
    rebuild();
}

void XYPlot::setXAxis(int axis)
{
    if (axis == axis_) {
        return;
    }
    axis_ = axis;
    rebuild();
}

void XYPlot::setShow(bool raw, bool qc, bool levels)
{
    showRaw_ = raw;
    showQC_ = qc;
    showLevels_ = levels;
    rebuild();
}

const std::vector<GraphPoint>& XYPlot::levelAnnotations(int variable, int vertical) const
{
    static const std::vector<GraphPoint> none;
    if (variable < 0 || variable > 3 || vertical < 0 || vertical > 2) {
        return none;
    }
    return annotations_[variable][vertical];
}

void XYPlot::renew(RunChanges changes)
{
    if (changes.has(RunChanges::RawSeries)) rawRenewed_ = true;
    if (changes.has(RunChanges::QCSeries)) qcRenewed_ = true;
}

void XYPlot::load(const ProcessingRun* run)
{
    if (!run) {
        return;
    }
    bool rebuilt = false;

    // A table's columns: the series of each in the table's order, and the
    // member that points at its column. The entry without a name stands for
    // the run's altitude series.
    struct Column {
        const char* name;
        const double* XYPlot::*member;
    };
    // Builds the table from the run's series and points the members at its
    // columns (null for a series the run does not have).
    auto fill = [this, run](std::unique_ptr<TimeAlignedTable>& table, int& rows,
                            const auto& columns, const DataSeries* altitude) {
        table.reset();
        std::vector<const DataSeries*> series;
        for (const Column& c : columns) {
            series.push_back(c.name ? run->series(c.name) : altitude);
        }
        table = makeTable(series);
        const TimeAlignedTable& t = *table;
        rows = t.rowCount();
        for (const Column& c : columns) {
            this->*c.member = c.name       ? t.columnByName(c.name)
                              : altitude ? t.columnByName(altitude->name())
                                         : nullptr;
        }
    };

    // Step 1: the raw table.
    if (rawRenewed_) {
        rawRenewed_ = false;
        rawGeneration_ = run->rhSensorGeneration();
        static const Column raw[] = {
            {SeriesName::RawTime, &XYPlot::rawTime_}, {SeriesName::RawPres, &XYPlot::rawPres_},
            {SeriesName::RawAlt, &XYPlot::rawAlt_},   {SeriesName::RawTdry, &XYPlot::rawTdry_},
            {SeriesName::RawRH, &XYPlot::rawRH_},     {SeriesName::RawWspd, &XYPlot::rawWspd_},
            {SeriesName::RawWdir, &XYPlot::rawWdir_}, {SeriesName::RawDz, &XYPlot::rawDz_},
            {SeriesName::RawSats, &XYPlot::rawSats_}};
        fill(rawTable_, rawRows_, raw, nullptr);
        rebuilt = true;
    }

    // Step 2: the QC table.
    if (run->hasData() && qcRenewed_) {
        qcRenewed_ = false;
        qcGeneration_ = run->qcGeneration();
        static const Column qc[] = {
            {SeriesName::QCTime, &XYPlot::qcTime_}, {SeriesName::QCPres, &XYPlot::qcPres_},
            {SeriesName::QCTdry, &XYPlot::qcTdry_}, {SeriesName::QCRH, &XYPlot::qcRH_},
            {SeriesName::QCWspd, &XYPlot::qcWspd_}, {SeriesName::QCWdir, &XYPlot::qcWdir_},
            {nullptr, &XYPlot::qcAlt_},             {SeriesName::QCLat, &XYPlot::qcLat_},
            {SeriesName::QCLon, &XYPlot::qcLon_},   {SeriesName::QCDz, &XYPlot::qcDz_}};
        fill(qcTable_, qcRows_, qc, run->altitudeSeries());
        rebuilt = true;
    }

    // Step 3: the level annotations, at every load.
    if (run->levels()) {
        addLevelAnnotations(run);
    } else {
        for (auto& row : annotations_) {
            for (auto& list : row) {
                list.clear();
            }
        }
    }

    // Step 4.
    if (rebuilt) {
        fileTitle_ = run->title();
        rebuild();
    }
}

void XYPlot::addLevelAnnotations(const ProcessingRun* run)
{
    const Levels* levels = run ? run->levels() : nullptr;
    if (!levels) {
        return;
    }
    const int verticals[3] = {LevelVariable::Time, LevelVariable::Pressure, LevelVariable::Altitude};
    const int variables[4] = {LevelVariable::Temperature, LevelVariable::RH,
                              LevelVariable::WindSpeed, LevelVariable::WindDirection};
    std::vector<DataPoint> points;
    std::vector<std::string> labels;
    for (int v = 0; v < 3; ++v) {
        for (int p = 0; p < 4; ++p) {
            levels->annotations(variables[p], verticals[v], points, labels);
            std::vector<GraphPoint>& list = annotations_[p][v];
            list.clear();
            for (size_t i = 0; i < points.size() && i < labels.size(); ++i) {
                list.emplace_back(points[i].x(), points[i].y(), labels[i]);
            }
            // The annotations are the levels with both values, in order.
            size_t i = 0;
            for (const Level& l : levels->levels()) {
                double x, y;
                if (!l.value(variables[p], x) || !l.value(verticals[v], y)) continue;
                if (i >= list.size()) break;
                if (l.kind() == LevelKind::DeepLayerMeanWind62626) spanLayer(l, verticals[v], list[i]);
                ++i;
            }
        }
    }
}

void XYPlot::spanLayer(const Level& level, int vertical, GraphPoint& point) const
{
    // A deep-layer mean wind is the mean of every wind from the layer's
    // first pressure down to its last, which is where the level sits: it
    // is drawn over the layer, not as a wind at its bottom.
    double top, bottom;
    if (!level.value(LevelVariable::LayerFirstPressure, top) ||
        !level.value(LevelVariable::LayerLastPressure, bottom))
        return;
    if (vertical == LevelVariable::Time) {
        // The time of the QC row whose pressure is nearest the layer's top.
        double t = kMissingValue, nearest = 0.0;
        for (int r = 0; r < qcRows_; ++r) {
            if (qcPres_[r] == kMissingValue || qcTime_[r] == kMissingValue) continue;
            const double d = std::fabs(qcPres_[r] - top);
            if (t == kMissingValue || d < nearest) {
                t = qcTime_[r];
                nearest = d;
            }
        }
        if (t == kMissingValue || !level.value(LevelVariable::Time, bottom)) return;
        top = t;
    } else if (vertical != LevelVariable::Pressure) {
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, " from %.1f to %.1f mb",
                  level.values().at(LevelVariable::LayerFirstPressure),
                  level.values().at(LevelVariable::LayerLastPressure));
    point = GraphPoint(point.x(), point.y(), level.kindName() + text);
    point.setLayer(top, bottom);
}

double XYPlot::windSpeedMaximum() const
{
    double m = 0.0;
    if (showRaw_ && rawRows_ > 0) {
        m = columnMaximum(rawWspd_, rawRows_, m);
    }
    if (showQC_ && qcRows_ > 0) {
        m = columnMaximum(qcWspd_, qcRows_, m);
    }
    // The next multiple of 5 m/s above the largest speed.
    return (static_cast<int>(m * 0.2) + 1) * 5.0;
}

struct XYPlot::Vertical {
    const double* raw = nullptr;
    const double* qc = nullptr;
    std::string label;
    std::string suffix;
    bool inverted = false;
    int index = 0;   // 0 time, 1 pressure, 2 altitude (of the annotations)
};

struct XYPlot::Range {
    bool hasMin;
    double min;
    bool hasMax;
    double max;
};

XYPlot::Vertical XYPlot::verticalVariable() const
{
    Vertical v;
    switch (axis_) {
    case PressureAxis:
        v.raw = rawPres_;
        v.qc = qcPres_;
        v.label = "Pressure (mb)";
        v.suffix = "versus Pressure";
        v.inverted = true;
        break;
    case AltitudeAxis:
        v.raw = rawAlt_;
        v.qc = qcAlt_;
        v.label = "Altitude (m)";
        v.suffix = "versus Altitude";
        v.inverted = false;
        break;
    default:
        v.raw = rawTime_;
        v.qc = qcTime_;
        v.label = "Time (s)";
        v.suffix = "versus Time";
        v.inverted = !ascending_;
        break;
    }
    v.index = axis_ == PressureAxis ? 1 : axis_ == AltitudeAxis ? 2 : 0;
    return v;
}

void XYPlot::addSeries(const Vertical& v, bool isRaw, const char* name, const double* values,
                       int group, const Range& r, int annotated)
{
    GraphSeries s(name, values, isRaw ? v.raw : v.qc, isRaw ? rawRows_ : qcRows_);
    if (r.hasMin) {
        s.setFixedMinimum(r.min);
    }
    if (r.hasMax) {
        s.setFixedMaximum(r.max);
    }
    // annotated: index of the level-annotation variable, -1 for none.
    if (showLevels_ && annotated >= 0) {
        s.setAnnotations(annotations_[annotated][v.index]);
    }
    s.setColour(curveColour(isRaw, group));
    graph_.addSeries(group, s);
}

void XYPlot::addKindSeries(const Vertical& v, std::string& kindTitle, std::string& label0,
                           std::string& label1)
{
    const bool raw = showRaw_ && rawRows_ > 0;
    const bool qc = showQC_ && qcRows_ > 0;
    const Range none{false, 0, false, 0};
    auto add = [&](bool isRaw, const char* name, const double* values, int group, Range r,
                   int annotated) { addSeries(v, isRaw, name, values, group, r, annotated); };
    switch (kind_) {
    case Winds: {
        kindTitle = "Wind Speed and Wind Direction ";
        label0 = "Wind Speed (m/s)";
        label1 = "Wind Direction";
        const Range speed{true, 0.0, true, windSpeedMaximum()};
        const Range direction{true, 0.0, true, 360.0};
        if (raw) {
            add(true, "Raw Speed", rawWspd_, 0, speed, -1);
            add(true, "Raw Dir", rawWdir_, 1, direction, -1);
        }
        if (qc) {
            add(false, "QC Speed", qcWspd_, 0, speed, 2);
            add(false, "QC Dir", qcWdir_, 1, direction, 3);
        }
        break;
    }
    case TemperatureRH: {
        kindTitle = "Temperature and Relative Humidity ";
        label0 = "Temperature (C)";
        label1 = "Relative Humidity (%)";
        const Range rh{true, -1.0, true, 101.0};
        if (raw) {
            add(true, "Raw Temperature", rawTdry_, 0, none, -1);
            add(true, "Raw RH", rawRH_, 1, rh, -1);
        }
        if (qc) {
            add(false, "QC Temperature", qcTdry_, 0, none, 0);
            add(false, "QC RH", qcRH_, 1, rh, 1);
        }
        break;
    }
    case SatellitesDz: {
        kindTitle = "Number of satellites and dz/dt ";
        label0 = "Number of satellites";
        label1 = "dz/dt (m/s)";
        // A count of satellites starts at none.
        const Range sats = ascending_ ? Range{true, 0.0, true, 20.0} : Range{true, 0.0, false, 0.0};
        const Range dz = ascending_ ? Range{true, -5.0, true, 10.0} : Range{true, -30.0, true, 5.0};
        if (raw) {
            add(true, "Satellites", rawSats_, 0, sats, -1);
            add(true, "GPS dz/dt", rawDz_, 1, dz, -1);
        }
        if (qc) {
            add(false, "Hydrostatic dz/dt", qcDz_, 1, dz, -1);
        }
        break;
    }
    case PressureAltitude: {
        kindTitle = "Pressure and Altitude ";
        label0 = "Pressure (mb)";
        label1 = "Altitude (m)";
        if (raw) {
            add(true, "Raw Pressure", rawPres_, 0, none, -1);
            add(true, "Raw Alt", rawAlt_, 1, none, -1);
        }
        if (qc) {
            add(false, "QC Pressure", qcPres_, 0, none, -1);
            add(false, "QC alt", qcAlt_, 1, none, -1);
        }
        break;
    }
    default:
        // An unknown kind plots no series.
        break;
    }
}

void XYPlot::rebuild()
{
    graph_.clear();
    const Vertical v = verticalVariable();
    std::string kindTitle;
    std::string label0;
    std::string label1;
    addKindSeries(v, kindTitle, label0, label1);
    graph_.setTexts(kindTitle + v.suffix, label0, label1, v.label, stamp_);
    graph_.draw(v.inverted, fileTitle_);
}

void XYPlot::print()
{
    graph_.print();
}

void XYPlot::unzoom()
{
    graph_.unzoom();
}

void XYPlot::maximize()
{
    graph_.maximize();
}
