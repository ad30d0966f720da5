#pragma once
// The drawing surface of the skew-T diagram. Every coordinate handed to a
// plotter is a plot coordinate: both axes run 0..1 after reset(). Colour
// codes: 0 black, 1 red, 2 green, 3 blue, 4 grey.

#include "export/ImageKind.h"

#include <string>

class SkewTPlotter {
public:
    SkewTPlotter() = default;
    virtual ~SkewTPlotter() = default;
    SkewTPlotter(const SkewTPlotter&) = delete;
    SkewTPlotter& operator=(const SkewTPlotter&) = delete;

    // Prepares an empty diagram (axes 0..1); re-applies the mark-points flag.
    virtual void reset() = 0;
    // Hands everything collected since reset() to the surface.
    virtual void render() = 0;
    // A point of the dew-point trace (the second data subset).
    virtual void addPoint1(double x, double y) = 0;
    // A point of the temperature trace (the first data subset).
    virtual void addPoint2(double x, double y) = 0;
    virtual void addMarker(double x, double y, int colourCode) = 0;
    virtual void addText(const std::string& text, double x, double y, int colourCode) = 0;
    // The currently visible plot range.
    virtual void axisExtents(double& xmin, double& xmax, double& ymin, double& ymax) = 0;
    virtual void addSegment(double x1, double y1, double x2, double y2, int colourCode,
                            bool dashed) = 0;
    virtual void setTitle(const std::string& text) = 0;
    virtual void setSubtitle(const std::string& text) = 0;
    virtual void setMarkPoints(bool mark) = 0;
    // Height / width of the drawing window (pixels over pixels).
    virtual double aspectRatio() = 0;
    virtual void print() = 0;
    virtual void unzoom() = 0;
    virtual void maximize() = 0;
    // width and height in pixels, each held to ImageExport's range; true
    // when the image file was written.
    virtual bool exportImage(const std::string& path, int width, int height, ImageKind kind) = 0;

    bool markPoints() const { return markPoints_; }

protected:
    bool markPoints_ = false;
};
