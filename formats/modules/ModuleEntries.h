#pragma once

// The entries of the programs' own shared modules (see RuntimeModule), which
// both TreskQC and Tresk load: the netCDF output (libtresk_netcdf.so) and
// the XML configuration parser (libtresk_xmlconfig.so). Both sides are built from
// this tree by the same compiler, so the entries take C++ types; they have C
// linkage only so that their names are plain.

#include <string>
#include <vector>

#include "data/Outcome.h"
#include "output/SoundingWriter.h"
#include "output/WriterColumns.h"
#include "sounding/SoundingHeader.h"

class Registry;

// One netCDF file to write: the arguments of NetcdfWriter (units as in
// SoundingWriter.h; latitude, longitude, altitude, GPS altitude and ascent
// rate may be null); the columns by name (WriterColumns).
struct NetcdfRequest : WriterColumns {
    std::string fileName;
    // The output's name in error texts, when fileName is another name of
    // the file (its temporary file's descriptor); fileName when empty.
    std::string shownName;
    int rowCount = 0;
    SoundingHeader header;
    WriterAttributes attributes;
};

// Writes the file; a failure with the writer's error text when it could
// not be written whole. Throws std::bad_alloc when the memory that the
// netCDF library needs for its start or for the file is not there (see
// ClassNcFile::startLibrary).
using WriteNetcdfEntry = Outcome (*)(const NetcdfRequest& request);
constexpr const char* kNetcdfModule = "libtresk_netcdf.so";
constexpr const char* kWriteNetcdfEntry = "treskWriteNetcdf";
// Starts the netCDF library on the calling thread (ClassNcFile::startLibrary),
// ahead of a writer that runs beside others: the library cannot survive an
// allocation that fails while it starts. Throws std::bad_alloc when the
// memory it needs is not there; a failure with the library's reason when
// it cannot start for another.
using StartNetcdfLibraryEntry = Outcome (*)();
constexpr const char* kStartNetcdfLibraryEntry = "treskStartNetcdfLibrary";

// A new XmlRegistry of the file (the caller owns it); how its reading went
// is its Registry::loadOutcome, how a save went what Registry::save returns.
using OpenXmlRegistryEntry = Registry* (*)(const std::string& path,
                                           const std::string& forcedSetName);
constexpr const char* kXmlConfigModule = "libtresk_xmlconfig.so";
constexpr const char* kOpenXmlRegistryEntry = "treskOpenXmlRegistry";
// XmlRegistry::readingNotes of a registry made by the entry above: what its
// reading passed over or settled on its own, one text each.
using XmlRegistryNotesEntry = std::vector<std::string> (*)(const Registry* registry);
constexpr const char* kXmlRegistryNotesEntry = "treskXmlRegistryNotes";
// XmlRegistry::startLibrary: the parser library started ahead of the first
// registry (false when it cannot start); a RuntimeModule::StartEntry.
using StartXmlLibraryEntry = bool (*)();
constexpr const char* kStartXmlLibraryEntry = "treskStartXmlLibrary";
