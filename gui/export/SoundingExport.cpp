#include "SoundingExport.h"

#include "ClassWriter.h"
#include "CsvWriter.h"
#include "IxoWriter.h"
#include "MsgBox.h"
#include "NetcdfWriter.h"
#include "PathHelpers.h"
#include "SaveFileDialog.h"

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
    std::unique_ptr<SoundingWriter> writer;
    std::ofstream out;
    if (type != 1) {
        out.open(path, std::ios::out | std::ios::trunc);
    }
    switch (type) {
    case 0:
        writer = std::make_unique<ClassWriter>(
            path, out, rows, header, attributes, c[Time], c[Pressure], c[Temperature], c[RH],
            c[WindSpeed], c[WindDirection], c[U], c[V], c[Latitude], c[Longitude],
            c[Altitude], c[AscentRate]);
        break;
    case 1:
        writer = std::make_unique<NetcdfWriter>(
            path, rows, header, attributes, c[Time], c[Pressure], c[Temperature], c[RH],
            c[WindSpeed], c[WindDirection], c[U], c[V], c[Latitude], c[Longitude],
            c[Altitude], c[GpsAltitude], c[AscentRate]);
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
        show("Could not write the file " + path + "\n" + error);
        return;
    }
    directory_ = directoryOf(path);
}

SoundingExport::~SoundingExport() = default;
