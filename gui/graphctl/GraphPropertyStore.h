#pragma once
// A GraphControl that keeps every value it is given and, when asked to,
// records each call in order. It draws nothing: GraphWidget derives from it
// and draws from the stored values; tests use it directly to see what a
// caller set. Recording is off unless turned on (a test that reads calls()
// turns it on): the program sets thousands of properties a draw and keeps
// only the current values.

#include "graphctl/GraphControl.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class GraphPropertyStore : public GraphControl {
public:
    // One recorded call: the operation ("bool", "short", "int", "double",
    // "text", "ishort", "iint", "idouble", "itext", "farray", "darray",
    // "iarray", "tarray", "hit", "print", "jpeg", "png"), the property or
    // method number, the index (-1 for none) and the value as text.
    struct Call {
        std::string op;
        int id;
        int index;
        std::string value;
    };

    GraphPropertyStore();
    ~GraphPropertyStore() override = default;

    void setBool(int id, bool value) override;
    void setShort(int id, short value) override;
    void setInt(int id, int value) override;
    void setDouble(int id, double value) override;
    void setText(int id, const std::string& value) override;
    int intValue(int id) const override;
    double doubleValue(int id) const override;
    std::string textValue(int id) const override;

    void setIndexedShort(int id, int index, short value) override;
    void setIndexedInt(int id, int index, int value) override;
    void setIndexedDouble(int id, int index, double value) override;
    void setIndexedText(int id, int index, const std::string& value) override;
    int indexedInt(int id, int index) const override;
    double indexedDouble(int id, int index) const override;
    std::string indexedText(int id, int index) const;

    void setFloatArray(int id, const float* values, int count) override;
    void setDoubleArray(int id, const double* values, int count) override;
    void setIntArray(int id, const int* values, int count) override;
    void setTextArray(int id, const std::string& tabTerminated, int count) override;

    void readIntPair(int id, int& first, int& second) const override;
    void hitTest(int x, int y) override;

    void printGraph(bool withDialog, int reserved1, int reserved2) override;
    bool exportJpeg(short width, short height, const std::string& path) override;
    bool exportPng(short width, short height, const std::string& path) override;

    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    void setWindowSize(int width, int height) { width_ = width; height_ = height; }

    // Stored values.
    bool hasValue(int id) const;
    const std::vector<double>& array(int id) const;      // float, double and int arrays
    const std::vector<std::string>& texts(int id) const; // text arrays, split at the tabs
    // Every index set on an indexed property, in increasing order.
    std::vector<int> indexes(int id) const;
    void setIntPair(int id, int first, int second) { pairs_[id] = {first, second}; }

    // Calls recorded since recording was turned on (or the last clear).
    void setRecording(bool on)
    {
        recording_ = on;
        if (!on) calls_.clear();
    }
    bool recording() const { return recording_; }
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

protected:
    // Called after every change so a drawing subclass can react
    // (property 108 actions included).
    virtual void changed(int /*id*/) {}
    // Hot spot under (x, y): type and index; the store reports none (0, -1).
    virtual std::pair<int, int> hotSpotAt(int /*x*/, int /*y*/) const { return {0, -1}; }
    virtual void doPrint(bool /*withDialog*/) {}
    virtual bool doExport(bool /*jpeg*/, int /*width*/, int /*height*/,
                          const std::string& /*path*/)
    {
        return false;
    }
    void record(const std::string& op, int id, int index, const std::string& value);

    std::map<int, double> numbers_;
    std::map<int, std::string> textsScalar_;
    std::map<std::pair<int, int>, double> indexedNumbers_;
    std::map<std::pair<int, int>, std::string> indexedTexts_;
    std::map<int, std::vector<double>> arrays_;
    std::map<int, std::vector<std::string>> textArrays_;
    std::map<int, std::pair<int, int>> pairs_;
    std::vector<Call> calls_;
    bool recording_ = false;
    int width_ = 800;
    int height_ = 600;
};
