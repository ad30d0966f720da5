#pragma once
// The graph surface that the profile graph and the skew-T plotter draw on.
//
// It is driven the way the original graph control was: numbered properties
// (some indexed), arrays handed over by property number, a value read-back,
// a hit test, a print method and two image-export methods, and two events
// (mouse move and "the user zoomed"). The meaning of each number is this
// control's; the callers only set and read them in the order their designs
// fix. GraphPropertyStore keeps every value; GraphWidget draws from them.
//
// Property numbers used by the callers (and understood by GraphWidget):
//   1  control handle (read only)         3  bool  show annotations
//   4  int   desk colour                  5  int   graph background colour
//   8  int   graph foreground/back colour 9  text  main title
//   10 text  subtitle                     11 int   number of subsets
//   12 int   points per subset            14 bool  allow popup menu
//   19 int   font size                    20, 24 text font faces
//   32 text  group-1 value axis label     33 text  vertical axis label
//   40, 41, 42, 48, 54, 55, 74, 83, 86, 98, 143, 144, 145, 153, 165, 184,
//   207, 209, 210, 223, 226, 271, 280 : appearance settings
//   43 int   grid lines (3 none, 2 X, 1 Y, 0 both)
//   56, 57   double fixed range of the vertical axis (with 55 = 3)
//   58 int   group-1 axis range mode (0 auto, 1 min, 2 max, 3 both)
//   59, 60   double group-1 axis minimum / maximum (read back: current range)
//   64 bool, 66 bool mark data points
//   93 double null-data value (-999)
//   100..103 double visible extents xmin, xmax, ymin, ymax (read only)
//   108 int  action: 0 redraw after new data, 1 begin and 2 end annotations,
//            4 maximize, 8 print, 19 unzoom
//   131 [i] text subset label            132 [i] int subset colour (COLORREF)
//   133 [i] int subset line type         134 [i] int subset point type
//   146 [i] double annotation x (index -1 with 0: clear all annotations)
//   147 [i] double annotation y          148 [i] text annotation text
//   174 [i] int annotation colour         179 [i] int annotation symbol
//   180 [i] short subset reserved        211 bool invert vertical axis
//   232 short number of subsets on the second (group-0) value axis
//   233 text group-0 value axis label
//   236 int, 237, 238 double: group-0 axis range mode, minimum, maximum
// Arrays: 2135 float x data, 2140 float y data (subset after subset);
//   3291 double annotation x, 3292 double annotation y, 3246 int annotation
//   types, 3236 int annotation colours, 3293 text annotation texts (each
//   followed by a tab).
// Read-back pairs: 2637 the cursor point (control pixels), 2610 the hot spot
//   under the last hit-tested point (type, index; type 6 = annotation).
// Colours are COLORREF values, 0x00BBGGRR.

#include <functional>
#include <string>

class GraphControl {
public:
    virtual ~GraphControl() = default;

    // Scalar properties.
    virtual void setBool(int id, bool value) = 0;
    virtual void setShort(int id, short value) = 0;
    virtual void setInt(int id, int value) = 0;
    virtual void setDouble(int id, double value) = 0;
    virtual void setText(int id, const std::string& value) = 0;
    virtual int intValue(int id) const = 0;        // bool, short and int properties
    virtual double doubleValue(int id) const = 0;
    virtual std::string textValue(int id) const = 0;

    // Indexed properties.
    virtual void setIndexedShort(int id, int index, short value) = 0;
    virtual void setIndexedInt(int id, int index, int value) = 0;
    virtual void setIndexedDouble(int id, int index, double value) = 0;
    virtual void setIndexedText(int id, int index, const std::string& value) = 0;
    virtual int indexedInt(int id, int index) const = 0;
    virtual double indexedDouble(int id, int index) const = 0;

    // Whole arrays handed over by property number.
    virtual void setFloatArray(int id, const float* values, int count) = 0;
    virtual void setDoubleArray(int id, const double* values, int count) = 0;
    virtual void setIntArray(int id, const int* values, int count) = 0;
    // Texts each followed by a tab character; count is the number of texts.
    virtual void setTextArray(int id, const std::string& tabTerminated, int count) = 0;

    // Value read-back of a pair (2637 cursor point, 2610 hot spot).
    virtual void readIntPair(int id, int& first, int& second) const = 0;
    // Finds what lies under the control point (x, y); read it with 2610.
    virtual void hitTest(int x, int y) = 0;

    // Methods: print (126), image export (498 JPEG, 499 PNG).
    virtual void printGraph(bool withDialog, int reserved1, int reserved2) = 0;
    virtual bool exportJpeg(short width, short height, const std::string& path) = 0;
    virtual bool exportPng(short width, short height, const std::string& path) = 0;

    // Size of the control's window in pixels.
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;

    // Events raised to the owner: mouse move (button, shift, x, y) and the
    // report that the user zoomed (the original control's event 12).
    std::function<void(short, short, int, int)> mouseMoved;
    std::function<void()> zoomed;
};
