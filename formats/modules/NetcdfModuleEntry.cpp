// The entry of the netCDF output module (libtresk_netcdf.so), which carries
// NetcdfWriter and the netCDF library with it.

#include <new>
#include <type_traits>

#include <netcdf.h>

#include "modules/ModuleEntries.h"
#include "output/ClassNcFile.h"
#include "output/NetcdfWriter.h"

extern "C" __attribute__((visibility("default"))) Outcome treskStartNetcdfLibrary()
{
    const int started = ClassNcFile::startLibrary();
    if (started == NC_ENOMEM) throw std::bad_alloc();
    if (started == NC_NOERR) return Outcome::success();
    return Outcome::failure(std::string("netCDF: the library cannot be started: ") +
                            nc_strerror(started));
}

extern "C" __attribute__((visibility("default"))) Outcome treskWriteNetcdf(
    const NetcdfRequest& request)
{
    // The library cannot survive a failed allocation while it starts or
    // creates a file: it does not meet one.
    if (Outcome started = treskStartNetcdfLibrary(); !started) return started;
    const NetcdfWriter writer(request.fileName, request.rowCount, request.header,
                              request.attributes, request.time, request.pressure,
                              request.temperature, request.rh, request.windSpeed,
                              request.windDirection, request.u, request.v, request.latitude,
                              request.longitude, request.altitude, request.gpsAltitude,
                              request.ascentRate, request.shownName);
    return writer.ok() ? Outcome::success() : Outcome::failure(writer.errorText());
}

// The entries' types are the ones the programs expect.
static_assert(std::is_same_v<decltype(&treskWriteNetcdf), WriteNetcdfEntry>);
static_assert(std::is_same_v<decltype(&treskStartNetcdfLibrary), StartNetcdfLibraryEntry>);
