#pragma once
// The profile graph the XY Graph page fills: two groups of series, each
// group drawn against its own value axis (horizontal) with one vertical
// axis (time, pressure or altitude) shared by both, and five texts.
// Group 1 uses the primary value axis, group 0 the secondary one.

#include <string>
#include <vector>

#include "export/ImageKind.h"
#include "xy/GraphSeries.h"

class Graph {
public:
    Graph() = default;
    virtual ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Empties both groups.
    virtual void clear();
    // Hands everything to the drawing surface; subtitle is shown with the
    // stamp text after it.
    virtual void draw(bool invertVertical, const std::string& subtitle) = 0;
    virtual void print() {}
    virtual void unzoom() {}
    virtual void maximize() {}
    // Mouse move over the drawing surface (control pixels).
    virtual void mouseMove(short /*button*/, short /*shift*/, int /*x*/, int /*y*/) {}
    virtual void setMarkPoints(bool /*mark*/) {}
    // index: 0 "No Grid", 1 "X Grid", 2 "Y Grid", 3 "XY Grid".
    virtual void setGridLines(int /*index*/) {}
    // width and height in pixels, each held to ImageExport's range; true
    // when the image file was written.
    virtual bool exportImage(const std::string& /*path*/, int /*width*/, int /*height*/,
                             ImageKind /*kind*/)
    {
        return false;
    }
    virtual void drawAnnotations(bool invertVertical) = 0;

    // Appends a copy to group 0 when group is 0, else to group 1.
    void addSeries(int group, const GraphSeries& series);
    void setTexts(const std::string& title, const std::string& group0Label,
                  const std::string& group1Label, const std::string& verticalLabel,
                  const std::string& stamp);

    // group 0 or (any other value) group 1.
    const std::vector<GraphSeries>& group(int group) const { return group == 0 ? group0_ : group1_; }
    const std::string& title() const { return title_; }
    const std::string& group0Label() const { return group0Label_; }
    const std::string& group1Label() const { return group1Label_; }
    const std::string& verticalLabel() const { return verticalLabel_; }
    const std::string& stamp() const { return stamp_; }

protected:
    std::vector<GraphSeries> group0_;
    std::vector<GraphSeries> group1_;
    std::string title_;
    std::string group0Label_;
    std::string group1Label_;
    std::string verticalLabel_;
    std::string stamp_;
};
