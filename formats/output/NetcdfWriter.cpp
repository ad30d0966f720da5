/*
 * Writes a whole sounding to a netCDF file in one constructor call. Null mandatory columns are
 * replaced by a shared vector of missing values. A ClassNcFile is then opened with the launch time
 * and row count, and the global attributes are added. Each column is converted to floats in one
 * reused buffer, reversed for a descending sounding, and written; the derived thermodynamic
 * columns follow. The file is always closed, and any failure it recorded is reported through
 * fail().
 */
#include "output/NetcdfWriter.h"

#include <vector>

#include "data/Helpers.h"
#include "output/ClassNcFile.h"

NetcdfWriter::NetcdfWriter(const std::string& fileName, int rowCount,
                           SoundingHeader header, WriterAttributes attributes,
                           const double* time, const double* pressure,
                           const double* temperature, const double* rh,
                           const double* windSpeed,
                           const double* windDirection, const double* u,
                           const double* v, const double* latitude,
                           const double* longitude, const double* altitude,
                           const double* gpsAltitude, const double* ascentRate,
                           const std::string& shownName)
    : SoundingWriter(fileName)
{
    // A negative row count is taken as zero, so every vector below is empty and no loop runs.
    const int n = rowCount > 0 ? rowCount : 0;
    const std::size_t count = static_cast<std::size_t>(n);
    const bool reverse = !header.ascending;

    // A missing mandatory column is written as missing values.
    const std::vector<double> none(count, kMissingValue);
    // The substituted pointers point into none, which lives until the constructor returns and so
    // outlasts every write below.
    auto column = [&none](const double* c) { return c ? c : none.data(); };
    time = column(time);
    pressure = column(pressure);
    temperature = column(temperature);
    rh = column(rh);
    windSpeed = column(windSpeed);
    windDirection = column(windDirection);
    u = column(u);
    v = column(v);

    ClassNcFile file(fileName, header.launchTime, n, static_cast<float>(kMissingValue),
                     shownName);
    for (const auto& a : attributes)
        file.addGlobalText(a.first, a.second);

    // Records follow the rows of an ascending sounding; a descending one is
    // written bottom-up (its last row is record 0).
    std::vector<float> floats(count);
    std::vector<double> doubles(count);
    // Every call overwrites the same floats buffer, so each result is handed straight to one put
    // call before the next conversion.
    auto asFloats = [&](const double* c) {
        toFloatArray(c, floats.data(), n, reverse);
        return floats.data();
    };

    // When the file failed to open, no variables are written, but closeFile() below still runs.
    if (file.ok()) {
        file.putTimeOffset(asFloats(time));
        // Absolute time: a missing time offset gives base time - 999.
        std::vector<double> absolute(count);
        // Adds in row order, before any reversal. With launchTime 1000, an offset of 5 gives 1005,
        // and a substituted missing offset gives 1000 - 999 = 1.
        for (std::size_t i = 0; i < count; ++i)
            absolute[i] = time[i] + header.launchTime;
        copyDoubleArray(absolute.data(), doubles.data(), n, reverse);
        file.putTime(doubles.data());
        file.putPres(asFloats(pressure));
        file.putTdry(asFloats(temperature));
        file.putRh(asFloats(rh));
        file.putWspd(asFloats(windSpeed));
        file.putWdir(asFloats(windDirection));
        if (altitude)
            file.putAlt(asFloats(altitude));
        if (gpsAltitude)
            file.putGpsAlt(asFloats(gpsAltitude));
        if (latitude)
            file.putLat(asFloats(latitude));
        if (longitude)
            file.putLon(asFloats(longitude));
        if (ascentRate)
            file.putDz(asFloats(ascentRate));
        file.putUWind(asFloats(u));
        file.putVWind(asFloats(v));

        // Derived thermodynamic variables, computed in row order (-999
        // wherever an input is missing), written in record order.
        std::vector<double> dewPoint(count);
        std::vector<double> derived(count);
        std::vector<double> virtualT(count);
        // Dew point keeps its own vector because mixing ratio and theta_e both read it. virtualT
        // likewise feeds theta_v, while derived is reused for the results read only once.
        dewPoints(temperature, rh, dewPoint.data(), n);
        file.putDp(asFloats(dewPoint.data()));
        mixingRatios(dewPoint.data(), pressure, derived.data(), n);
        file.putMr(asFloats(derived.data()));
        potentialTemperatures(temperature, pressure, derived.data(), n);
        file.putTheta(asFloats(derived.data()));
        equivalentPotentialTemperatures(temperature, dewPoint.data(), pressure,
                                        derived.data(), n);
        file.putThetaE(asFloats(derived.data()));
        virtualTemperatures(temperature, rh, pressure, virtualT.data(), n);
        file.putVt(asFloats(virtualT.data()));
        potentialTemperaturesK(virtualT.data(), pressure, derived.data(), n);
        file.putThetaV(asFloats(derived.data()));
    }
    // Closing writes the header and flushes the data: its result counts too.
    file.closeFile();
    // ok() reflects the writes and the close together.
    if (!file.ok())
        fail(file.errorText());
}

NetcdfWriter::~NetcdfWriter() = default;
