#pragma once
// QCEngine: one loaded sounding (its file, series collection and launch
// header) and the fixed chain of automatic quality-control steps run over it.
//
// The checks a file passes when it is loaded are SoundingAcceptance's. Each
// step of the chain is a class of its own (a QCStep, named after what it
// finds or does, its rule and source in its header); the members below run
// them, in chain order, and keep the names the front ends and the tests
// call.
//
// Units throughout: time in seconds since launch, pressure in hPa,
// temperature in deg C, relative humidity in %, wind in m/s and degrees,
// altitude in m, latitude and longitude in degrees, vertical velocity in m/s
// (positive upwards).

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "data/NameKey.h"
#include "qc/QCOpEquilibration.h"
#include "sounding/SoundingCapabilities.h"
#include "sounding/SoundingHeader.h"

class ConfigSet;
class DataSeries;
class MessageLog;
class ProgressReporter;
class SeriesCollection;
class SeriesSpline;
class RawSounding;
class TdryTimeConstantCurve;

class QCEngine {
public:
    // ---- The loaded sounding.

    // Takes the sounding as read from its file (owned from now on). When it
    // is valid the series collection (raw series) and the launch header are
    // built and the file passes SoundingAcceptance; otherwise, or when it is
    // refused, isLoaded() stays false and no series exist. The
    // configuration set and the message log must outlive the engine;
    // neither is owned.
    QCEngine(std::unique_ptr<RawSounding> sounding, ConfigSet* config, MessageLog* log);
    ~QCEngine();
    QCEngine(const QCEngine&) = delete;
    QCEngine& operator=(const QCEngine&) = delete;

    bool isLoaded() const;
    // Why the file was not loaded: the reader's error text, or the
    // engine's own refusal of a file without a usable data record
    // (SoundingAcceptance).
    std::string errorText() const;
    std::string title() const;
    int systemKind() const;
    // What the file's kind carries; none when nothing is loaded.
    SoundingCapabilities capabilities() const;
    // The header as read from the file (no overrides).
    const SoundingHeader& header() const { return header_; }

    // Forwarded to the series collection.
    bool qcReady() const;
    int qcInitCount() const;
    int rhSensorChanges() const;
    double lastDataTime() const;
    SeriesCollection* collection() const { return series_; }

    // ---- What the last run made.

    // The series of that name, null when absent (or nothing loaded).
    DataSeries* series(const NameKey& name) const;
    // Copies the failure text of the last run; returns the failed flag.
    bool failureText(std::string& out) const;
    // What the last run left out that the file holds, for the user to see
    // beside the results (records that cannot be placed in time, a
    // surface the sonde did not reach); each line is also in the message
    // log. Empty when nothing was left out.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The launch header made fresh from the collection, with the launch
    // latitude/longitude/altitude overrides applied and the call sign set to
    // the option "CallSign".
    SoundingHeader launchHeader() const;

    // The altitude series the levels and outputs use ("QCAltMissing",
    // "QCAltUp" or "QCAltDn", by the options); null when nothing loaded.
    DataSeries* altitudeSeries() const;
    // Always true: ascending -> header's launch altitude; otherwise
    // "sfcAltOverride" when defined, else 0. (m)
    bool surfaceAltitude(double& out) const;
    // First value of "QCAltUp" when its first point carries flag 1, as a
    // geometric height (m), to compare with the aircraft's GPS altitude.
    bool launchAltitude(double& out) const;
    // Last value of "QCAltDn" (the one before a flag-2 last point), as a
    // geometric height (m), to compare with the terrain's.
    bool lastAltitude(double& out) const;
    // With "DropsondeHitSfc": last "QCPres" value when it carries flag 2. (hPa)
    bool surfacePressure(double& out) const;
    // "DropsondeHitSfc" is set and the last run found that the sonde can
    // have reached the ground (RisingSondeCut, SurfaceContactCheck). The
    // surface steps and the altitude series follow this, not the option
    // alone.
    bool hitSurface() const;

    // ---- The chain.

    // Runs the whole QC chain. The QC series are rebuilt from the raw series
    // first, so every run starts from the raw data. Does nothing when the
    // sounding did not load. The reporter may be null.
    void process(ProgressReporter* reporter);

    // The individual steps of the chain, in chain order; the class that
    // holds each step's rule is named beside it. process() runs them; they
    // are public so that a caller can rerun or inspect one step on already
    // initialised QC series. Each does nothing when nothing loaded.
    void initializeQC();                   // SeriesCollection::initQC
    void setOverrides();                   // LaunchOverrides
    // Overrides the value of the launch point at index of the named series
    // with the option's value (LaunchOverrides::firstValue); -1 when not
    // applied.
    int overrideFirstValue(const std::string& option, const NameKey& seriesName,
                           int bits, int index, double time);
    void applyOffsets();                   // ConstantOffsets
    void ambientEquilibration();           // AmbientEquilibration
    void limitChecks();                    // LimitChecks
    void satelliteCheck();                 // SatelliteCheck
    void buddyCheck();                     // BuddyCheck
    void outlierCheck();                   // OutlierCheck
    void filterCheck();                    // FilterCheck
    void pressureSmoothing();              // PressureSmoothing
    void cutWhereTheSondeRises();          // RisingSondeCut
    void pressureMonoCheck(bool ascending);  // PressureMonotonicCheck
    void computeVerticalVelocity();        // VerticalVelocity
    void updateTimeConstants(TdryTimeConstantCurve& curve);         // TemperatureLagCorrection
    void dynamicTdryAdjustment(const TdryTimeConstantCurve& curve);  // TemperatureLagCorrection
    void rhLowerLimiting();                // RHFloor
    void finalSmoothing();                 // FinalSmoothing
    void checkSurfaceContact();            // SurfaceContactCheck
    void checkFallAtTheEnd();              // SurfaceContactCheck::fallAtTheEnd
    void pressureAdjustment();             // SurfacePressureAdjustment
    void verticalVelocityCheck();          // VerticalVelocityCheck
    void surfaceExtrapolation();           // SurfaceExtrapolation
    void dynamicWindsAdjustment();         // DynamicWindCorrection
    void computeAltitudes();               // AltitudeIntegration
    void computePosition();                // PositionWalk

    // False for a launch or surface override outside the range its
    // variable can take (such an override counts as not given;
    // OverrideRanges).
    static bool overrideInRange(const char* name, double value);
    // The range (low, high) that overrideInRange accepts for the override
    // of that name, in the option's unit; false for a name without one.
    static bool overrideRange(const char* name, double& low, double& high);

private:
    // The steps read the series, options and header and report through
    // the engine.
    friend class QCStep;

    // The pressure's smoothing spline of the last vertical velocity, kept
    // for the next one, which reuses it when the pressure has not changed
    // since (an ascent's pressure is not changed between the two); freed
    // after the last.
    std::unique_ptr<SeriesSpline> fallRateFit_;

    bool ascending() const;
    // Steps on separate series run at the same time (the altitudes while
    // the winds are corrected and the positions walked; the steps' own
    // series side by side) up to TaskGroup::kMostPointsTogether points in
    // the largest series; above, one after another: each step holds copies
    // of its series.
    bool smallEnoughToRunTogether() const;
    // A defined option's value (undefined run-time options give false).
    bool optionValue(const char* name, double& out) const;
    // A standard option's value; its built-in default (StandardConfigSet)
    // covers a set that lacks it.
    double standardOption(const char* name) const;
    bool optionIsTrue(const char* name) const;
    void addFailure(const char* line);
    void logLine(const char* category, const std::string& line);
    // A line of the log that is also a warning of the run.
    void warn(const char* category, const std::string& line);

    QCOpEquilibration equilibration_;
    bool loaded_ = false;
    ConfigSet* config_ = nullptr;
    SoundingHeader header_;
    bool failed_ = false;
    std::string failure_;
    std::vector<std::string> warnings_;
    std::string refusal_;     // SoundingAcceptance::refusal
    std::string launchNote_;  // SoundingAcceptance::dropLaunchPressureOffTheGround
    bool surfaceReached_ = true;
    MessageLog* log_ = nullptr;
    RawSounding* file_ = nullptr;       // owned
    SeriesCollection* series_ = nullptr;
};
