#include "export/SoundingExport.h"

#include "modules/ModuleEntries.h"
#include "modules/RuntimeModule.h"
#include "data/DataConstants.h"
#include "export/PathHelpers.h"
#include "export/SaveFileDialog.h"
#include "export/SaveTarget.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>
#include <utility>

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

// Why the file could not be written: the message and the reasons (the
// writer's, then the system's), each on a line of its own.
Outcome notWritten(const std::string& path, const std::string& writerError,
                   const std::string& reason)
{
    std::string text = "Could not write the file " + path;
    for (const std::string* line : {&writerError, &reason})
        if (!line->empty() && text.find(*line) == std::string::npos) text += "\n" + *line;
    return Outcome::failure(text);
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
    : title_(title),
      initialDir_(initialDir),
      defaultName_(defaultName),
      defaultExt_(defaultExt),
      filters_(filters),
      header_(std::move(header)),
      attributes_(std::move(attributes)),
      rows_(rows),
      firstRow_(firstRow)
{
    for (int i = 0; i < ColumnCount; ++i) columns_[i] = columns ? columns[i] : nullptr;
}

Outcome SoundingExport::save()
{
    directory_.clear();
    SaveFileDialog dialog(initialDir_, defaultName_, filters_, defaultExt_, title_);
    if (!dialog.accepted()) {
        return Outcome::success();
    }
    const int type = dialog.filterIndex();
    if (type < 0) {
        return Outcome::failure("Don't know how to create a file of type ." + dialog.extension());
    }
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    if (type >= static_cast<int>(saved.size())) {
        return Outcome::failure("File output not yet implemented for type ." +
                                dialog.extension());
    }
    const OutputKind& kind = *saved[type];

    // The writers need the time to humidity and wind columns; an absent one
    // is written as empty cells rather than read through a null pointer.
    const int rows = rows_ < 0 ? 0 : rows_;
    std::vector<double> empty(static_cast<size_t>(rows), kMissingValue);
    const double* c[ColumnCount];
    for (int i = 0; i < ColumnCount; ++i) {
        c[i] = columns_[i];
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
        return notWritten(path, std::string(), reason);
    }
    if (kind.byName) {
        // The netCDF library writes by name and moves about in its file:
        // it writes the temporary file.
        std::string error;
        if (!writeNetcdf(file.writerPath(), path, rows, header_, attributes_, c, error)) {
            return notWritten(path, error, std::string());
        }
        if (!file.commit(reason)) {
            return notWritten(path, std::string(), reason);
        }
        directory_ = directoryOf(path);
        return Outcome::success();
    }

    WriteRequest request;
    request.fileName = path;
    request.rowCount = rows;
    request.header = &header_;
    request.attributes = &attributes_;
    setColumns(request, c);
    // The interactive program's CSV files carry the attribute lines.
    request.withAttributes = true;
    request.skipFirstRow = firstRow_;
    const Outcome written = kind.write(request, file.stream());
    if (!written) {
        return notWritten(path, written.reason(), file.failureReason());
    }
    if (!file.commit(reason)) {
        return notWritten(path, std::string(), reason);
    }
    directory_ = directoryOf(path);
    return Outcome::success();
}

SoundingExport::~SoundingExport() = default;
