#pragma once

#include <string>

// The kinds of line of the line-record files (PIRL, QUVAN, Lofta).
enum class LineKind {
    None,              // no kind, or recognised and ignored
    Data,              // D S
    LaunchObs,         // D A
    Launch,            // T L (LAU)
    PtuWindTime,       // T T
    FormatVersion,     // T F
    Project,           // COM Project Name/...
    Aircraft,          // COM Aircraft Type/ID:
    OperatorComments,  // COM Operator Name/Comments
    OperatorName,      // COM Operator Name:
    CommentsOnly,      // COM Operator Comments:
    StandardComments,  // COM Standard Comments:
    DataType,          // COM Data Type/Data Channel
    ObsSource,         // COM Pre-launch Obs Data Sy
    LaunchPosition,    // COM Pre-launch Obs (lon,la / COM Launch Obs (lon,lat,al
    Sonde,             // COM Sonde ID/ID$/...
    SondeType,         // COM Sonde Type/ID/Ver/Batt
    PressureOffset     // COM Sonde Dynamic Errors
};

// One line kind of a line-record file: the two key characters and, for
// comment lines (T C), the 27-character label.
class LineKey {
public:
    LineKey(char key1, char key2, const std::string& text);
    virtual ~LineKey();

    // Both characters and the text equal.
    bool matches(const LineKey& other) const;

    const std::string& text() const { return text_; }

private:
    char key1_;
    char key2_;
    std::string text_;
};
