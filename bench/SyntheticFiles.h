#pragma once

// Sounding files of any record count in each kind of
// formats/input/InputKinds (one Kind here each), from one physically
// consistent atmosphere: temperature falling 6.5 K/km up to 11 km and
// isothermal above (the standard atmosphere), pressure from the
// standard-atmosphere height formula, a westerly jet of 40 m/s at 10 km, RH
// drying with height, and small deterministic noise on every value. The
// sounding spans 14 km. Records are 0.5 s apart up to 40,000 of them (5.6
// h), so that a longer file is a slower sonde; a longer one still keeps to
// 20,000 s, within the 6 h the readers take for the longest sounding, and is
// a denser one: its spacing is 20,000 s / count rounded down to the 0.01 s
// the files' times carry (0.2 s at 10^5 records, 0.02 s at 10^6; the
// Lofta, PIRL and QUVAN readers take tenths of a second only, so there up
// to five records share a time, and every record still goes through). A
// dropsonde (Lofta, CSV) falls from 14 km to the surface, the other kinds
// rise from it.
//
// Units: time s, pressure hPa, temperature deg C, RH %, wind m/s and
// degrees, altitude m, position degrees.

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

class SyntheticFiles {
public:
    enum Kind { CSV, LOFTA, PIRL, QUVAN, CLASS, VORNE };
    // Time between records for a file of n records, in hundredths of a
    // second (see above).
    static long spacingCs(int n)
    {
        const long longestCs = 2000000;   // 20,000 s
        if (n <= 40000) return 50;
        const long cs = longestCs / n;
        return cs < 1 ? 1 : cs;
    }

    static const char* name(Kind k)
    {
        static const char* const names[] = {"Csv", "Lofta", "Pirl", "Quvan", "Class", "Vorne"};
        return names[k];
    }

    static bool descending(Kind k) { return k == CSV || k == LOFTA; }

    // The whole file of n records.
    static std::string file(Kind k, int n)
    {
        std::string text;
        text.reserve((std::size_t)n * 140 + 4096);
        header(k, text);
        char line[320];
        unsigned seed = 12345u;
        for (int i = 0; i < n; ++i) {
            Sample s = sample(k, i, n, seed);
            format(k, s, line, sizeof line);
            text += line;
        }
        return text;
    }

private:
    struct Sample {
        double t, p, T, rh, wspd, wdir, dz, lon, lat, z;
        long tcs;   // t in hundredths of a second
    };

    // Standard-atmosphere pressure (hPa) at height z (m): the barometric
    // formula of the ICAO standard atmosphere below 11 km, isothermal above.
    static double pressureAt(double z)
    {
        if (z <= 11000.0)
            return 1013.25 * std::pow(1.0 - 2.25577e-5 * z, 5.25588);
        return 226.32 * std::exp(-(z - 11000.0) / 6341.6);
    }

    static double noise(unsigned& seed)
    {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) % 1000) / 1000.0 - 0.5;
    }

    static Sample sample(Kind k, int i, int n, unsigned& seed)
    {
        const double f = n > 1 ? (double)i / (n - 1) : 0.0;
        const double top = 14000.0;
        Sample s;
        const long dt = spacingCs(n);
        s.tcs = i * dt;
        s.t = s.tcs / 100.0;
        s.z = descending(k) ? top * (1.0 - f) + 5.0 : 20.0 + (top - 20.0) * f;
        const double speed = top / (n * (dt / 100.0));
        s.dz = descending(k) ? -speed : speed;
        s.p = pressureAt(s.z) + 0.05 * noise(seed);
        s.T = (s.z < 11000.0 ? 15.0 - 6.5 * s.z / 1000.0 : -56.5) + 0.1 * noise(seed);
        s.rh = std::fmax(5.0, 80.0 - s.z / 200.0) + noise(seed);
        // Wind components (m/s), then speed and the direction it blows from.
        // pi as 3.14159, the system's own value.
        const double u = 10.0 + 30.0 * std::exp(-std::pow((s.z - 10000.0) / 1000.0, 2)) +
                         0.5 * noise(seed);
        const double v = 5.0 * std::sin(s.z / 2000.0) + 0.5 * noise(seed);
        s.wspd = std::sqrt(u * u + v * v);
        s.wdir = std::fmod(270.0 - std::atan2(v, u) * 180.0 / 3.14159 + 360.0, 360.0);
        s.lon = -80.0 + 1e-6 * i;
        s.lat = 25.0 + 5e-7 * i;
        return s;
    }

    // yymmdd and hhmmss.ss of the launch (2009-03-12 00:00:00 UTC) plus
    // tcs hundredths of a second.
    static void lineRecordTime(long tcs, char* date, char* time)
    {
        std::time_t whole = (std::time_t)1236816000 + (std::time_t)(tcs / 100);
        std::tm tm{};
        gmtime_r(&whole, &tm);
        std::snprintf(date, 40, "%02d%02d%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_mday);
        std::snprintf(time, 64, "%02d%02d%02d.%02ld", tm.tm_hour, tm.tm_min, tm.tm_sec,
                      tcs % 100);
    }

    static void header(Kind k, std::string& text)
    {
        switch (k) {
        case CSV:
            text += "FileFormat,CSV\nYear,2009\nMonth,3\nDay,12\nHour,0\nMinute,0\nSecond,0\n"
                    "Pressure,150.0\nTemperature,-56.5\nRH,10.0\nSpeed,10.0\nDirection,270.0\n"
                    "Latitude,25.0\nLongitude,-80.0\nAltitude,14005.0\nAscending,false\n"
                    "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Latitude,Longitude,"
                    "Altitude,GPS Altitude,Ascent\n";
            break;
        case LOFTA:
            text += "LOFTA D-file, synthetic dropsonde\n"
                    "LOFTA-T01 FMT Version: 1.6   Data file format version\n"
                    "LOFTA-T01 COM Project Name/Flight ID:     BENCH-01, RF01\n"
                    "LOFTA-T01 LAU 091234567 090312 000000.00\n"
                    "LOFTA-D01 A00 091234567 090312 000000.00 150.0 -56.5 10.0 270.0 10.0 999 "
                    "-80.0 25.0 14005.0 0 0 0 0 0 14005.0\n";
            break;
        case PIRL:
            text += "PIRL sounding data file, synthetic ascent\n"
                    "PIRL-T01 LAU 091234567 090312 000000.00\n"
                    "PIRL-D01 A00 091234567 090312 000000.00 1013.0 14.9 80.0 270.0 10.0 999 "
                    "-80.0 25.0 99999 0 0 0 0 0 20.0\n";
            break;
        case QUVAN:
            text += "QUVAN radiosonde data file, synthetic ascent\n"
                    "QUVAN-T01 LAU 091234567 090312 000000.00\n"
                    "QUVAN-D01 A00 091234567 090312 000000.00 1013.0 14.9 80.0 270.0 10.0 999 "
                    "-80.0 25.0 20.0 0\n";
            break;
        case CLASS:
        case VORNE: {
            text += k == CLASS ? "Data Type:                         Synthetic sounding\n"
                               : "VORNE file: synthetic sounding\n";
            text += "Project ID:                        BENCH-01\n"
                    "Launch Site Type/Site ID:          Land BENCH\n"
                    "Launch Location (lon,lat,alt):     80 00.00'W, 25 00.00'N, -80.0, 25.0, 20\n"
                    "GMT Launch Time (y,m,d,h,m,s):     2009, 03, 12, 00:00:00\n"
                    "Sonde Type/ID/Sensor ID/Tx Freq:   RS-1 998877\n/\n/\n"
                    "Pre-launch Obs Data System/time:   Handheld 0000\n"
                    "System Operator/Comments:          Bench Operator, none\n/\n/\n"
                    " Time  Press  Temp ...\n  sec    mb ...\n------ ------ ...\n";
            text += k == CLASS
                        ? "  -1.0 1013.0  14.9  11.0  80.0    0.0  -10.0  10.0 270.0  99.0  -80.000  25.000 999.0 999.0    20.0\n"
                        : "  -1.0 1013.0  14.9  80.0 270.0  10.0   0.0 -80.000  25.000    20.0     0\n";
            break;
        }
        }
    }

    static void format(Kind k, const Sample& s, char* line, std::size_t size)
    {
        char date[40], time[64];
        switch (k) {
        case CSV:
            std::snprintf(line, size,
                          "Data,%.2f,%.2f,%.2f,%.1f,%.2f,%.1f,%.6f,%.6f,%.1f,%.1f,%.2f\n", s.t,
                          s.p, s.T, s.rh, s.wspd, s.wdir, s.lat, s.lon, s.z, s.z, s.dz);
            break;
        case LOFTA:
        case PIRL:
        case QUVAN: {
            lineRecordTime(s.tcs, date, time);
            const char* prefix = k == LOFTA ? "LOFTA-D01" : k == PIRL ? "PIRL-D01" : "QUVAN-D01";
            std::snprintf(line, size,
                          "%s S00 091234567 %s %s %.2f %.2f %.1f %.1f %.2f %.1f %.5f %.5f %.1f 9 "
                          "%.1f %.1f 0 0 %.1f\n",
                          prefix, date, time, s.p, s.T, s.rh, s.wdir, s.wspd, s.dz, s.lon, s.lat,
                          s.z, s.rh, s.rh, s.z);
            break;
        }
        case CLASS:
            std::snprintf(line, size,
                          "%7.2f %6.1f %5.1f %5.1f %5.1f %6.1f %6.1f %5.1f %5.1f %5.1f %8.3f %7.3f "
                          "999.0 999.0 %7.1f\n",
                          s.t, s.p, s.T, s.T - 5.0, s.rh, 0.0, 0.0, s.wspd, s.wdir, s.dz, s.lon,
                          s.lat, s.z);
            break;
        case VORNE:
            std::snprintf(line, size,
                          "%7.2f %6.1f %5.1f %5.1f %5.1f %5.1f %5.1f %8.3f %7.3f %7.1f 8\n", s.t,
                          s.p, s.T, s.rh, s.wdir, s.wspd, s.dz, s.lon, s.lat, s.z);
            break;
        }
    }
};
