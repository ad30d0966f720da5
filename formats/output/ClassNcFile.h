#pragma once

#include <cstddef>
#include <string>

#include <netcdfcpp.h>

#include "output/NetcdfErrorMode.h"

// The netCDF file of a sounding: classic format, replacing an existing file,
// one dimension "time" of the record count (0 = unlimited), the global
// attributes, the scalar "base_time" (s since 1970-01-01 00:00:00 UTC,
// written at once) and every record variable with its attributes, all
// defined by the constructor. One put operation per written variable, each
// taking record-count values and writing them from record 0.
//
// A path that exists but is not a regular file (a device, a pipe, a
// directory) is refused: nothing is created or removed.
//
// Every library call is checked: ok() is false as soon as one failed (the
// first failure is in errorText()); operations on a file that failed to be
// created or defined do nothing and return false. The destructor closes the
// file through the base; closeFile() closes it earlier and reports whether
// that succeeded.
class ClassNcFile : private NetcdfErrorMode, public NcFile
{
public:
    // path: file to create; baseTime: launch time, s since 1970; recordCount:
    // records of every variable; badValue: missing value (-999); shownName:
    // the file's name in error texts, when path is another name of it (an
    // output's temporary file by its descriptor); path when empty.
    ClassNcFile(const std::string& path, int baseTime, int recordCount,
                float badValue, const std::string& shownName = std::string());
    ~ClassNcFile() override;

    // Starts the netCDF library (nc_initialize), once per process, ahead of
    // its first file, and makes sure before every file that the memory the
    // library takes is there: where an allocation fails during its start or
    // while it creates a file, the library aborts the process or faults
    // instead of reporting it. NC_NOERR when ready; NC_ENOMEM, with nothing
    // started, when kLibraryReserve bytes cannot be had; else the library's
    // error. Safe on any thread.
    static int startLibrary();
    // What the library's start and a file's creation take at most, with
    // room to spare (measured: some 300 kB and 500 kB; more makes runs
    // that would succeed fail as out of memory).
    static constexpr std::size_t kLibraryReserve = 4 * 1024 * 1024;

    // Defines a float or double variable over "time" with "long_name",
    // "units", optionally "missing_value", "field_type" when not empty, and
    // "_FillValue" in the variable's type. Null on failure.
    NcVar* addVariable(const std::string& name, NcType type,
                       const std::string& longName, const std::string& units,
                       const std::string& fieldType, bool withMissingValue);
    // Adds a global text attribute.
    bool addGlobalText(const std::string& name, const std::string& value);

    // ctime-form text of a time (s since 1970) without its newline, e.g.
    // "Tue May 23 21:03:59 2006" (local time; the programs run in UTC).
    static std::string launchTimeText(int secondsSince1970);

    bool putTimeOffset(const float* values);  // s since base_time
    bool putTime(const double* values);       // s since 1970
    bool putPres(const float* values);        // hPa
    bool putTdry(const float* values);        // degC
    bool putDp(const float* values);          // degC
    bool putRh(const float* values);          // percent
    bool putUWind(const float* values);       // m/s
    bool putVWind(const float* values);       // m/s
    bool putWspd(const float* values);        // m/s
    bool putWdir(const float* values);        // degree
    bool putDz(const float* values);          // m/s
    bool putMr(const float* values);          // g/kg
    bool putVt(const float* values);          // K
    bool putTheta(const float* values);       // K
    bool putThetaE(const float* values);      // K
    bool putThetaV(const float* values);      // K
    bool putLat(const float* values);         // degrees north
    bool putLon(const float* values);         // degrees east
    bool putAlt(const float* values);         // m
    bool putGpsAlt(const float* values);      // m

    // Closes the file; false when closing failed or the file is not open.
    bool closeFile();

    bool ok() const;
    const std::string& errorText() const;

private:
    // The path, or an empty one when it names something other than a
    // regular file: the library removes whatever it replaces, which must
    // never be a device such as /dev/null, a pipe or a directory.
    static std::string replaceablePath(const std::string& path);

    bool check(bool result, const std::string& what);
    bool putFloats(NcVar* var, const float* values, const char* name);

    int baseTime_;
    int recordCount_;
    float badValue_;
    bool ok_;
    std::string errorText_;

    NcDim* timeDim_;
    NcVar* baseTimeVar_;
    NcVar* timeOffsetVar_;
    NcVar* timeVar_;
    NcVar* presVar_;
    NcVar* tdryVar_;
    NcVar* dpVar_;
    NcVar* rhVar_;
    NcVar* uWindVar_;
    NcVar* vWindVar_;
    NcVar* wspdVar_;
    NcVar* wdirVar_;
    NcVar* dzVar_;
    NcVar* rangeVar_;
    NcVar* qpVar_;
    NcVar* qtVar_;
    NcVar* qrhVar_;
    NcVar* quVar_;
    NcVar* qvVar_;
    NcVar* qwindVar_;
    NcVar* mrVar_;
    NcVar* vtVar_;
    NcVar* thetaVar_;
    NcVar* thetaEVar_;
    NcVar* thetaVVar_;
    NcVar* latVar_;
    NcVar* lonVar_;
    NcVar* altVar_;
    NcVar* gpsAltVar_;
};
