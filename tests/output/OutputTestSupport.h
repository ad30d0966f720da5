#pragma once

// Shared pieces of the output writer tests: a small sounding table, temp
// file paths, reading a written file back line by line and running an
// outside tool.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../support/HeaderFields.h"
#include "data/DataConstants.h"
#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

namespace outtest {

const double M = kMissingValue;

// Thirteen columns in the writers' order; a column left empty is absent.
struct Table {
    std::vector<double> time, pres, tdry, rh, wspd, wdir, u, v;
    std::vector<double> lat, lon, alt, gpsAlt, dz;

    int rows() const { return static_cast<int>(time.size()); }
    static const double* p(const std::vector<double>& c)
    {
        return c.empty() ? nullptr : c.data();
    }
};

// Three rows; row 1 has missing pressure, temperature and latitude.
inline Table threeRows()
{
    Table t;
    t.time = {0.0, 1.0, 2.0};
    t.pres = {1000.0, M, 980.0};
    t.tdry = {20.0, M, 18.0};
    t.rh = {50.0, 60.0, 70.0};
    t.wspd = {5.0, 6.0, 7.0};
    t.wdir = {90.0, 180.0, 270.0};
    t.u = {-5.0, 0.0, 7.0};
    t.v = {0.0, 6.0, 0.0};
    t.lat = {40.25, M, 40.5};
    t.lon = {-105.5, -105.25, -105.0};
    t.alt = {1500.0, 1600.0, 1700.0};
    t.gpsAlt = {1510.0, 1610.0, 1710.0};
    t.dz = {5.0, 5.5, 6.0};
    return t;
}

// 2006-05-23 21:03:59 UTC.
inline SoundingHeader sampleHeader(bool ascending)
{
    SoundingHeader h;
    HeaderFields::setClock(h, 2006, 5, 23, 21, 3, 59);
    h.launchTime = 1148418239;
    h.ascending = ascending;
    HeaderFields::setTexts(h, {"Test Sounding", "PROJ", "Aircraft", "M1", "123456", "RS",
                               "op", "no comment"});
    return h;
}

inline WriterAttributes sampleAttributes()
{
    return {{"ConfigSetName", "default"}, {"DoQC", "1"}};
}

inline std::string tempPath(const std::string& name)
{
    static int serial = 0;
    std::ostringstream s;
    s << TRESK_BINARY_DIR << "/test_output_" << getpid() << "_" << ++serial
      << "_" << name;
    return s.str();
}

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Standard output of a shell command; status receives its exit status.
inline std::string run(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    const int rc = pclose(pipe);
    if (status)
        *status = rc;
    return output;
}

inline std::vector<std::string> fieldsOf(const std::string& line, char sep)
{
    std::vector<std::string> fields;
    std::string f;
    std::istringstream in(line);
    while (std::getline(in, f, sep))
        fields.push_back(f);
    if (!line.empty() && line.back() == sep)
        fields.push_back("");
    return fields;
}

}  // namespace outtest
