#pragma once
// The profile graph on the graph control: the series become data subsets
// (group 1 first, then group 0), the level points become annotations, and
// an annotation under the mouse shows its label in a hover tip.

#include <QPointer>

#include <string>
#include <vector>

#include "dialogs/Tip.h"
#include "xy/Graph.h"

class GraphControl;
class QWidget;


class XYGraph : public Graph {
public:
    // control: not owned, must outlive the graph. owner: the parent of the
    // hover tip (may be null).
    XYGraph(GraphControl& control, QWidget* owner);
    ~XYGraph() override;

    void clear() override;
    void draw(bool invertVertical, const std::string& subtitle) override;
    void print() override;
    void unzoom() override;
    void maximize() override;
    void mouseMove(short button, short shift, int x, int y) override;
    void setMarkPoints(bool mark) override;
    void setGridLines(int index) override;
    bool exportImage(const std::string& path, int width, int height, ImageKind kind) override;
    void drawAnnotations(bool invertVertical) override;

    // The labels of the annotations shown, in annotation order.
    const std::vector<std::string>& annotationLabels() const { return labels_; }
    bool annotationsPresent() const { return annotationsPresent_; }
    // The hover tip shown (null when none) and the annotation it shows.
    Tip* tip() const { return tip_.data(); }
    int tipIndex() const { return tipIndex_; }
    bool markPoints() const { return markPoints_; }

private:
    void destroyTip();

    GraphControl& control_;
    int handle_ = 0;
    QWidget* owner_;
    std::vector<std::string> labels_;
    QPointer<Tip> tip_;
    int tipIndex_ = -1;
    bool annotationsPresent_ = false;
    bool markPoints_ = false;
    int gridIndex_ = 0;
};
