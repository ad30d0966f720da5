// The entry of the netCDF output module (libtresk_netcdf.so), which carries
// NetcdfWriter and the netCDF library with it.

#include <new>
#include <type_traits>

#include <netcdf.h>

#include "modules/ModuleEntries.h"
#include "output/ClassNcFile.h"
#include "output/NetcdfWriter.h"

extern "C" __attribute__((visibility("default"))) bool treskStartNetcdfLibrary(
    std::string& errorText)
{
    const int started = ClassNcFile::startLibrary();
    if (started == NC_ENOMEM) throw std::bad_alloc();
    if (started == NC_NOERR) return true;
    errorText = std::string("netCDF: the library cannot be started: ") + nc_strerror(started);
    return false;
}

extern "C" __attribute__((visibility("default"))) bool treskWriteNetcdf(
    const NetcdfRequest& request, std::string& errorText)
{
    // The library cannot survive a failed allocation while it starts or
    // creates a file: it does not meet one.
    if (!treskStartNetcdfLibrary(errorText)) return false;
    const NetcdfWriter writer(request.fileName, request.rowCount, request.header,
                              request.attributes, request.time, request.pressure,
                              request.temperature, request.rh, request.windSpeed,
                              request.windDirection, request.u, request.v, request.latitude,
                              request.longitude, request.altitude, request.gpsAltitude,
                              request.ascentRate, request.shownName);
    if (writer.ok()) return true;
    errorText = writer.errorText();
    return false;
}

// The entries' types are the ones the programs expect.
static_assert(std::is_same_v<decltype(&treskWriteNetcdf), WriteNetcdfEntry>);
static_assert(std::is_same_v<decltype(&treskStartNetcdfLibrary), StartNetcdfLibraryEntry>);
