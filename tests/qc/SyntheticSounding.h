#pragma once
// Synthetic soundings for the QC tests and benchmark: a known atmosphere
// (linear lapse rate, constant RH, hydrostatic pressure) sampled by a sonde
// that falls or rises at a constant speed, written as a keyword/column CSV
// sounding file. The temperature carries the sensor lag that the dynamic
// correction is meant to remove, so the corrected chain should reproduce the
// true profile.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MetHelpers.h"
#include "SensorTimeConstant.h"

struct SyntheticSounding {
    bool ascending = false;
    int records = 1001;          // data records at t = 0, dt, 2 dt ...
    double dt = 0.5;             // s
    double speed = 12.0;         // |dz/dt|, m/s
    double surfacePressure = 1000.0;   // hPa at z = 0
    double surfaceTemperature = 15.0;  // deg C at z = 0
    double lapseRate = 0.0065;         // K/m
    double rh = 50.0;                  // %
    double u = 8.0, v = -4.0;          // m/s, plus a slow oscillation
    double launchLat = 15.0, launchLon = -60.0;
    bool sensorLag = true;
    bool launchObservation = true;     // launch pressure/T/RH/wind at t = -1
    bool launchAltitude = true;
    // Faults to inject into the file (times in s; < 0: none).
    double temperatureSpikeTime = -1.0, temperatureSpike = 8.0;
    double pressureReversalStart = -1.0, pressureReversalLength = 6.0,
           pressureReversalDepth = 12.0;

    // ---- the true profile
    // Time at which the sonde is at z = 0 (descending: 0.54 s after the
    // last frame; ascending: the launch at -1 s).
    double groundTime() const { return ascending ? -1.0 : lastTime() + 0.54; }
    double lastTime() const { return (records - 1) * dt; }
    double altitudeAt(double t) const
    {
        return ascending ? speed * (t + 1.0) : speed * (groundTime() - t);
    }
    double temperatureAt(double z) const { return surfaceTemperature - lapseRate * z; }
    double dTdt() const { return ascending ? -lapseRate * speed : lapseRate * speed; }
    // Hydrostatic pressure at z (hypsometric equation with the virtual
    // temperature, integrated upward in 1 m steps).
    double pressureAt(double z) const
    {
        buildTable();
        if (z <= 0.0) return table_[0];
        const double pos = z;
        const size_t k = static_cast<size_t>(pos);
        if (k + 1 >= table_.size()) return table_.back();
        const double w = pos - k;
        return std::exp((1 - w) * std::log(table_[k]) + w * std::log(table_[k + 1]));
    }
    double uAt(double t) const { return u + 2.0 * std::sin(2 * 3.14159 * t / 400.0); }
    double vAt(double t) const { return v; }

    double measuredTemperature(double t) const
    {
        const double z = altitudeAt(t);
        double temp = temperatureAt(z);
        if (sensorLag) {
            SensorTimeConstant tc;
            const double tau = tc.compute(pressureAt(z), temp, speed);
            temp -= tau * dTdt();   // a lagging sensor reads the past
        }
        return temp;
    }

    std::string csv() const
    {
        std::string out;
        out.reserve(static_cast<size_t>(records) * 110 + 1000);
        char buf[512];
        out += "FileFormat,CSV\n";
        out += "Year,2006\nMonth,5\nDay,24\nHour,12\nMinute,34\nSecond,56\n";
        out += ascending ? "Ascending,true\n" : "Ascending,false\n";
        out += "SoundingDescription,synthetic\n";
        const double z0 = altitudeAt(-1.0);
        if (launchObservation) {
            double spd = 0, dir = 0;
            windSpeedDirection(uAt(-1), vAt(-1), spd, dir);
            std::snprintf(buf, sizeof buf,
                          "Pressure,%.4f\nTemperature,%.4f\nRH,%.2f\nSpeed,%.4f\nDirection,%.4f\n",
                          pressureAt(z0), temperatureAt(z0), rh, spd, dir);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "Latitude,%.5f\nLongitude,%.5f\n", launchLat, launchLon);
        out += buf;
        if (launchAltitude) {
            std::snprintf(buf, sizeof buf, "Altitude,%.3f\n", z0);
            out += buf;
        }
        out += "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Ascent,Sats\n";
        for (int k = 0; k < records; ++k) {
            const double t = k * dt;
            const double z = altitudeAt(t);
            double p = pressureAt(z);
            if (pressureReversalStart >= 0 && t >= pressureReversalStart &&
                t <= pressureReversalStart + 2 * pressureReversalLength) {
                // A triangle: the pressure goes the wrong way, then back.
                const double s = t - pressureReversalStart;
                const double f = s <= pressureReversalLength ? s / pressureReversalLength
                                                             : 2.0 - s / pressureReversalLength;
                p -= (ascending ? -1 : 1) * pressureReversalDepth * f;
            }
            double temp = measuredTemperature(t);
            if (temperatureSpikeTime >= 0 && std::fabs(t - temperatureSpikeTime) < dt / 2)
                temp += temperatureSpike;
            double spd = 0, dir = 0;
            windSpeedDirection(uAt(t), vAt(t), spd, dir);
            std::snprintf(buf, sizeof buf, "Data,%.3f,%.5f,%.4f,%.2f,%.4f,%.3f,%.3f,8\n", t, p,
                          temp, rh, spd, dir, ascending ? speed : -speed);
            out += buf;
        }
        return out;
    }

private:
    void buildTable() const
    {
        if (!table_.empty()) return;
        const double top = speed * (records * dt + 2.0) + 10.0;
        const int n = static_cast<int>(top) + 2;
        table_.resize(n);
        table_[0] = surfacePressure;
        for (int k = 1; k < n; ++k) {
            // dz = (R/g) Tm ln(p1/p2), Tm the log-pressure weighted mean of
            // the virtual temperatures: solved for p2 by fixed point.
            const double p1 = table_[k - 1];
            double p2 = p1 * std::exp(-1.0 / (29.270577215782694 * 280.0));
            for (int it = 0; it < 4; ++it) {
                const double tv1 = virtualTemperature(p1, temperatureAt(k - 1), rh);
                const double tv2 = virtualTemperature(p2, temperatureAt(k), rh);
                const double l1 = std::log(p1), l2 = std::log(p2);
                const double tm = (tv1 * l1 + tv2 * l2) / (l1 + l2);
                p2 = p1 * std::exp(-1.0 / (29.270577215782694 * tm));
            }
            table_[k] = p2;
        }
    }
    mutable std::vector<double> table_;
};
