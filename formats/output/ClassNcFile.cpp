/*
 * Creates a classic-format netCDF file for one sounding, replacing any regular file at the path,
 * and defines in the constructor its global attributes, the time dimension, base_time (written at
 * once) and one variable per column along time. Callers then hand each column to its put method,
 * which writes recordCount_ values, and end with closeFile. Every step goes through check, which
 * records the first failure in ok_ and errorText_; after it, further definitions and puts do
 * nothing and return false or null. startLibrary starts the netCDF library once per process under
 * a lock.
 */
#include "output/ClassNcFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/BuildInfo.h"

namespace {

// The reason of a write at the start of the file path, which is then left
// empty; 0 when the write succeeds or the file cannot be opened.
int firstWriteError(const std::string& path)
{
    // Without O_CREAT only a file that already exists is opened; a missing file gives 0.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const char header[8] = {};
    int why = 0;
    // Eight zero bytes at offset 0 test whether the file can take a write at all; on success the
    // file is cut back to empty.
    if (::pwrite(fd, header, sizeof header, 0) < 0)
        why = errno;
    else if (::ftruncate(fd, 0) != 0)
        why = 0;
    ::close(fd);
    return why;
}

}  // namespace

// A negative record count is taken as 0, which makes time the unlimited dimension and makes the
// puts write nothing.
ClassNcFile::ClassNcFile(const std::string& path, int baseTime,
                         int recordCount, float badValue, const std::string& shownName)
    : NetcdfErrorMode(),
      NcFile(replaceablePath(path).c_str(), NcFile::Replace, nullptr, 0,
             NcFile::Classic),
      baseTime_(baseTime),
      recordCount_(recordCount > 0 ? recordCount : 0),
      badValue_(badValue),
      ok_(true),
      timeDim_(nullptr), baseTimeVar_(nullptr), timeOffsetVar_(nullptr),
      timeVar_(nullptr), presVar_(nullptr), tdryVar_(nullptr), dpVar_(nullptr),
      rhVar_(nullptr), uWindVar_(nullptr), vWindVar_(nullptr),
      wspdVar_(nullptr), wdirVar_(nullptr), dzVar_(nullptr),
      rangeVar_(nullptr), qpVar_(nullptr), qtVar_(nullptr), qrhVar_(nullptr),
      quVar_(nullptr), qvVar_(nullptr), qwindVar_(nullptr), mrVar_(nullptr),
      vtVar_(nullptr), thetaVar_(nullptr), thetaEVar_(nullptr),
      thetaVVar_(nullptr), latVar_(nullptr), lonVar_(nullptr),
      altVar_(nullptr), gpsAltVar_(nullptr)
{
    // name is the file's name in error texts: shownName when given, else path.
    const std::string& name = shownName.empty() ? path : shownName;
    // An empty path or an existing non-regular file (a directory, a device) is refused; the
    // library was then given an empty name too.
    if (replaceablePath(path).empty()) {
        check(false, path.empty() ? std::string("no file name")
                                  : "cannot create " + name + " (not a regular file)");
        return;
    }
    if (!is_valid()) {
        // The library's own error, which is the system's reason when a
        // call of the system failed (a full file system); errno is only
        // what the library did last (such as removing what it had made).
        const std::string library = lastErrorText();
        // errno is taken before firstWriteError, whose own system calls would change it.
        const int reason = errno;
        // When its first write fails, the library removes the file and
        // tells the removal's failure instead where the name cannot be
        // removed (a descriptor's name: "Operation not permitted"); the
        // file is still there then, and the write is tried again for its
        // reason (a full file system, the file size limit).
        const int writeReason = firstWriteError(path);
        ok_ = false;
        // The reason shown is the first there is of: the retried write's error, the library's
        // text, errno; with none, the text is just "netCDF: cannot create" and the name.
        errorText_ = "netCDF: cannot create " + name
                     + (writeReason ? std::string(" (") + std::strerror(writeReason) + ")"
                        : !library.empty() ? " (" + library + ")"
                        : reason        ? std::string(" (") + std::strerror(reason) + ")"
                                        : std::string());
        return;
    }

    // Global attributes.
    check(add_att("bad_value_flag", badValue_), "attribute bad_value_flag");
    // The global attributes run on without returning; addGlobalText does nothing after a failure,
    // and the test below stops before the dimension is made.
    addGlobalText("movra_platform", "class");
    addGlobalText("history", "ClassNcFile");
    BuildInfo build;
    if (build.has("SVNREVISION"))
        addGlobalText("SvnRevision", build.value("SVNREVISION"));
    if (build.has("SVNLASTCHANGEDDATE"))
        addGlobalText("SvnLastChangedDate", build.value("SVNLASTCHANGEDDATE"));
    if (!ok_)
        return;

    // A dimension of size 0 is the unlimited (record) dimension.
    timeDim_ = recordCount_ > 0 ? add_dim("time", recordCount_)
                                : add_dim("time");
    if (!check(timeDim_ != nullptr, "dimension time"))
        return;

    baseTimeVar_ = add_var("base_time", ncInt);
    if (!check(baseTimeVar_ != nullptr, "variable base_time"))
        return;
    // These steps are checked one after another without returning; check keeps the first failure's
    // text and later failures leave it alone.
    check(baseTimeVar_->add_att("long_name", "sounding launch time"),
          "attribute base_time:long_name");
    check(baseTimeVar_->add_att("units", "seconds since 1970-01-01 00:00:00 UTC"),
          "attribute base_time:units");
    check(baseTimeVar_->put(&baseTime_), "writing base_time");
    // The launch time is also stored as readable text, e.g. base time 0 gives "Thu Jan  1 00:00:00
    // 1970" under UTC.
    check(baseTimeVar_->add_att("string", launchTimeText(baseTime_).c_str()),
          "attribute base_time:string");
    if (!ok_)
        return;

    // time_offset and time take no missing_value attribute, but addVariable still gives them a
    // _FillValue.
    timeOffsetVar_ = addVariable("time_offset", ncFloat, "seconds since base_time", "seconds", "", false);
    timeVar_ = addVariable("time", ncDouble, "time", "seconds since 1970-01-01 00:00:00 UTC", "", false);
    presVar_ = addVariable("pres", ncFloat, "pres", "hPa", "P", true);
    tdryVar_ = addVariable("tdry", ncFloat, "tdry", "degC", "T", true);
    dpVar_ = addVariable("dp", ncFloat, "dp", "degC", "T_d", true);
    rhVar_ = addVariable("rh", ncFloat, "rh", "percent", "rh", true);
    uWindVar_ = addVariable("u_wind", ncFloat, "u_wind", "m/s", "uwind", true);
    vWindVar_ = addVariable("v_wind", ncFloat, "v_wind", "m/s", "vwind", true);
    wspdVar_ = addVariable("wspd", ncFloat, "wspd", "m/s", "wspd", true);
    wdirVar_ = addVariable("wdir", ncFloat, "wdir", "degree", "wdir", true);
    dzVar_ = addVariable("dz", ncFloat, "dz", "m/s", "", true);
    rangeVar_ = addVariable("range", ncFloat, "range", "km", "", true);
    qpVar_ = addVariable("qp", ncFloat, "qp", "hPa", "", true);
    qtVar_ = addVariable("qt", ncFloat, "qt", "degC", "", true);
    qrhVar_ = addVariable("qrh", ncFloat, "qrh", "percent", "", true);
    quVar_ = addVariable("qu", ncFloat, "qu", "m/s", "", true);
    qvVar_ = addVariable("qv", ncFloat, "qv", "m/s", "", true);
    qwindVar_ = addVariable("qwind", ncFloat, "qwind", "m/s", "", true);
    mrVar_ = addVariable("mr", ncFloat, "mr", "gram/kg", "", true);
    vtVar_ = addVariable("vt", ncFloat, "vt", "K", "", true);
    thetaVar_ = addVariable("theta", ncFloat, "theta", "K", "", true);
    thetaEVar_ = addVariable("theta_e", ncFloat, "theta_e", "K", "", true);
    thetaVVar_ = addVariable("theta_v", ncFloat, "theta_v", "K", "", true);
    latVar_ = addVariable("lat", ncFloat, "north latitude", "degrees", "", true);
    // latVar_ is null when an earlier step failed or the variable could not be made, and the range
    // is then skipped.
    if (latVar_) {
        const float range[2] = {-90.0f, 90.0f};
        check(latVar_->add_att("valid_range", 2, range), "attribute lat:valid_range");
    }
    lonVar_ = addVariable("lon", ncFloat, "east longitude", "degrees", "", true);
    if (lonVar_) {
        const float range[2] = {-180.0f, 180.0f};
        check(lonVar_->add_att("valid_range", 2, range), "attribute lon:valid_range");
    }
    altVar_ = addVariable("alt", ncFloat, "altitude above MSL", "meters", "", true);
    gpsAltVar_ = addVariable("gpsalt", ncFloat, "gps reported altitude above MSL", "meters", "", true);
}

ClassNcFile::~ClassNcFile() = default;

int ClassNcFile::startLibrary()
{
    // The lock makes concurrent calls start the library once; started stays false after a failed
    // start, so the next call tries again.
    static std::mutex lock;
    static bool started = false;
    const std::lock_guard<std::mutex> hold(lock);
    // Taken and given back on this thread: what the library allocates next,
    // on this thread, is then there (the heap keeps the block).
    // (volatile: the allocation must happen)
    void* volatile reserve = std::malloc(kLibraryReserve);
    // The reserve is tried on every call, even after a start, so short memory is always reported
    // as NC_ENOMEM before the library runs.
    if (!reserve)
        return NC_ENOMEM;
    std::free(reserve);
    if (started)
        return NC_NOERR;
    const int status = nc_initialize();
    started = status == NC_NOERR;
    return status;
}

std::string ClassNcFile::replaceablePath(const std::string& path)
{
    struct stat info;
    if (path.empty())
        return std::string();
    // A path that does not exist yet is kept, so a new file can be made; only an existing
    // non-regular file is refused.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return std::string();
    return path;
}

bool ClassNcFile::check(bool result, const std::string& what)
{
    // Only the first failure sets errorText_; result is returned unchanged so that calls can be
    // chained with &&.
    if (!result && ok_) {
        ok_ = false;
        const std::string reason = lastErrorText();
        errorText_ = "netCDF: " + what + (reason.empty() ? "" : ": " + reason);
    }
    return result;
}

NcVar* ClassNcFile::addVariable(const std::string& name, NcType type,
                                const std::string& longName,
                                const std::string& units,
                                const std::string& fieldType,
                                bool withMissingValue)
{
    // No variable once the file has failed or the time dimension is missing, so every later put on
    // it returns false.
    if (!ok_ || !timeDim_)
        return nullptr;
    NcVar* var = add_var(name.c_str(), type, timeDim_);
    if (!check(var != nullptr, "variable " + name))
        return nullptr;
    bool good = check(var->add_att("long_name", longName.c_str()),
                      "attribute " + name + ":long_name")
                && check(var->add_att("units", units.c_str()),
                         "attribute " + name + ":units");
    if (good && withMissingValue)
        good = check(var->add_att("missing_value", badValue_),
                     "attribute " + name + ":missing_value");
    if (good && !fieldType.empty())
        good = check(var->add_att("field_type", fieldType.c_str()),
                     "attribute " + name + ":field_type");
    // _FillValue takes the variable's own type: a double for ncDouble, the float badValue_
    // otherwise.
    if (good) {
        if (type == ncDouble)
            good = check(var->add_att("_FillValue", static_cast<double>(badValue_)),
                         "attribute " + name + ":_FillValue");
        else
            good = check(var->add_att("_FillValue", badValue_),
                         "attribute " + name + ":_FillValue");
    }
    // A variable whose attributes failed is returned as null, though it exists in the file.
    return good ? var : nullptr;
}

bool ClassNcFile::addGlobalText(const std::string& name,
                                const std::string& value)
{
    if (!ok_)
        return false;
    return check(add_att(name.c_str(), value.c_str()), "attribute " + name);
}

std::string ClassNcFile::launchTimeText(int secondsSince1970)
{
    // ctime form, in local time (the programs run with TZ at UTC).
    const std::time_t t = secondsSince1970;
    char buffer[64];
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return std::string();
    // %e pads the day with a space, giving the 24-character ctime form; substr keeps the text at
    // 24 characters.
    if (std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &tm) == 0)
        return std::string();
    return std::string(buffer).substr(0, 24);
}

bool ClassNcFile::putFloats(NcVar* var, const float* values, const char* name)
{
    if (!ok_ || !var)
        return false;
    // An unlimited dimension of no records: nothing to write.
    if (recordCount_ == 0)
        return true;
    // Writes recordCount_ values from the first record, so values must hold at least that many;
    // with no records the put above succeeded without writing.
    return check(var->put(values, recordCount_),
                 std::string("writing ") + name);
}

bool ClassNcFile::putTimeOffset(const float* v) { return putFloats(timeOffsetVar_, v, "time_offset"); }

bool ClassNcFile::putTime(const double* values)
{
    if (!ok_ || !timeVar_)
        return false;
    if (recordCount_ == 0)
        return true;
    // Same rule as putFloats, for the double time column.
    return check(timeVar_->put(values, recordCount_), "writing time");
}

bool ClassNcFile::putPres(const float* v) { return putFloats(presVar_, v, "pres"); }
bool ClassNcFile::putTdry(const float* v) { return putFloats(tdryVar_, v, "tdry"); }
bool ClassNcFile::putDp(const float* v) { return putFloats(dpVar_, v, "dp"); }
bool ClassNcFile::putRh(const float* v) { return putFloats(rhVar_, v, "rh"); }
bool ClassNcFile::putUWind(const float* v) { return putFloats(uWindVar_, v, "u_wind"); }
bool ClassNcFile::putVWind(const float* v) { return putFloats(vWindVar_, v, "v_wind"); }
bool ClassNcFile::putWspd(const float* v) { return putFloats(wspdVar_, v, "wspd"); }
bool ClassNcFile::putWdir(const float* v) { return putFloats(wdirVar_, v, "wdir"); }
bool ClassNcFile::putDz(const float* v) { return putFloats(dzVar_, v, "dz"); }
bool ClassNcFile::putMr(const float* v) { return putFloats(mrVar_, v, "mr"); }
bool ClassNcFile::putVt(const float* v) { return putFloats(vtVar_, v, "vt"); }
bool ClassNcFile::putTheta(const float* v) { return putFloats(thetaVar_, v, "theta"); }
bool ClassNcFile::putThetaE(const float* v) { return putFloats(thetaEVar_, v, "theta_e"); }
bool ClassNcFile::putThetaV(const float* v) { return putFloats(thetaVVar_, v, "theta_v"); }
bool ClassNcFile::putLat(const float* v) { return putFloats(latVar_, v, "lat"); }
bool ClassNcFile::putLon(const float* v) { return putFloats(lonVar_, v, "lon"); }
bool ClassNcFile::putAlt(const float* v) { return putFloats(altVar_, v, "alt"); }
bool ClassNcFile::putGpsAlt(const float* v) { return putFloats(gpsAltVar_, v, "gpsalt"); }

bool ClassNcFile::closeFile()
{
    // This failure is recorded only when none came before, as check keeps the first text.
    if (!is_valid())
        return check(false, "closing a file that is not open");
    return check(close(), "closing the file");
}

bool ClassNcFile::ok() const
{
    return ok_;
}

const std::string& ClassNcFile::errorText() const
{
    // errorText_ stays empty while ok() is true.
    return errorText_;
}
