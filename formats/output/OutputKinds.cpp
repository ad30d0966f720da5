/*
 * Holds the table of outputs and the three stream writers it points to. Each writer builds its
 * writer object from the request's columns, and the write happens in that constructor; written()
 * then turns the result into an Outcome. Compile-time checks make sure each row sits at the index
 * of its id and that the option rows share the usage places 0 to n-1. Every lookup and the Save
 * dialog's filters are found by walking the table in row order.
 */
#include "output/OutputKinds.h"

#include <algorithm>

#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"
#include "output/WriteRequest.h"

namespace {

// A writer's outcome: its file written whole, or not with the writer's
// reason.
Outcome written(const SoundingWriter& writer)
{
    return writer.ok() ? Outcome::success() : Outcome::failure(writer.errorText());
}

Outcome writeClass(const WriteRequest& r, std::ostream& out)
{
    // Header and attributes are dereferenced, so a request for a stream writer must carry both;
    // CLASS takes no GPS altitude column.
    const ClassWriter writer(r.fileName, out, r.rowCount, *r.header, *r.attributes, r.time,
                             r.pressure, r.temperature, r.rh, r.windSpeed, r.windDirection, r.u,
                             r.v, r.latitude, r.longitude, r.altitude, r.ascentRate);
    return written(writer);
}

Outcome writeCsv(const WriteRequest& r, std::ostream& out)
{
    const CsvWriter writer(r.fileName, out, r.rowCount, *r.header, *r.attributes, r.time,
                           r.pressure, r.temperature, r.rh, r.windSpeed, r.windDirection, r.u,
                           r.v, r.latitude, r.longitude, r.altitude, r.gpsAltitude,
                           r.ascentRate, r.withAttributes, r.skipFirstRow);
    return written(writer);
}

Outcome writeIxo(const WriteRequest& r, std::ostream& out)
{
    const IxoWriter writer(r.fileName, out, r.rowCount, *r.header, *r.attributes, r.time,
                           r.pressure, r.temperature, r.rh, r.windSpeed, r.windDirection, r.u,
                           r.v, r.latitude, r.longitude, r.altitude, r.gpsAltitude,
                           r.ascentRate);
    return written(writer);
}

// Fields left out take their defaults: IXO gets usagePlace -1 and needsRows false, and WMO's null
// write and false byName make its isDataFile() false.
constexpr OutputKind kOutputs[] = {
    {OutputKind::WMO, "WMO", 'w', "w?wmo    <output wmo file>", "saving WMO format", nullptr,
     nullptr, false, nullptr, 2, false, "TEMPDROP messages", ".txt"},
    {OutputKind::CLASS, "CLASS", 'c', "c?class  <output class file>", "saving class format",
     ".cls", "CLASS", false, &writeClass, 1},
    {OutputKind::NETCDF, "netCDF", 'n', "n:netcdf <output netcdf file>",
     "saving netcdf format", ".nc", "netCDF", true, nullptr, 3},
    {OutputKind::CSV, "CSV", 'e', "e?csv    <output csv file>", "saving csv format", ".csv",
     "comma separated", false, &writeCsv, 0, true},
    {OutputKind::IXO, "IXO", 0, nullptr, nullptr, ".ixo", "IXO", false, &writeIxo},
};

// Each row at the index of its id (OutputKinds::of).
constexpr bool rowsInIdOrder()
{
    // of() indexes the array by id, so a row out of place would return another output's row.
    for (std::size_t i = 0; i < std::size(kOutputs); ++i)
        if (kOutputs[i].id != static_cast<OutputKind::Id>(i)) return false;
    return true;
}
static_assert(std::size(kOutputs) == OutputKind::COUNT && rowsInIdOrder());

// The rows with an option take the places 0, 1, ... of the usage, each once.
constexpr bool usagePlacesDistinct()
{
    std::size_t options = 0;
    // Four rows have an option (WMO, CLASS, netCDF, CSV), so their places must be exactly 0 to 3;
    // the table gives 2, 1, 3, 0.
    for (const OutputKind& kind : kOutputs) options += kind.option != 0;
    for (const OutputKind& kind : kOutputs) {
        if (kind.option == 0) continue;
        if (kind.usagePlace < 0 || static_cast<std::size_t>(kind.usagePlace) >= options)
            return false;
        for (const OutputKind& other : kOutputs)
            if (&other != &kind && other.option != 0 && other.usagePlace == kind.usagePlace)
                return false;
    }
    return true;
}
static_assert(usagePlacesDistinct());

}  // namespace

std::span<const OutputKind> OutputKinds::all() { return kOutputs; }

// No bounds check: id must be below COUNT.
const OutputKind& OutputKinds::of(OutputKind::Id id) { return kOutputs[id]; }

const OutputKind* OutputKinds::byOption(int option)
{
    for (const OutputKind& kind : kOutputs)
        if (kind.option != 0 && kind.option == option) return &kind;
    return nullptr;
}

std::vector<const OutputKind*> OutputKinds::withOption()
{
    std::vector<const OutputKind*> rows;
    for (const OutputKind& kind : kOutputs)
        if (kind.option != 0) rows.push_back(&kind);
    // The places are distinct, so the order is fixed even though std::sort is not stable: CSV,
    // CLASS, WMO, netCDF.
    std::sort(rows.begin(), rows.end(), [](const OutputKind* a, const OutputKind* b) {
        return a->usagePlace < b->usagePlace;
    });
    return rows;
}

std::vector<const OutputKind*> OutputKinds::saved()
{
    std::vector<const OutputKind*> rows;
    for (const OutputKind& kind : kOutputs)
        if (kind.saveLabel) rows.push_back(&kind);
    return rows;
}

std::vector<std::string> OutputKinds::saveFilters()
{
    std::vector<std::string> filters;
    for (const OutputKind* kind : saved()) {
        // Every row with a label also has an extension, which this line needs. CLASS gives
        // "CLASS(*.cls)" then "*.cls", so each dialog filter is a label-pattern pair in saved()
        // order: CLASS, netCDF, CSV, IXO.
        const std::string pattern = std::string("*") + kind->extension;
        filters.push_back(kind->saveLabel + ("(" + pattern + ")"));
        filters.push_back(pattern);
    }
    filters.push_back("All files(*.*)");
    filters.push_back("*.*");
    return filters;
}
