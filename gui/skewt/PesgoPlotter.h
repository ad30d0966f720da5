#pragma once
// The skew-T plotter on the graph control: the two traces become the
// control's two data subsets (temperature red, dew point blue), every
// segment, marker and text an annotation; render() hands all of it to the
// control at once. Consecutive segments that join with the same colour and
// style form one polyline (a start annotation and continuations).

#include "skewt/SkewTPlotter.h"

#include <string>
#include <vector>

class GraphControl;

class PesgoPlotter : public SkewTPlotter {
public:
    // control: not owned, must outlive the plotter.
    explicit PesgoPlotter(GraphControl& control);
    ~PesgoPlotter() override;

    void reset() override;
    void render() override;
    void addPoint1(double x, double y) override;
    void addPoint2(double x, double y) override;
    void addMarker(double x, double y, int colourCode) override;
    void addText(const std::string& text, double x, double y, int colourCode) override;
    void axisExtents(double& xmin, double& xmax, double& ymin, double& ymax) override;
    void addSegment(double x1, double y1, double x2, double y2, int colourCode,
                    bool dashed) override;
    void setTitle(const std::string& text) override;
    void setSubtitle(const std::string& text) override;
    void setMarkPoints(bool mark) override;
    double aspectRatio() override;
    void print() override;
    void unzoom() override;
    void maximize() override;
    bool exportImage(const std::string& path, int width, int height, ImageKind kind) override;

    // The COLORREF (0x00BBGGRR) of a colour code: 1 red, 2 green, 3 blue,
    // 4 grey, anything else black.
    static int colourOf(int colourCode);

    int annotationCount() const { return annotationCount_; }

private:
    void addAnnotation(double x, double y, int type, int colour, const std::string& text);

    GraphControl& control_;  // not owned
    std::vector<double> x1_, y1_;  // first subset (temperature)
    std::vector<double> x2_, y2_;  // second subset (dew point)
    std::vector<double> annX_, annY_;
    std::vector<int> annType_, annColour_;
    std::string annText_;
    int annotationCount_ = 0;
    double lastX_ = 0.0, lastY_ = 0.0;
    int lastColour_ = 0;
    bool lastDashed_ = false;
    bool continuing_ = false;
    bool fresh_ = true;
};
