#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "levels/Levels.h"

// A sounding made from a vertical profile: the sonde moves at a constant
// vertical speed from zStart to zEnd (m), one record every dt s; the
// pressure follows the hypsometric equation from p0 (hPa) at z = 0 with the
// profile's temperature (dry air, R/g = 29.2706 m/K). Series are named and
// flagged as the QC chain leaves them.
class ProfileSounding {
public:
    std::function<double(double)> temp = [](double z) { return 15.0 - 6.5 * z / 1000.0; };
    std::function<double(double)> rhOf = [](double) { return 50.0; };
    std::function<double(double)> uOf = [](double) { return 5.0; };
    std::function<double(double)> vOf = [](double) { return 0.0; };
    double zStart = 5000.0;
    double zEnd = 0.0;
    double speed = 10.0;          // m/s
    double dt = 1.0;              // s
    double p0 = 1013.25;          // hPa at z = 0
    bool launchPoint = false;     // a descending launch observation at t = -1 (flag 1)
    bool surfacePoint = false;    // last (descending) / first (ascending) point flagged 2

    DataSeries pres{NameKey("QCPres")}, tdry{NameKey("QCTdry")}, rh{NameKey("QCRH")},
        wspd{NameKey("QCWspd")}, wdir{NameKey("QCWdir")}, u{NameKey("QCu")}, v{NameKey("QCv")},
        alt{NameKey("QCAltUp")}, lat{NameKey("QCLat")}, lon{NameKey("QCLon")}, dz{NameKey("QCDz")};

    double sfcAlt = -999.0;
    double ptuWindDt = 0.0;
    double tdryDelta = 1.0, rhDelta = 10.0, wspdDelta = 10.0, wspd850Delta = 2.5,
           wdirDelta = 10.0, tropWL = 60.0;

    bool ascending() const { return zEnd > zStart; }

    // Pressure (hPa) at altitude z of the profile.
    double pressureAt(double z) const
    {
        // ln p = ln p0 - integral dz / (29.2706 Tv), trapezoid on 1 m steps.
        const double rg = 29.2706;
        int steps = int(std::fabs(z)) + 1;
        double h = z / steps, s = 0;
        for (int k = 0; k < steps; ++k) {
            double za = k * h, zb = (k + 1) * h;
            s += 0.5 * h * (1.0 / (temp(za) + 273.15) + 1.0 / (temp(zb) + 273.15));
        }
        return p0 * std::exp(-s / rg);
    }

    // Altitude (m) at which the profile has pressure p (bisection).
    double zAtPressure(double p) const
    {
        double lo = -3000, hi = 40000;
        for (int k = 0; k < 60; ++k) {
            double mid = 0.5 * (lo + hi);
            (pressureAt(mid) > p ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }

    // Fills the series from the profile.
    void build()
    {
        for (DataSeries* s : all())
            s->clear();
        double dir = ascending() ? 1.0 : -1.0;
        int n = int(std::floor(std::fabs(zEnd - zStart) / (speed * dt) + 1e-9)) + 1;
        // Pressures by one cumulative integration along the path.
        const double rg = 29.2706;
        double lnp = std::log(pressureAt(zStart));
        double zPrev = zStart;
        if (launchPoint && !ascending())
            addRecord(-1.0, zStart, std::exp(lnp), 1);
        for (int i = 0; i < n; ++i) {
            double t = i * dt;
            double z = zStart + dir * speed * t;
            // Integrate from zPrev to z on 1 m steps.
            int steps = int(std::fabs(z - zPrev)) + 1;
            double h = (z - zPrev) / steps;
            for (int k = 0; k < steps; ++k) {
                double za = zPrev + k * h, zb = za + h;
                lnp -= 0.5 * h * (1.0 / (temp(za) + 273.15) + 1.0 / (temp(zb) + 273.15)) / rg;
            }
            zPrev = z;
            int flags = 0;
            if (surfacePoint && ((ascending() && i == 0) || (!ascending() && i == n - 1)))
                flags = 2;
            addRecord(t, z, std::exp(lnp), flags);
        }
    }

    std::unique_ptr<Levels> levels(ProgressReporter* reporter = nullptr)
    {
        return std::make_unique<Levels>(reporter, &pres, &tdry, &rh, &wspd, &wdir, &u, &v, &alt,
                                        &lat, &lon, &dz, tdryDelta, rhDelta, wspdDelta,
                                        wspd850Delta, wdirDelta, ascending(), ptuWindDt, tropWL,
                                        sfcAlt);
    }

    std::vector<DataSeries*> all()
    {
        return {&pres, &tdry, &rh, &wspd, &wdir, &u, &v, &alt, &lat, &lon, &dz};
    }

    // Removes the points with t1 < x < t2 from the given series.
    static void cut(DataSeries& s, double t1, double t2)
    {
        std::vector<bool> marked(s.size(), false);
        for (int i = 0; i < s.size(); ++i)
            marked[i] = s.x(i) > t1 && s.x(i) < t2;
        s.eraseMarked(marked);
    }

private:
    void addRecord(double t, double z, double p, int flags)
    {
        double uu = uOf(z), vv = vOf(z), spd, d;
        windSpeedDirection(uu, vv, spd, d);
        auto put = [&](DataSeries& s, double y) {
            DataPoint pt(y, t);
            pt.addFlags(flags);
            s.append(pt);
        };
        put(pres, p);
        put(tdry, temp(z));
        put(rh, rhOf(z));
        put(wspd, spd);
        put(wdir, d);
        put(u, uu);
        put(v, vv);
        put(alt, z);
        put(lat, 20.0);
        put(lon, -70.0);
        put(dz, ascending() ? speed : -speed);
    }
};

// The levels of one kind, in list order.
inline std::vector<Level> ofKind(const Levels& levels, int kind)
{
    std::vector<Level> out;
    for (const Level& l : levels.levels())
        if (l.kind() == kind)
            out.push_back(l);
    return out;
}

inline double val(const Level& l, int variable)
{
    double v = NAN;
    l.value(variable, v);
    return v;
}

// Standard-atmosphere temperature (deg C): 6.5 K/km to 11 km, isothermal above.
inline double standardTemp(double z)
{
    return z < 11000 ? 15.0 - 6.5 * z / 1000.0 : -56.5;
}

// A dropsonde with a launch observation from zStart to zEnd (m) at speed
// (m/s), its last point a surface point when surfacePoint, over a surface
// at sfcAlt (m; -999 unknown).
inline ProfileSounding dropsonde(double zStart, double zEnd, bool surfacePoint, double sfcAlt,
                                 double speed = 10.0)
{
    ProfileSounding s;
    s.speed = speed;
    s.zStart = zStart;
    s.zEnd = zEnd;
    s.launchPoint = true;
    s.surfacePoint = surfacePoint;
    s.sfcAlt = sfcAlt;
    s.build();
    return s;
}
