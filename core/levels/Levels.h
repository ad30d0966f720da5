#pragma once

#include <string>
#include <vector>

#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "levels/Level.h"

class PrintPageList;
class ProgressReporter;

// The significant and standard levels of one QC'd sounding, as a list of
// Level records. The constructor runs every level step (compute) over the
// QC series it is given and sorts the result; the message coder selects
// levels by kind and pressure window, the GUI lists them and sets their
// disabled flags. Each step is a class of its own (a LevelStep, named after
// the levels it finds, its rule in its header); the protected members below
// list them in compute order.
//
// Units: time s since launch, pressure hPa, temperature deg C, RH %, wind
// m/s and degrees, altitude m, position degrees. Series look-ups at a time
// bridge gaps of at most 60 s unless stated otherwise.
//
// The series are not owned; any of them may be null (treated as empty).
// They must outlive the Levels.
class Levels {
public:
    // Thresholds: temperature deg C, RH %, wind speed knots (above and below
    // 850 hPa), direction degrees. ptuWindTimeDiff s; tropSmoothWL s (the
    // smoothing wavelength of the temperature before the tropopause search).
    // A surface altitude (m) of exactly -999 marks it as missing.
    Levels(ProgressReporter* reporter,
           DataSeries* pressure, DataSeries* temperature, DataSeries* rh,
           DataSeries* windSpeed, DataSeries* windDirection,
           DataSeries* u, DataSeries* v, DataSeries* altitude,
           DataSeries* latitude, DataSeries* longitude,
           DataSeries* verticalVelocity,
           double tdryDelta, double rhDelta, double wspdDelta,
           double wspd850Delta, double wdirDelta,
           bool ascending, double ptuWindTimeDiff, double tropSmoothWL,
           double surfaceAltitude);
    Levels(const Levels&) = delete;
    // Copies the settings, the listing, the surface values, the log-pressure
    // series and the contents of the referenced series (assigned through the
    // pointers, where both sides have one) but not the levels. Assigning a
    // Levels to itself changes nothing.
    Levels& operator=(const Levels& other);
    virtual ~Levels();

    // Runs the level steps in their fixed order, naming each to the
    // reporter (may be null), then sorts the levels.
    void compute(ProgressReporter* reporter);

    // In list order: the levels whose kind is in kinds, which have a
    // pressure p with pMin <= p < pMax (hPa), and which are not flagged
    // unless includeFlagged. Copies.
    std::vector<Level> select(const std::vector<int>& kinds, double pMin, double pMax,
                              bool includeFlagged) const;
    std::vector<Level> selectKind(int kind, double pMin, double pMax,
                                  bool includeFlagged) const;
    // Copies of every level with a pressure, in the order of sortLevels.
    std::vector<Level> byPressure() const;
    // For every level of that kind with a time: the series' value there
    // (60 s gap limit), when there is one, is set as the variable.
    void fillVariable(int kind, const DataSeries* series, int variable);

    // Both outputs are cleared; for every level having both variables, in
    // order, a point (x = value of xVariable, y = value of yVariable) and a
    // label: the kind's text, plus " at %.1f mb" of the pressure when it has
    // one between 0 and 2000 hPa (exclusive).
    void annotations(int xVariable, int yVariable, std::vector<DataPoint>& points,
                     std::vector<std::string>& labels) const;

    // The levels themselves (the GUI edits their flags through these).
    const std::vector<Level>& levels() const { return levels_; }
    std::vector<Level>& levels() { return levels_; }
    int size() const { return static_cast<int>(levels_.size()); }
    Level& level(int i) { return levels_[i]; }
    const Level& level(int i) const { return levels_[i]; }

    // Sorts levels in the order Level::operator< describes, consistently
    // (that operator is not a strict weak ordering): levels with a pressure
    // by ascending pressure, equal pressures by time (untimed last); levels
    // with only a time are placed before the first level that has a later
    // time; levels with neither go last. Stable: equal levels keep their
    // order. O(L log L).
    static void sortLevels(std::vector<Level>& levels);

    // The printed levels listing's heading; its columns are the variables
    // time, pressure, temperature, RH, wind speed, wind direction and
    // altitude.
    const std::string& listingHeader() const { return listingHeader_; }
    // "%8.1f " of each listing column's value (nine blanks when absent),
    // then the kind's text. Empty for an index out of range.
    std::string printRow(int i) const;
    // The printed levels report: pages titled "Levels", each with the
    // listing header, a blank line and at most 50 rows. The caller owns the
    // list.
    PrintPageList* printPages() const;

    bool ascending() const { return ascending_; }
    bool surfaceAltitude(double& out) const;   // false when missing

    // Search and extrapolation operations shared by the steps.

    // The uppermost (otherEnd false) or lowermost (otherEnd true) point of
    // the series whose time has a pressure: its time, that pressure and its
    // value. false when there is none.
    bool edgePoint(const DataSeries* series, double& time, double& pressure,
                   double& value, bool otherEnd) const;
    // The same scan over a, where the point also needs a value of b at its
    // time. false when either series is empty or no point qualifies.
    bool edgePointPair(const DataSeries* a, const DataSeries* b, double& time,
                       double& pressure, double& aValue, double& bValue,
                       bool otherEnd) const;
    // Temperature t2 (deg C) at p2 extrapolated from (p1, t1) with the
    // temperature at the mirrored pressure p1 - (p2 - p1):
    // the lapse per unit of ln p over the mirrored interval carried on to p2
    // (TemperatureExtrapolation). An interval below 0.01 hPa is no
    // extrapolation (t2 = t1). false when the mirrored point is missing.
    bool extrapolationStep(double p1, double t1, double p2, double& t2) const;
    // Pressure (hPa) at the surface altitude below the last pressure point
    // of a sonde that did not reach the ground. false when it cannot be
    // computed.
    bool extrapolateSurfacePressure(double& pressure) const;

protected:
    // The level steps, in compute order. Each runs a class of its own,
    // named after the levels it finds, whose header holds its rule:
    void surfaceThermodynamic();          // SurfaceThermodynamicLevel
    void surfaceWinds();                  // SurfaceWindLevel
    void surfaceWindsDescending();
    void surfaceWindsAscending();
    void missingTemperature();            // DataGapLevels
    void highestThermodynamic();          // EdgeLevels
    void thermodynamic110mb();            // Level110To100mb
    void inversions();                    // InversionLevels
    void stationBasePressure();           // StationBasePressureLevel
    void wind110mb();                     // Level110To100mb
    void highestWind();                   // EdgeLevels
    void extrapolateMandatoryAltitude();  // ExtrapolatedMandatoryLevels
    void gdlThermodynamic();              // SignificantThermodynamicLevels
    void gdlWinds();                      // SignificantWindLevels
    void tropopause();                    // TropopauseLevels
    void missingRH();                     // DataGapLevels
    void standard();                      // StandardLevels
    void maxWind();                       // MaximumWindLevel
    void mean62626();                     // MeanWind62626Levels

    // Operations of the steps that other steps use.
    void lowermostThermodynamic();        // EdgeLevels
    void lowermostWinds();                // EdgeLevels
    void missingLayers(const DataSeries* series, int variable, int topKind, int bottomKind);
    bool find110mbPoint(const DataSeries* series, double& time, double& pressure,
                        double& value);
    // The split of the significant levels (SignificantLevelSplit).
    void gdlPass(const DataSeries* series, int kind, int variable, double threshold,
                 int mode, const DataSeries* second = nullptr, int secondVariable = -1);
    void wind850Level();                  // SignificantWindLevels

    // Value of a series at a time (60 s gap limit); false for a null series.
    static bool at(const DataSeries* s, double t, double& out);
    bool pressureAt(double t, double& p) const { return at(pres_, t, p); }

private:
    // The steps read the series and settings and add to the levels.
    friend class LevelStep;

    std::vector<Level> levels_;

    DataSeries* pres_;
    DataSeries* tdry_;
    DataSeries* rh_;
    DataSeries* wspd_;
    DataSeries* wdir_;
    DataSeries* u_;
    DataSeries* v_;
    DataSeries* alt_;
    DataSeries* lat_;
    DataSeries* lon_;
    DataSeries* dz_;

    DataSeries logPres_;          // ln of the pressures, at their times
    bool ascending_;
    bool hasSurfacePoint_ = false;
    double surfacePointTime_ = 0.0;
    double surfaceAltitude_;
    bool surfaceAltitudePresent_;

    std::vector<double> mandatory_;
    double ptuWindTimeDiff_;
    double tropSmoothWL_;
    double tdryDelta_;
    double rhDelta_;
    double wspdDelta_;
    double wspd850Delta_;
    double wdirDelta_;

    std::vector<int> listingColumns_;
    std::string listingHeader_;
};
