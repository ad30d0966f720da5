#pragma once

// Edits of the bundled example soundings for the tests that run TreskQC on
// a file made by one change: the words of the line-record files (Lofta,
// PIRL), their clock, and the data rows of a CSV output.

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "data/TextHelpers.h"

namespace {

// The words of a line cut at single blanks (the line-record files' layout).
inline std::vector<std::string> words(const std::string& line)
{
    return splitFields(line, ' ');
}

inline std::string joined(const std::vector<std::string>& w)
{
    std::string line;
    for (std::size_t i = 0; i < w.size(); ++i) line += (i ? " " : "") + w[i];
    return line;
}

// The file's lines, each passed through edit (its number counted from 1);
// a line for which edit returns false is left out.
inline std::string editedLines(const std::string& path,
                               const std::function<bool(int, std::string&)>& edit)
{
    std::istringstream in(ProcessRunner::readAll(path));
    std::string out, line;
    int n = 0;
    while (std::getline(in, line))
        if (edit(++n, line)) out += line + '\n';
    return out;
}

// A data line of a Lofta or PIRL file ("LOFTA-D01 S00 ...", "PIRL-D01 S00 ...").
inline bool isDataLine(const std::string& line)
{
    const std::string::size_type dash = line.find('-');
    return dash != std::string::npos && dash < 6 && line.compare(dash, 6, "-D01 S") == 0;
}

// An edit for editedLines: every data line's pressure word becomes p.
inline std::function<bool(int, std::string&)> everyDataPressure(const std::string& p)
{
    return [p](int, std::string& l) {
        if (isDataLine(l)) {
            std::vector<std::string> w = words(l);
            w[5] = p;
            l = joined(w);
        }
        return true;
    };
}

// hhmmss.ss of a line-record time word as seconds of the day, and back.
inline double daySeconds(const std::string& w)
{
    return std::stoi(w.substr(0, 2)) * 3600.0 + std::stoi(w.substr(2, 2)) * 60.0 +
           std::stod(w.substr(4));
}
inline std::string timeWord(double s)
{
    char text[16];
    const int h = static_cast<int>(s / 3600), m = static_cast<int>((s - h * 3600) / 60);
    std::snprintf(text, sizeof text, "%02d%02d%05.2f", h, m, s - h * 3600 - m * 60);
    return text;
}

// The data lines of a CSV output, as they stand.
inline std::vector<std::string> dataLines(const std::string& csv)
{
    std::vector<std::string> lines;
    std::istringstream in(csv);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Data,", 0) == 0) lines.push_back(line);
    return lines;
}

// The lines of standard error that start with "warning: ", without it.
inline std::vector<std::string> warnings(const std::string& err)
{
    std::vector<std::string> w;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("warning: ", 0) == 0) w.push_back(line.substr(9));
    return w;
}

}  // namespace
