#!/usr/bin/env python3
"""Makes the bundled example soundings from one physically consistent
atmosphere (Python 3 standard library only; deterministic).

    python3 examples/make_soundings.py            # rewrites the two examples
    python3 examples/make_soundings.py --fixtures DIR
                                                  # small test soundings

The atmosphere (a mid-latitude summer profile):
  * temperature: 8 K/km in the mixed layer up to 1000 m, a 1.5 K inversion
    from 1000 to 1200 m, 6.5 K/km above (the standard-atmosphere lapse rate)
    up to the tropopause at 12 km, isothermal to 20 km, then warming at
    1 K/km;
  * relative humidity: moist mixed layer, dry above the inversion, a moist
    layer around 3.5 km, drying to 10 % in the stratosphere;
  * wind: a westerly jet of about 45 m/s at 10.5 km over light south-easterly
    surface winds, veering with height;
  * pressure: integrated upwards from the surface pressure with the
    hypsometric equation over virtual temperature (Rd = 287.04 J/(kg K),
    g = 9.80665 m/s^2), so heights and pressures agree hydrostatically.

Outputs (2 Hz records, small measurement noise from a fixed seed):
  * dropsonde_lofta.txt: a Lofta D-file (format version 1.6, GPS altitude
    in word 20) of a dropsonde released at about 120 hPa over the sea and
    falling to the surface. The fall speed follows the terminal velocity of
    a parachute, v = v0 * sqrt(rho0 / rho), about 11 m/s at the surface and
    27 m/s at release. Two records carry a bad-CRC mark and garbage values.
  * upsonde_pirl.txt: a PIRL file of a radiosonde ascent from a station at
    220 m to about 65 hPa (so its TEMP message has parts C and D), rising at
    5.5 to 7 m/s.
"""

import argparse
import math
import os
import random

RD = 287.04        # J/(kg K), gas constant of dry air
G = 9.80665        # m/s^2
KELVIN = 273.15


def temperature(z):
    """Air temperature (deg C) at height z (m)."""
    t_sfc = 24.0
    if z <= 1000.0:
        return t_sfc - 8.0 * z / 1000.0
    t_1000 = t_sfc - 8.0
    if z <= 1200.0:
        return t_1000 + 1.5 * (z - 1000.0) / 200.0
    t_1200 = t_1000 + 1.5
    if z <= 12000.0:
        return t_1200 - 6.5 * (z - 1200.0) / 1000.0
    t_trop = t_1200 - 6.5 * (12000.0 - 1200.0) / 1000.0
    if z <= 20000.0:
        return t_trop
    return t_trop + 1.0 * (z - 20000.0) / 1000.0


def relative_humidity(z):
    """Relative humidity (%) at height z (m), piecewise linear."""
    table = [(0, 82), (950, 88), (1250, 45), (2800, 50), (3400, 78),
             (4000, 75), (4800, 35), (7000, 30), (9500, 22), (12000, 15),
             (14000, 10), (40000, 5)]
    for (z0, r0), (z1, r1) in zip(table, table[1:]):
        if z <= z1:
            return r0 + (r1 - r0) * (z - z0) / (z1 - z0)
    return table[-1][1]


def wind(z):
    """Wind components u (east) and v (north), m/s, at height z (m)."""
    jet = math.exp(-((z - 10500.0) / 3000.0) ** 2)
    u = -3.0 + 44.0 * jet + 6.0 * min(z, 12000.0) / 12000.0
    v = 4.0 * math.exp(-z / 1500.0) + 6.0 * math.sin(z / 5000.0) * (1.0 - 0.6 * jet)
    if z > 16000.0:
        u *= math.exp(-(z - 16000.0) / 5000.0)
        v *= math.exp(-(z - 16000.0) / 5000.0)
    return u, v


def saturation_vapour_pressure(t):
    """hPa over water at t deg C (Bolton 1980)."""
    return 6.112 * math.exp(17.67 * t / (t + 243.5))


def virtual_temperature(t, rh, p):
    """K, from deg C, %, hPa (mixing ratio from the vapour pressure)."""
    e = rh / 100.0 * saturation_vapour_pressure(t)
    w = 0.62197 * e / max(p - e, 1.0)
    return (t + KELVIN) * (1.0 + 0.61 * w)


class Atmosphere:
    """Pressure on a 1 m height grid from z0 upwards (hypsometric equation)."""

    def __init__(self, z0, p0, z_top):
        self.z0 = z0
        self.p = [p0]
        p = p0
        z = z0
        while z < z_top:
            tv0 = virtual_temperature(temperature(z), relative_humidity(z), p)
            # first guess of the layer top, then one correction with the
            # layer-mean virtual temperature
            p1 = p * math.exp(-G / (RD * tv0))
            tv1 = virtual_temperature(temperature(z + 1.0), relative_humidity(z + 1.0), p1)
            p = p * math.exp(-G / (RD * 0.5 * (tv0 + tv1)))
            z += 1.0
            self.p.append(p)

    def pressure(self, z):
        x = z - self.z0
        i = max(0, min(int(x), len(self.p) - 2))
        f = x - i
        return math.exp((1 - f) * math.log(self.p[i]) + f * math.log(self.p[i + 1]))

    def height(self, p):
        """Height (m) of the pressure p (binary search over the grid)."""
        lo, hi = 0, len(self.p) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.p[mid] > p:
                lo = mid
            else:
                hi = mid
        f = (math.log(self.p[lo]) - math.log(p)) / (math.log(self.p[lo]) - math.log(self.p[hi]))
        return self.z0 + lo + f

    def density(self, z):
        p = self.pressure(z)
        tv = virtual_temperature(temperature(z), relative_humidity(z), p)
        return p * 100.0 / (RD * tv)


def wind_speed_direction(u, v):
    speed = math.hypot(u, v)
    direction = math.degrees(math.atan2(-u, -v)) % 360.0
    return speed, direction


def clock(base_seconds, t):
    """(yymmdd, hhmmss.ss) of a time t s after base_seconds of the day."""
    s = base_seconds + t
    day = 0
    while s >= 86400.0:
        s -= 86400.0
        day += 1
    h = int(s // 3600)
    m = int((s - 3600 * h) // 60)
    sec = s - 3600 * h - 60 * m
    return day, "%02d%02d%05.2f" % (h, m, sec)


def date_text(year, month, day):
    return "%02d%02d%02d" % (year % 100, month, day)


def profile_records(atm, z_start, z_end, rate, dt, lat0, lon0, seed, bad_crc=()):
    """Records of a sonde moving from z_start towards z_end.

    rate(z) gives the vertical speed (m/s, positive upwards). Returns a list
    of dicts with time (s), p, t, rh, wdir, wspd, dz, lat, lon, alt, gps.
    """
    rnd = random.Random(seed)
    records = []
    z = z_start
    lat, lon = lat0, lon0
    t = 0.0
    index = 0
    up = z_end > z_start
    while (z < z_end) if up else (z > z_end):
        w = rate(z)
        # advance half a step first so that the first record is not the
        # release point itself
        z_next = z + w * dt
        u, v = wind(0.5 * (z + z_next))
        lat += v * dt / 111195.0
        lon += u * dt / (111195.0 * math.cos(math.radians(lat)))
        z = z_next
        t += dt
        index += 1
        if (z >= z_end) if up else (z <= z_end):
            break
        p = atm.pressure(z)
        u, v = wind(z)
        u += rnd.gauss(0.0, 0.25)
        v += rnd.gauss(0.0, 0.25)
        speed, direction = wind_speed_direction(u, v)
        rec = {
            "time": t,
            "p": p + rnd.gauss(0.0, 0.03),
            "t": temperature(z) + rnd.gauss(0.0, 0.03),
            "rh": min(100.0, max(1.0, relative_humidity(z) + rnd.gauss(0.0, 0.3))),
            "wspd": speed,
            "wdir": direction,
            "dz": w + rnd.gauss(0.0, 0.1),
            "lat": lat,
            "lon": lon,
            "alt": z,
            "gps": z + rnd.gauss(0.0, 1.5),
            "flag": 0,
        }
        if index in bad_crc:
            # a corrupted frame: the sounding system marks it
            rec.update({"p": 1500.0 * rnd.random(), "t": 60.0 * rnd.random(),
                        "rh": 100.0 * rnd.random(), "flag": 1})
        records.append(rec)
    return records


def data_words(rec):
    return ["%.2f" % rec["p"], "%.2f" % rec["t"], "%.1f" % rec["rh"],
            "%.1f" % rec["wdir"], "%.2f" % rec["wspd"], "%.1f" % rec["dz"],
            "%.4f" % rec["lon"], "%.4f" % rec["lat"], "%.1f" % rec["alt"], "9",
            "%.1f" % rec["rh"], "%.1f" % rec["rh"], "0", "0", "%.1f" % rec["gps"]]


def write_lofta(path, atm, release_pressure, records_wanted=None, seed=17):
    """A descending Lofta D-file (format version 1.6)."""
    year, month, day = 2024, 9, 12
    launch_of_day = 17 * 3600 + 45 * 60          # 17:45:00 UTC
    lat0, lon0 = 38.5, -70.25
    sonde = "241234567"
    z_release = atm.height(release_pressure)

    def fall_speed(z):
        # terminal velocity of the parachute: v = v0 sqrt(rho0 / rho)
        return -11.0 * math.sqrt(atm.density(0.0) / atm.density(z))

    bad = () if records_wanted else (400, 1100)
    records = profile_records(atm, z_release, 2.0, fall_speed, 0.5, lat0, lon0, seed, bad)
    if records_wanted:
        # the last records only, released just above the first of them
        records = records[-records_wanted:]
        shift = records[0]["time"] - 0.5
        for r in records:
            r["time"] -= shift
        z_release = records[0]["alt"] - 0.5 * fall_speed(records[0]["alt"])
        release_pressure = atm.pressure(z_release)
        lat0, lon0 = records[0]["lat"], records[0]["lon"]
    d = date_text(year, month, day)
    _, launch_clock = clock(launch_of_day, 0.0)

    u0, v0 = wind(z_release)
    s0, d0 = wind_speed_direction(u0, v0)
    lines = [
        "LOFTA D-file, dropsonde data, example sounding",
        "LOFTA-T01 FMT Version: 1.6   Data file format version",
        "LOFTA-T01 COM Project Name/Flight ID:     EXAMPLE-24, RF07",
        "LOFTA-T01 COM Aircraft Type/ID:           N43RF WP-3D",
        "LOFTA-T01 COM Operator Name/Comments:     Example operator, good drop",
        "LOFTA-T01 COM Data Type/Data Channel:     Dropsonde, Channel 1",
        "LOFTA-T01 COM Pre-launch Obs Data System/time:  Aircraft, %s" % launch_clock[:6],
        "LOFTA-T01 COM Sonde Type/ID/Ver/Batt:     DS-7, 1, 2",
        "LOFTA-T01 LAU %s %s %s" % (sonde, d, launch_clock),
        "LOFTA-D01 A00 %s %s %s %.1f %.1f %.1f %.1f %.1f 999 %.5f %.5f %.1f 0 0 0 0 0 %.1f" % (
            sonde, d, launch_clock, release_pressure, temperature(z_release),
            relative_humidity(z_release), d0, s0, lon0, lat0, z_release, z_release),
    ]
    for rec in records:
        day_offset, c = clock(launch_of_day, rec["time"])
        key = "S10" if rec["flag"] else "S00"
        lines.append(" ".join(["LOFTA-D01", key, sonde, date_text(year, month, day + day_offset), c]
                              + data_words(rec)))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return len(records)


def write_pirl(path, atm, top_pressure, records_wanted=None, seed=29):
    """An ascending PIRL file."""
    year, month, day = 2024, 9, 12
    launch_of_day = 11 * 3600 + 15 * 60          # 11:15:00 UTC
    lat0, lon0 = 41.95, -88.25
    sonde = "242345678"
    z_top = atm.height(top_pressure)

    def ascent_rate(z):
        return 5.5 + 1.5 * min(z, 20000.0) / 20000.0

    records = profile_records(atm, atm.z0, z_top, ascent_rate, 0.5, lat0, lon0, seed)
    if records_wanted:
        records = records[:records_wanted]
    d = date_text(year, month, day)
    _, launch_clock = clock(launch_of_day, 0.0)
    z0 = atm.z0
    u0, v0 = wind(z0)
    s0, d0 = wind_speed_direction(u0, v0)
    lines = [
        "PIRL sounding data file, example ascent",
        "PIRL-T01 COM Project Name/Mission ID:  EXAMPLE-24, Ascent 3",
        "PIRL-T01 COM Operator Name/Comments:   Example operator, clear sky",
        "PIRL-T01 COM Data Type/Data Channel:   Upsonde, Channel 1",
        "PIRL-T01 COM Pre-launch Obs Data System/time:  Surface station, %s" % launch_clock[:6],
        "PIRL-T01 COM Sonde ID/ID$/Type/Sensor: %s, A1, RS-T2, S2" % sonde,
        "PIRL-T01 LAU %s %s %s" % (sonde, d, launch_clock),
        "PIRL-D01 A00 %s %s %s %.1f %.1f %.1f %.1f %.1f 999 %.5f %.5f 99999 0 0 0 0 0 %.1f" % (
            sonde, d, launch_clock, atm.pressure(z0), temperature(z0), relative_humidity(z0),
            d0, s0, lon0, lat0, z0),
    ]
    for rec in records:
        day_offset, c = clock(launch_of_day, rec["time"])
        lines.append(" ".join(["PIRL-D01", "S00", sonde, date_text(year, month, day + day_offset), c]
                              + data_words(rec)))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return len(records)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fixtures", metavar="DIR",
                        help="write the small test soundings into DIR instead")
    args = parser.parse_args()

    sea = Atmosphere(0.0, 1012.0, 16000.0)
    station = Atmosphere(220.0, 990.0, 24000.0)
    here = os.path.dirname(os.path.abspath(__file__))
    if args.fixtures:
        os.makedirs(args.fixtures, exist_ok=True)
        n = write_lofta(os.path.join(args.fixtures, "lofta_100.txt"), sea, 175.0, records_wanted=100)
        print("lofta_100.txt: %d records" % n)
        n = write_pirl(os.path.join(args.fixtures, "pirl_short.txt"), station, 55.0, records_wanted=300)
        print("pirl_short.txt: %d records" % n)
        return
    n = write_lofta(os.path.join(here, "dropsonde_lofta.txt"), sea, 120.0)
    print("dropsonde_lofta.txt: %d records" % n)
    n = write_pirl(os.path.join(here, "upsonde_pirl.txt"), station, 65.0)
    print("upsonde_pirl.txt: %d records" % n)


if __name__ == "__main__":
    main()
