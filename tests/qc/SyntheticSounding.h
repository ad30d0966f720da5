#pragma once
// Synthetic soundings for the QC tests and benchmark: a known atmosphere
// (linear lapse rate, constant RH, hydrostatic pressure) sampled by a sonde
// that falls or rises at a constant speed, written as a keyword/column CSV
// sounding file. The temperature carries the sensor lag that the dynamic
// correction is meant to remove, so the corrected chain should reproduce the
// true profile. Options make the sounding imperfect the way field data are:
// a sonde waiting before release, a temperature sensor that fails, a lag
// integrated as a first-order response, a wind the sonde follows late.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/GeopotentialHeight.h"
#include "data/MetHelpers.h"
#include "qc/SensorTimeConstant.h"

struct SyntheticSounding {
    bool ascending = false;
    int records = 1001;          // data records at t = 0, dt, 2 dt ...
    double dt = 0.5;             // s
    double speed = 12.0;         // |dz/dt|, m/s
    double surfacePressure = 1000.0;   // hPa at z = 0
    double surfaceTemperature = 15.0;  // deg C at z = 0
    double lapseRate = 0.0065;         // K/m
    double rh = 50.0;                  // %
    double u = 8.0, v = -4.0;          // m/s, plus an oscillation of u
    double windAmplitude = 2.0, windPeriod = 400.0;   // m/s, s
    double launchLat = 15.0, launchLon = -60.0;
    bool sensorLag = true;
    bool launchObservation = true;     // launch pressure/T/RH/wind at t = -1
    bool launchAltitude = true;
    bool launchTemperature = true;     // the launch observation has a temperature
    // Temperature in the data records: none at all, or none in the last
    // temperatureLostBeforeGround s before the ground (descending).
    bool dataTemperature = true;
    double temperatureLostBeforeGround = 0.0;
    // Ascending: the sonde waits this long on the ground (from t = -1)
    // before it is released, its sensor drifting at sensorDrift K/s.
    double waitBeforeRelease = 0.0, sensorDrift = 0.0;
    // The lag generated as a first-order sensor integrated in time from the
    // bead's own physics (beadTimeConstant) instead of the steady-state
    // T - tau dT/dt with the code's time constant.
    bool integratedSensorLag = false;
    // The reported wind follows the air as a first-order response with the
    // time constant |w| / g (a body moving through the air at the speed w).
    bool windLag = false;
    // Faults to inject into the file (times in s; < 0: none).
    double temperatureSpikeTime = -1.0, temperatureSpike = 8.0;
    double pressureReversalStart = -1.0, pressureReversalLength = 6.0,
           pressureReversalDepth = 12.0;

    // ---- the true profile
    // Time at which the sonde is at z = 0 (descending: 0.54 s after the
    // last frame; ascending: the launch at -1 s).
    double groundTime() const { return ascending ? -1.0 : lastTime() + 0.54; }
    double lastTime() const { return (records - 1) * dt; }
    double releaseTime() const { return -1.0 + waitBeforeRelease; }
    double altitudeAt(double t) const
    {
        if (ascending) return t <= releaseTime() ? 0.0 : speed * (t - releaseTime());
        return speed * (groundTime() - t);
    }
    // Vertical velocity, m/s, positive upwards.
    double verticalVelocityAt(double t) const
    {
        if (ascending) return t <= releaseTime() ? 0.0 : speed;
        return -speed;
    }
    double temperatureAt(double z) const { return surfaceTemperature - lapseRate * z; }
    double dTdt() const { return ascending ? -lapseRate * speed : lapseRate * speed; }
    double airTemperatureAt(double t) const { return temperatureAt(altitudeAt(t)); }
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
    double uAt(double t) const
    {
        return u + windAmplitude * std::sin(2 * 3.14159 * t / windPeriod);
    }
    double vAt(double /*t*/) const { return v; }

    // Time constant (s) of a glass bead of 2.15 mm in forced convection,
    // in SI units from textbook properties: lumped capacitance
    // tau = rho_b c_b d / (6 h) (glass: 2500 kg/m3, 840 J/(kg K)),
    // h = Nu k / d with McAdams' Nu = 0.37 Re^0.6, Re = rho |w| d / mu,
    // Sutherland's viscosity and the conductivity of the U.S. Standard
    // Atmosphere 1976, k = 2.64638e-3 T^1.5 / (T + 245.4 10^(-12/T)).
    static double beadTimeConstant(double p, double t, double w)
    {
        const double tk = t + 273.15, d = 0.00215;
        const double mu = 1.716e-5 * std::pow(tk / 273.15, 1.5) * (273.15 + 110.4) / (tk + 110.4);
        const double rho = 100.0 * p / (287.05 * tk);
        const double re = rho * std::fabs(w) * d / mu;
        const double k = 2.64638e-3 * std::pow(tk, 1.5) / (tk + 245.4 * std::pow(10.0, -12.0 / tk));
        const double h = 0.37 * std::pow(re, 0.6) * k / d;
        return 2500.0 * 840.0 * d / (6.0 * h);
    }

    double measuredTemperature(double t) const
    {
        const double z = altitudeAt(t);
        double temp = temperatureAt(z);
        // The drift of a sensor waiting on the ground stays with it.
        const double drift = sensorDrift * std::clamp(t + 1.0, 0.0, waitBeforeRelease);
        if (ascending && t <= releaseTime()) return temp + drift;
        if (integratedSensorLag) return integrated(t, integratedTemperature_, 1);
        temp += drift;
        if (sensorLag) {
            SensorTimeConstant tc;
            const double tau = tc.compute(pressureAt(z), temp, speed);
            temp -= tau * dTdt();   // a lagging sensor reads the past
        }
        return temp;
    }

    double measuredU(double t) const { return windLag ? integrated(t, integratedU_, 2) : uAt(t); }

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
            std::snprintf(buf, sizeof buf, "Pressure,%.4f\n", pressureAt(z0));
            out += buf;
            if (launchTemperature) {
                std::snprintf(buf, sizeof buf, "Temperature,%.4f\n", temperatureAt(z0));
                out += buf;
            }
            std::snprintf(buf, sizeof buf, "RH,%.2f\nSpeed,%.4f\nDirection,%.4f\n", rh, spd,
                          dir);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "Latitude,%.5f\nLongitude,%.5f\n", launchLat, launchLon);
        out += buf;
        if (launchAltitude) {
            // The profile's heights are geopotential; an aircraft's
            // altitude is a GPS altitude, geometric.
            std::snprintf(buf, sizeof buf, "Altitude,%.3f\n",
                          ascending ? z0 : GeopotentialHeight::toGeometric(z0));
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
            windSpeedDirection(measuredU(t), vAt(t), spd, dir);
            char tField[32] = "";
            const bool haveT = dataTemperature &&
                               !(!ascending && t > groundTime() - temperatureLostBeforeGround);
            if (haveT) std::snprintf(tField, sizeof tField, "%.4f", temp);
            std::snprintf(buf, sizeof buf, "Data,%.3f,%.5f,%s,%.2f,%.4f,%.3f,%.3f,8\n", t, p,
                          tField, rh, spd, dir, verticalVelocityAt(t));
            out += buf;
        }
        return out;
    }

private:
    // The first-order responses, integrated from t = -1 (where the sensor
    // and the sonde are at rest with the air) in exact exponential steps of
    // 0.01 s and tabulated at the record times: kind 1 the temperature
    // sensor with beadTimeConstant, kind 2 the sonde's u with |w| / g.
    double integrated(double t, std::vector<double>& table, int kind) const
    {
        if (table.empty()) {
            const double step = 0.01;
            double tt = -1.0;
            double value = kind == 1 ? airTemperatureAt(tt) : uAt(tt);
            table.resize(records);
            for (int k = 0; k < records; ++k) {
                const double target = k * dt;
                while (tt < target - 1e-9) {
                    const double h = std::min(step, target - tt), mid = tt + h / 2;
                    double air = 0, tau = 0;
                    if (kind == 1) {
                        air = airTemperatureAt(mid);
                        tau = beadTimeConstant(pressureAt(altitudeAt(mid)), air,
                                               verticalVelocityAt(mid));
                    } else {
                        air = uAt(mid);
                        tau = std::fabs(verticalVelocityAt(mid)) / 9.80665;
                    }
                    value = air + (value - air) * std::exp(-h / tau);
                    tt += h;
                }
                table[k] = value;
            }
        }
        const int k = static_cast<int>(std::lround(t / dt));
        return table[std::clamp(k, 0, records - 1)];
    }
    mutable std::vector<double> integratedTemperature_, integratedU_;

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
