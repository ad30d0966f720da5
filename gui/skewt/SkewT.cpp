/*
 * Builds and draws a skew-T diagram from table columns. The constructor filters the rows into
 * temperature, dew-point and wind lists, each with its own pressures. Given a plotter, it then
 * creates one element per line family, per trace and for the barb strip, and draws them all. Every
 * element is built with the current ranges, so each range change goes through createElements and
 * drawAll again. zoomToExtents derives new ranges from the plotter's visible area through the
 * current isotherms' axes.
 */
#include "skewt/SkewT.h"

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "skewt/DryAdiabats.h"
#include "skewt/Isobars.h"
#include "skewt/Isotherms.h"
#include "skewt/MixingRatioLines.h"
#include "skewt/MoistAdiabats.h"
#include "skewt/SkewTPlotter.h"
#include "skewt/SkewTTrace.h"
#include "skewt/WindBarbs.h"

#include <algorithm>

namespace {

const double kMissing = kMissingValue;

// A missing column counts as a column of empty cells.
double cell(const double* column, int row)
{
    return column ? column[row] : kMissing;
}

} // namespace

SkewT::SkewT(SkewTPlotter* plotter, int rows, const double* temperature, const double* rh,
             const double* windSpeed, const double* windDirection, const double* pressure,
             int windBarbs, const std::string& title, const std::string& subtitle,
             const std::string& stamp)
    : title_(title), subtitle_(subtitle), stamp_(stamp), plotter_(plotter),
      windBarbs_(windBarbs)
{
    for (int row = 0; row < rows; ++row) {
        const double p = cell(pressure, row);
        // A row without pressure has no place on the diagram, so all of its values are dropped.
        if (p == kMissing)
            continue;
        const double t = cell(temperature, row);
        // Temperature and wind are kept independently: a row with pressure 850, no temperature and
        // wind 5 m/s from 270 adds only a wind point. A dew point needs both temperature and RH,
        // so the dew-point list can be shorter than the temperature list.
        if (t != kMissing) {
            temperatures_.push_back(t);
            temperaturePressures_.push_back(p);
            const double h = cell(rh, row);
            if (h != kMissing) {
                // dewPoint gives -999 where it has no answer (RH <= 0).
                const double td = dewPoint(t, h);
                if (td != kMissing) {
                    dewPoints_.push_back(td);
                    dewPointPressures_.push_back(p);
                }
            }
        }
        const double speed = cell(windSpeed, row);
        const double direction = cell(windDirection, row);
        if (speed != kMissing && direction != kMissing) {
            windSpeeds_.push_back(speed);
            windDirections_.push_back(direction);
            windPressures_.push_back(p);
        }
    }
    setDefaultRanges();
    // Without a plotter the filtered data are kept, but no element is created or drawn.
    if (!plotter_)
        return;
    plotter_->reset();
    createElements();
    drawAll();
}

SkewT::~SkewT()
{
    deleteElements();
}

void SkewT::setDefaultRanges()
{
    tmin_ = -40.0;
    tmax_ = 40.0;
    pt_ = 100.0;
    pb_ = 1050.0;
}

void SkewT::resetRange()
{
    if (!plotter_)
        return;
    plotter_->unzoom();
    setDefaultRanges();
    plotter_->reset();
    createElements();
    drawAll();
}

void SkewT::redraw()
{
    if (!plotter_)
        return;
    // The new ranges are read from the view before unzoom is called, while the zoomed view still
    // holds.
    zoomToExtents();
    plotter_->unzoom();
    plotter_->reset();
    plotter_->reset();
    createElements();
    drawAll();
}

void SkewT::print()
{
    if (plotter_)
        plotter_->print();
}

void SkewT::maximize()
{
    if (plotter_)
        plotter_->maximize();
}

void SkewT::deleteElements()
{
    delete isotherms_;
    // Each pointer is nulled after delete, so a later createElements or the destructor deletes
    // nothing twice.
    isotherms_ = nullptr;
    delete dryAdiabats_;
    dryAdiabats_ = nullptr;
    delete isobars_;
    isobars_ = nullptr;
    delete moistAdiabats_;
    moistAdiabats_ = nullptr;
    delete mixingRatioLines_;
    mixingRatioLines_ = nullptr;
    delete temperatureTrace_;
    temperatureTrace_ = nullptr;
    delete dewPointTrace_;
    dewPointTrace_ = nullptr;
    delete windBarbsElement_;
    windBarbsElement_ = nullptr;
}

void SkewT::createElements()
{
    // The old elements hold the old ranges, so they are discarded before new ones are built from
    // the current pt_, pb_, tmin_ and tmax_.
    deleteElements();
    if (!plotter_)
        return;
    SkewTPlotter& p = *plotter_;
    isotherms_ = new Isotherms(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_, skew_);
    dryAdiabats_ =
        new DryAdiabats(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_, skew_);
    isobars_ = new Isobars(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_, skew_);
    moistAdiabats_ =
        new MoistAdiabats(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_, skew_);
    mixingRatioLines_ =
        new MixingRatioLines(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_, skew_);
    temperatureTrace_ = new SkewTTrace(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_,
                                       skew_, temperaturePressures_, temperatures_, true);
    dewPointTrace_ = new SkewTTrace(p, kLeft, kRight, kBottom, kTop, pt_, pb_, tmin_, tmax_,
                                    skew_, dewPointPressures_, dewPoints_, false);
    // The barbs get their own strip, from kStripLeft to kStripRight, and no temperature range or
    // skew.
    windBarbsElement_ = new WindBarbs(p, kStripLeft, kStripRight, kBottom, kTop, pt_, pb_,
                                      windSpeeds_, windDirections_, windPressures_, windBarbs_);
}

void SkewT::drawAll()
{
    // isotherms_ stands for the whole set, since createElements builds all eight together.
    if (!plotter_ || !isotherms_)
        return;
    windBarbsElement_->draw();
    // The isobars first: where labels would overlap, the drawing control
    // keeps the one that came first, and the pressure labels are the axis.
    isobars_->draw();
    isotherms_->draw();
    dryAdiabats_->draw();
    moistAdiabats_->draw();
    mixingRatioLines_->draw();
    temperatureTrace_->draw();
    dewPointTrace_->draw();
    plotter_->setTitle(title_);
    plotter_->setSubtitle(subtitle_);
    plotter_->addText("|l" + stamp_, 0.01, 0.01, 0);
    plotter_->render();
}

void SkewT::zoomToExtents()
{
    if (!plotter_ || !isotherms_)
        return;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    plotter_->axisExtents(xmin, xmax, ymin, ymax);
    xmin = std::max(xmin, kLeft);
    xmax = std::min(xmax, kRight);
    ymin = std::max(ymin, kBottom);
    ymax = std::min(ymax, kTop);
    // A visible part that misses the diagram box (or has no width or
    // height inside it) has no ranges to offer: the old ones stay.
    if (!(xmax > xmin) || !(ymax > ymin))
        return;
    const double span = kRight - kLeft;
    const double xl = (xmin - kLeft) / span;
    const double xr = (xmax - kLeft) / span;
    // The clipped plot coordinates become the 0..1 unit coordinates the elements work in.
    const double yb = (ymin - kBottom) / span;
    const double yt = (ymax - kBottom) / span;
    // Converted with the old ranges, through the current elements' axes.
    const SkewTAxes& axes = *isotherms_;
    pt_ = axes.pressureAt(yt);
    pb_ = axes.pressureAt(yb);
    // Both temperature limits are read at the bottom height yb. The temperature range is therefore
    // the one along the bottom pressure, between the box's lower corners.
    tmin_ = axes.temperatureAt(xl, yb);
    tmax_ = axes.temperatureAt(xr, yb);
}
