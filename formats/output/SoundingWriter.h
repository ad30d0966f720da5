#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/DataConstants.h"

// The run's (name, value) attribute texts handed to every writer.
typedef std::vector<std::pair<std::string, std::string>> WriterAttributes;

// Base of the output writers. Each writer writes its whole file in its
// constructor; afterwards ok() tells whether the file was written whole
// (every byte reached the stream / every library call succeeded) and
// errorText() says what went wrong first.
//
// Column arrays handed to the writers hold rowCount doubles each, -999 for a
// missing value; units: time s since launch, pressure hPa, temperature degC,
// RH %, wind speed m/s, direction deg, U/V m/s, latitude/longitude deg
// (north/east positive), altitudes m, ascent rate m/s. A null array is an
// absent column.
class SoundingWriter
{
public:
    explicit SoundingWriter(const std::string& fileName);
    virtual ~SoundingWriter();

    // The chosen value formatted (first when useFirst, else second).
    virtual std::string formatChoice(const std::string& format, double first,
                                     double second, bool useFirst);
    // The value formatted, or the replacement formatted with the same format
    // when the value equals -999 exactly.
    virtual std::string formatOr(const std::string& format, double value,
                                 double replacement);
    virtual std::string formatIntOr(const std::string& format, int value,
                                    int replacement);
    virtual std::string format(const std::string& format, double value);

    // |angle| (degrees) as "<degrees> <minutes>", e.g. 105.1234 -> "105 07.40";
    // the sign is dropped, rounded minutes are not carried into the degrees.
    std::string degreesMinutes(double angle);

    const std::string& fileName() const;

    // True when the whole file was written.
    bool ok() const;
    // The first failure, empty when ok().
    const std::string& errorText() const;

protected:
    // Records a failure (the first text is kept).
    void fail(const std::string& text);
    // Flushes the stream and records a failure when it is in a failed state,
    // with the system's reason of the write that failed (errno, which the
    // constructor clears) and the file name: "CLASS file: No space left on
    // device (x.cls)". Returns true when the stream is good.
    bool checkStream(std::ostream& out, const char* what);

    // The value at row i of an optional column: -999 when the column is absent.
    static double at(const double* column, int i)
    {
        return column ? column[i] : kMissingValue;
    }

private:
    std::string fileName_;
    bool ok_;
    std::string errorText_;
};
