// The entry of the netCDF output module (libtresk_netcdf.so), which carries
// NetcdfWriter and the netCDF library with it.

#include <type_traits>

#include "modules/ModuleEntries.h"
#include "output/NetcdfWriter.h"

extern "C" __attribute__((visibility("default"))) bool treskWriteNetcdf(
    const NetcdfRequest& request, std::string& errorText)
{
    const NetcdfWriter writer(request.fileName, request.rowCount, request.header,
                              request.attributes, request.time, request.pressure,
                              request.temperature, request.rh, request.windSpeed,
                              request.windDirection, request.u, request.v, request.latitude,
                              request.longitude, request.altitude, request.gpsAltitude,
                              request.ascentRate);
    if (writer.ok()) return true;
    errorText = writer.errorText();
    return false;
}

// The entry's type is the one the program expects.
static_assert(std::is_same_v<decltype(&treskWriteNetcdf), WriteNetcdfEntry>);
