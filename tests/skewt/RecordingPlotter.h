/*
 * Implements SkewTPlotter by turning each call into data a test can inspect. Control calls (reset,
 * render, axisExtents, the two titles, setMarkPoints, print, unzoom, maximize, exportImage) append
 * a name to calls, while drawing calls append their arguments to segments, texts, markers or the
 * two point lists and one letter to order. reset() empties the drawing collections and order but
 * leaves calls, exports and renders alone, so one log spans several redraws. Tests steer the
 * replies by setting extents and aspect before the code under test asks for them.
 */
#pragma once
// A SkewTPlotter that records every call: the call names in order, and the
// segments, texts, markers and trace points since the last reset().

#include "skewt/SkewTPlotter.h"

#include <string>
#include <utility>
#include <vector>

class RecordingPlotter : public SkewTPlotter {
public:
    struct Segment {
        double x1, y1, x2, y2;
        int colour;
        bool dashed;
    };
    struct Text {
        std::string text;
        double x, y;
        int colour;
    };
    struct Marker {
        double x, y;
        int colour;
    };
    struct Export {
        std::string path;
        int width, height;
        ImageKind kind;
    };

    void reset() override
    {
        calls.push_back("reset");
        segments.clear();
        texts.clear();
        markers.clear();
        points1.clear();
        points2.clear();
        order.clear();
    }
    void render() override { calls.push_back("render"); ++renders; }
    void addPoint1(double x, double y) override
    {
        points1.emplace_back(x, y);
        order.push_back('1');
    }
    void addPoint2(double x, double y) override
    {
        points2.emplace_back(x, y);
        order.push_back('2');
    }
    void addMarker(double x, double y, int c) override
    {
        markers.push_back({x, y, c});
        order.push_back('m');
    }
    void addText(const std::string& t, double x, double y, int c) override
    {
        texts.push_back({t, x, y, c});
        order.push_back('t');
    }
    // Hands back extents in xmin, xmax, ymin, ymax order; the default unit square reads as an
    // unzoomed view until a test overwrites it.
    void axisExtents(double& xmin, double& xmax, double& ymin, double& ymax) override
    {
        calls.push_back("axisExtents");
        xmin = extents[0];
        xmax = extents[1];
        ymin = extents[2];
        ymax = extents[3];
    }
    void addSegment(double x1, double y1, double x2, double y2, int c, bool dashed) override
    {
        segments.push_back({x1, y1, x2, y2, c, dashed});
        order.push_back('s');
    }
    void setTitle(const std::string& t) override { calls.push_back("setTitle:" + t); }
    void setSubtitle(const std::string& t) override { calls.push_back("setSubtitle:" + t); }
    void setMarkPoints(bool m) override
    {
        markPoints_ = m;
        calls.push_back(m ? "setMarkPoints:1" : "setMarkPoints:0");
    }
    double aspectRatio() override { return aspect; }
    void print() override { calls.push_back("print"); }
    void unzoom() override { calls.push_back("unzoom"); }
    void maximize() override { calls.push_back("maximize"); }
    // Always returns true after recording the request, whatever the path or size.
    bool exportImage(const std::string& path, int w, int h, ImageKind kind) override
    {
        calls.push_back("exportImage");
        exports.push_back({path, w, h, kind});
        return true;
    }

    // Texts of one colour code whose first characters are prefix.
    std::vector<std::string> textsOf(int colour, const std::string& prefix = "|") const
    {
        std::vector<std::string> out;
        for (const Text& t : texts)
            if (t.colour == colour && t.text.rfind(prefix, 0) == 0)
                out.push_back(t.text);
        return out;
    }

    std::vector<std::string> calls;
    std::vector<Segment> segments;
    std::vector<Text> texts;
    std::vector<Marker> markers;
    std::vector<std::pair<double, double>> points1, points2;
    std::string order;  // s segment, t text, m marker, 1 / 2 trace points
    std::vector<Export> exports;
    double extents[4] = {0.0, 1.0, 0.0, 1.0};
    double aspect = 1.0;
    int renders = 0;
};
