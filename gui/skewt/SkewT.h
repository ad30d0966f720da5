#pragma once
// The skew-T/log-p diagram of one sounding: the background line families,
// the temperature and dew-point traces and the wind-barb column, drawn
// through a SkewTPlotter. The diagram box is 0.07..0.9 of the plot in both
// directions, the barb strip 0.9..1.0 wide beside it.

#include <string>
#include <vector>

class DryAdiabats;
class Isobars;
class Isotherms;
class MixingRatioLines;
class MoistAdiabats;
class SkewTPlotter;
class SkewTTrace;
class WindBarbs;

class SkewT {
public:
    // The columns are rows values each (-999 an empty cell): temperature
    // (deg C), RH (%), wind speed (m/s), wind direction (degrees), pressure
    // (mb). windBarbs: the number of barb bins. Builds the profiles, draws
    // the diagram at the default ranges. plotter: not owned, must outlive
    // the diagram.
    SkewT(SkewTPlotter* plotter, int rows, const double* temperature, const double* rh,
          const double* windSpeed, const double* windDirection, const double* pressure,
          int windBarbs, const std::string& title, const std::string& subtitle,
          const std::string& stamp);
    virtual ~SkewT();
    SkewT(const SkewT&) = delete;
    SkewT& operator=(const SkewT&) = delete;

    // Back to -40..40 deg C and 100..1050 mb at full view.
    void resetRange();
    // After the user zoomed: the visible part becomes the new ranges.
    void redraw();
    void print();
    void maximize();

    // Steps of the drawing.
    void createElements();
    void deleteElements();
    void drawAll();
    void zoomToExtents();

    // Ranges: deg C and mb.
    double minTemperature() const { return tmin_; }
    double maxTemperature() const { return tmax_; }
    double topPressure() const { return pt_; }
    double bottomPressure() const { return pb_; }
    double skew() const { return skew_; }
    int windBarbCount() const { return windBarbs_; }

    // Profiles: deg C, mb, m/s, degrees.
    const std::vector<double>& temperatures() const { return temperatures_; }
    const std::vector<double>& temperaturePressures() const { return temperaturePressures_; }
    const std::vector<double>& dewPoints() const { return dewPoints_; }
    const std::vector<double>& dewPointPressures() const { return dewPointPressures_; }
    const std::vector<double>& windSpeeds() const { return windSpeeds_; }
    const std::vector<double>& windDirections() const { return windDirections_; }
    const std::vector<double>& windPressures() const { return windPressures_; }

    // Plot boxes.
    static constexpr double kLeft = 0.07, kRight = 0.9, kBottom = 0.07, kTop = 0.9;
    static constexpr double kStripLeft = 0.9, kStripRight = 1.0;

private:
    void setDefaultRanges();

    std::string title_, subtitle_, stamp_;
    SkewTPlotter* plotter_;  // not owned
    std::vector<double> temperatures_, temperaturePressures_;
    std::vector<double> dewPoints_, dewPointPressures_;
    std::vector<double> windSpeeds_, windDirections_, windPressures_;
    double tmin_ = -40.0, tmax_ = 40.0;
    double pt_ = 100.0, pb_ = 1050.0;
    double skew_ = 1.125;
    int windBarbs_;
    Isotherms* isotherms_ = nullptr;
    DryAdiabats* dryAdiabats_ = nullptr;
    Isobars* isobars_ = nullptr;
    MoistAdiabats* moistAdiabats_ = nullptr;
    MixingRatioLines* mixingRatioLines_ = nullptr;
    SkewTTrace* temperatureTrace_ = nullptr;
    SkewTTrace* dewPointTrace_ = nullptr;
    WindBarbs* windBarbsElement_ = nullptr;
};
