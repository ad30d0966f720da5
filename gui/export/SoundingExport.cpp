#include "export/SoundingExport.h"

#include "modules/ModuleEntries.h"
#include "modules/RuntimeModule.h"
#include "dialogs/MsgBox.h"
#include "export/PathHelpers.h"
#include "export/SaveFileDialog.h"
#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"

#include <fstream>
#include <memory>

namespace {

// Column positions in the export's column list.
enum Column {
    Time, Pressure, Temperature, RH, WindSpeed, WindDirection, U, V,
    Latitude, Longitude, Altitude, GpsAltitude, AscentRate, ColumnCount
};

void show(const std::string& text)
{
    MsgBox box(text, nullptr);
    box.DoModal();
}

// A writer's error with the system's reason the file cannot be written
// after it, unless the error already gives it.
std::string withReason(const std::string& error, const std::string& path)
{
    const std::string reason = unwritableReason(path);
    if (reason.empty() || error.find(reason) != std::string::npos) return error;
    return error.empty() ? reason : error + "\n" + reason;
}

// The netCDF writer is a module of its own (with the netCDF and HDF5
// libraries), loaded when the first netCDF file is saved.
RuntimeModule& netcdfModule()
{
    static RuntimeModule module(kNetcdfModule);
    return module;
}

// Writes the netCDF file through the module; false with the reason when it
// could not be written whole (or the module could not be loaded).
bool writeNetcdf(const std::string& path, int rows, const SoundingHeader& header,
                 const ProcessingRun::AttributeList& attributes, const double* const c[],
                 std::string& error)
{
    const auto write = reinterpret_cast<WriteNetcdfEntry>(
        netcdfModule().symbol(kWriteNetcdfEntry, error));
    if (!write) return false;
    NetcdfRequest request;
    request.fileName = path;
    request.rowCount = rows;
    request.header = header;
    request.attributes = attributes;
    request.setColumns(c[Time], c[Pressure], c[Temperature], c[RH], c[WindSpeed],
                       c[WindDirection], c[U], c[V], c[Latitude], c[Longitude], c[Altitude],
                       c[GpsAltitude], c[AscentRate]);
    return write(request, error);
}

}  // namespace

SoundingExport::SoundingExport(const std::string& title, const std::string& initialDir,
                               const std::string& defaultName, const std::string& defaultExt,
                               const std::vector<std::string>& filters, SoundingHeader header,
                               ProcessingRun::AttributeList attributes, int rows,
                               const double* const columns[13], bool firstRow)
{
    SaveFileDialog dialog(initialDir, defaultName, filters, defaultExt, title);
    if (!dialog.accepted()) {
        return;
    }
    const int type = dialog.filterIndex();
    if (type < 0) {
        show("Don't know how to create a file of type ." + dialog.extension());
        return;
    }
    if (type > 3) {
        show("File output not yet implemented for type ." + dialog.extension());
        return;
    }

    // The writers need the time to humidity and wind columns; an absent one
    // is written as empty cells rather than read through a null pointer.
    if (rows < 0) {
        rows = 0;
    }
    std::vector<double> empty(static_cast<size_t>(rows), -999.0);
    const double* c[ColumnCount];
    for (int i = 0; i < ColumnCount; ++i) {
        c[i] = columns ? columns[i] : nullptr;
    }
    for (int i = Time; i <= V; ++i) {
        if (c[i] == nullptr) {
            c[i] = empty.data();
        }
    }

    const std::string& path = dialog.path();
    if (type == 1) {
        std::string error;
        if (!writeNetcdf(path, rows, header, attributes, c, error)) {
            // A file that could not be written whole is not reported as saved.
            show("Could not write the file " + path + "\n" + withReason(error, path));
            return;
        }
        directory_ = directoryOf(path);
        return;
    }

    std::unique_ptr<SoundingWriter> writer;
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    switch (type) {
    case 0:
        writer = std::make_unique<ClassWriter>(
            path, out, rows, header, attributes, c[Time], c[Pressure], c[Temperature], c[RH],
            c[WindSpeed], c[WindDirection], c[U], c[V], c[Latitude], c[Longitude],
            c[Altitude], c[AscentRate]);
        break;
    case 2:
        writer = std::make_unique<CsvWriter>(
            path, out, rows, header, attributes, c[Time], c[Pressure], c[Temperature], c[RH],
            c[WindSpeed], c[WindDirection], c[U], c[V], c[Latitude], c[Longitude],
            c[Altitude], c[GpsAltitude], c[AscentRate], true, firstRow);
        break;
    default:
        writer = std::make_unique<IxoWriter>(
            path, out, rows, header, attributes, c[Time], c[Pressure], c[Temperature], c[RH],
            c[WindSpeed], c[WindDirection], c[U], c[V], c[Latitude], c[Longitude],
            c[Altitude], c[GpsAltitude], c[AscentRate]);
        break;
    }
    const bool written = writer->ok();
    const std::string error = writer->errorText();
    writer.reset();
    if (out.is_open()) {
        out.close();
    }
    if (!written) {
        // A file that could not be written whole is not reported as saved.
        show("Could not write the file " + path + "\n" + withReason(error, path));
        return;
    }
    directory_ = directoryOf(path);
}

SoundingExport::~SoundingExport() = default;
