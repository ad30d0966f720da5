#include "export/SoundingExport.h"

#include "modules/ModuleEntries.h"
#include "modules/RuntimeModule.h"
#include "data/DataConstants.h"
#include "dialogs/MsgBox.h"
#include "export/PathHelpers.h"
#include "export/SaveFileDialog.h"
#include "export/SaveTarget.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>

namespace {

// Column positions in the export's column list.
enum Column {
    Time, Pressure, Temperature, RH, WindSpeed, WindDirection, U, V,
    Latitude, Longitude, Altitude, GpsAltitude, AscentRate, ColumnCount
};

// A request's columns from the export's column list c (ColumnCount entries).
void setColumns(WriterColumns& request, const double* const c[])
{
    request.setColumns(c[Time], c[Pressure], c[Temperature], c[RH], c[WindSpeed],
                       c[WindDirection], c[U], c[V], c[Latitude], c[Longitude], c[Altitude],
                       c[GpsAltitude], c[AscentRate]);
}

void show(const std::string& text)
{
    MsgBox box(text, nullptr);
    box.DoModal();
}

// What the operator is told when the file could not be written: the
// message and the reasons (the writer's, then the system's), each on a
// line of its own.
void showNotWritten(const std::string& path, const std::string& writerError,
                    const std::string& reason)
{
    std::string text = "Could not write the file " + path;
    for (const std::string* line : {&writerError, &reason})
        if (!line->empty() && text.find(*line) == std::string::npos) text += "\n" + *line;
    show(text);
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
bool writeNetcdf(const std::string& path, const std::string& shownName, int rows,
                 const SoundingHeader& header,
                 const ProcessingRun::AttributeList& attributes, const double* const c[],
                 std::string& error)
{
    const OutcomeOf<WriteNetcdfEntry> write =
        netcdfModule().entry<WriteNetcdfEntry>(kWriteNetcdfEntry);
    if (!write) {
        error = write.reason();
        return false;
    }
    NetcdfRequest request;
    request.fileName = path;
    request.shownName = shownName;
    request.rowCount = rows;
    request.header = header;
    request.attributes = attributes;
    setColumns(request, c);
    // The memory the netCDF library needs is not there: nothing written.
    try {
        const Outcome written = write.value()(request);
        if (!written) error = written.reason();
        return written.ok();
    } catch (const std::bad_alloc&) {
        error = std::strerror(ENOMEM);
        return false;
    }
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
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    if (type >= static_cast<int>(saved.size())) {
        show("File output not yet implemented for type ." + dialog.extension());
        return;
    }
    const OutputKind& kind = *saved[type];

    // The writers need the time to humidity and wind columns; an absent one
    // is written as empty cells rather than read through a null pointer.
    if (rows < 0) {
        rows = 0;
    }
    std::vector<double> empty(static_cast<size_t>(rows), kMissingValue);
    const double* c[ColumnCount];
    for (int i = 0; i < ColumnCount; ++i) {
        c[i] = columns ? columns[i] : nullptr;
    }
    for (int i = Time; i <= V; ++i) {
        if (c[i] == nullptr) {
            c[i] = empty.data();
        }
    }

    // Written whole or not at all: a file that was there stays as it was
    // when anything fails, and an open sounding's file is never replaced.
    const std::string& path = dialog.path();
    SaveTarget file(path);
    std::string reason;
    if (!file.open(reason)) {
        showNotWritten(path, std::string(), reason);
        return;
    }
    if (kind.byName) {
        // The netCDF library writes by name and moves about in its file:
        // it writes the temporary file.
        std::string error;
        if (!writeNetcdf(file.writerPath(), path, rows, header, attributes, c, error)) {
            showNotWritten(path, error, std::string());
            return;
        }
        if (!file.commit(reason)) {
            showNotWritten(path, std::string(), reason);
            return;
        }
        directory_ = directoryOf(path);
        return;
    }

    WriteRequest request;
    request.fileName = path;
    request.rowCount = rows;
    request.header = &header;
    request.attributes = &attributes;
    setColumns(request, c);
    // The interactive program's CSV files carry the attribute lines.
    request.withAttributes = true;
    request.skipFirstRow = firstRow;
    const Outcome written = kind.write(request, file.stream());
    if (!written) {
        showNotWritten(path, written.reason(), file.failureReason());
        return;
    }
    if (!file.commit(reason)) {
        showNotWritten(path, std::string(), reason);
        return;
    }
    directory_ = directoryOf(path);
}

SoundingExport::~SoundingExport() = default;
