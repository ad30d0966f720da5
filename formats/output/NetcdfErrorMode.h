#pragma once

#include <cerrno>
#include <string>

#include <netcdfcpp.h>

// Switches the netCDF class library to silent, non-fatal error handling for
// the lifetime of the object (its default prints and ends the process on
// the first error), and restores the previous mode afterwards. Used as the
// first base of ClassNcFile so that the mode holds before the file is
// created and until after it is closed.
class NetcdfErrorMode
{
public:
    // errno is cleared so that a failed create can tell the system's reason.
    NetcdfErrorMode() : errors_(NcError::silent_nonfatal) { errno = 0; }
    virtual ~NetcdfErrorMode() {}

    NetcdfErrorMode(const NetcdfErrorMode&) = delete;
    NetcdfErrorMode& operator=(const NetcdfErrorMode&) = delete;

    // The library's text for its most recent error; empty when it has none.
    std::string lastErrorText()
    {
        const int err = errors_.get_err();
        return err == NC_NOERR ? std::string() : std::string(nc_strerror(err));
    }

private:
    NcError errors_;
};
