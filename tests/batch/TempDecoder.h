#pragma once

// Reads a coded TEMP / TEMP DROP message text back (WMO Manual on Codes,
// FM 35 and FM 37): its parts by their markers, the standard isobaric
// surfaces of part A and the tropopauses of parts A and C.

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct StandardLevel {
    double pressure = 0;        // hPa
    bool hasHeight = false;
    double height = 0;          // m (geopotential)
    bool hasTemperature = false;
    double temperature = 0;     // deg C
    bool hasDepression = false;
    double depression = 0;      // deg C
    bool hasWind = false;
    double direction = 0;       // degrees
    double speed = 0;           // knots (or m/s when the day group says so)
};

struct CodedTropopause {
    double pressure = 0;        // hPa (part A whole hPa, part C tenths)
    bool hasTemperature = false;
    double temperature = 0;     // deg C
};

class TempDecoder {
public:
    explicit TempDecoder(const std::string& text)
    {
        std::istringstream in(text);
        std::string g;
        while (in >> g) {
            if (isMarker(g)) {
                markers.push_back(g);
                parts[g];
                current_ = g;
                continue;
            }
            if (!current_.empty()) parts[current_].push_back(g);
        }
    }

    static bool isMarker(const std::string& g)
    {
        if (g.size() != 4) return false;
        const std::string letters = g.substr(0, 2), part = g.substr(2);
        return (letters == "TT" || letters == "UU" || letters == "II" || letters == "XX") &&
               (part == "AA" || part == "BB" || part == "CC" || part == "DD");
    }

    // Standard surfaces of part A (surface first, as pressure 0 not used:
    // the surface has its own pressure). Empty when there is no part A.
    std::vector<StandardLevel> partA() const
    {
        std::vector<StandardLevel> levels;
        std::string marker;
        for (const std::string& m : markers)
            if (m.substr(2) == "AA") marker = m;
        if (marker.empty()) return levels;
        const std::vector<std::string>& g = parts.at(marker);
        const std::string kind = marker.substr(0, 2);
        // Identification groups: TT: YYGGI IIiii; UU, II: call sign, YYGGI,
        // 99LLL, QLLLL, MMMUU; XX: YYGGI, 99LLL, QLLLL, MMMUU.
        std::size_t i = 0;
        std::string day;
        if (kind == "TT") { day = g.at(0); i = 2; }
        else if (kind == "XX") { day = g.at(0); i = 4; }
        else { day = g.at(1); i = 5; }
        const double lastWind = windLimit(day.at(4));
        bool first = true;
        while (i + 1 < g.size()) {
            const std::string head = g[i].substr(0, 2);
            if (!(first ? head == "99" : isStandard(head))) break;
            StandardLevel l;
            l.pressure = first ? surfacePressure(g[i].substr(2)) : indicatorPressure(head);
            if (!first) decodeHeight(l, g[i].substr(2));
            decodeTemperature(l, g[i + 1]);
            i += 2;
            // Wind groups stop above the last surface with winds.
            if (first || l.pressure >= lastWind) {
                if (i < g.size()) decodeWind(l, g[i]);
                ++i;
            }
            levels.push_back(l);
            first = false;
        }
        return levels;
    }

    // The tropopause groups (88PPP TTTDD dddff) of part A or C (part "AA"
    // or "CC"), in message order: empty when the part codes 88999 or is
    // not there. Identification groups: TT: YYGGI IIiii; UU, II: call sign,
    // YYGGI, 99LLL, QLLLL, MMMUU, h0h0h0h0im; XX: YYGGI, 99LLL, QLLLL,
    // MMMUU. Part A's surfaces run from 99PPP, part C's from 70 hPa; wind
    // groups stop above the last surface with winds (Id, in hundreds of
    // hPa in part A, tens in part C).
    std::vector<CodedTropopause> tropopauses(const std::string& part) const
    {
        std::vector<CodedTropopause> found;
        std::string marker;
        for (const std::string& m : markers)
            if (m.substr(2) == part) marker = m;
        if (marker.empty()) return found;
        const std::vector<std::string>& g = parts.at(marker);
        const std::string kind = marker.substr(0, 2);
        const bool a = part == "AA";
        std::size_t i = kind == "TT" ? 2 : kind == "XX" ? 4 : 6;
        const std::string day = g.at(kind == "TT" || kind == "XX" ? 0 : 1);
        const char id = day.at(4);
        const double lastWind = id == '/' ? 1e9 : a ? (id == '0' ? 1000 : (id - '0') * 100.0)
                                                    : (id - '0') * 10.0;
        static const char* const partC[] = {"70", "50", "30", "20", "10", "07", "05", "03", "02", "01"};
        bool surface = a;
        while (i + 1 < g.size()) {
            const std::string head = g[i].substr(0, 2);
            double p = 0;
            if (surface) {
                if (head != "99") break;
                p = 1e9;
            } else if (a) {
                if (!isStandard(head)) break;
                p = indicatorPressure(head);
            } else {
                bool standard = false;
                for (const char* c : partC) standard = standard || head == c;
                if (!standard) break;
                p = std::stoi(head);
            }
            i += 2;
            if (surface || p >= lastWind) ++i;
            surface = false;
        }
        for (; i + 1 < g.size() && g[i].rfind("88", 0) == 0 && g[i] != "88999"; i += 3) {
            CodedTropopause t;
            t.pressure = std::stoi(g[i].substr(2)) / (a ? 1.0 : 10.0);
            StandardLevel l;
            decodeTemperature(l, g[i + 1]);
            t.hasTemperature = l.hasTemperature;
            t.temperature = l.temperature;
            found.push_back(t);
        }
        return found;
    }

    std::vector<std::string> markers;  // in message order
    std::map<std::string, std::vector<std::string>> parts;  // groups after each marker

private:
    static bool isStandard(const std::string& h)
    {
        static const char* const ids[] = {"00", "92", "85", "70", "50", "40", "30", "25", "20", "15", "10"};
        for (const char* id : ids)
            if (h == id) return true;
        return false;
    }
    static double indicatorPressure(const std::string& h)
    {
        if (h == "00") return 1000;
        if (h == "92") return 925;
        return std::stoi(h) * 10.0;
    }
    static double windLimit(char id)
    {
        if (id == '/') return 1e9;  // no winds
        if (id == '0') return 1000;
        if (id == '9') return 925;   // not a standard code of Id, kept safe
        return (id - '0') * 100.0;
    }
    // 0 for a surface without a pressure ("99///").
    static double surfacePressure(const std::string& ppp)
    {
        if (ppp.find('/') != std::string::npos) return 0;
        const double p = std::stod(ppp);
        return p < 100 ? p + 1000 : p;
    }
    static void decodeHeight(StandardLevel& l, const std::string& hhh)
    {
        if (hhh.find('/') != std::string::npos) return;
        const int h = std::stoi(hhh);
        l.hasHeight = true;
        const int p = static_cast<int>(l.pressure);
        if (p == 1000) l.height = h >= 500 ? -(h - 500) : h;
        else if (p == 925) l.height = h;
        else if (p == 850) l.height = 1000 + h;
        else if (p == 700) l.height = h < 500 ? 3000 + h : 2000 + h;
        else if (p >= 400) l.height = 10.0 * h;
        else if (p >= 250) l.height = 10.0 * (h < 500 ? h + 1000 : h);
        else l.height = 10.0 * (h + 1000);
    }
    static void decodeTemperature(StandardLevel& l, const std::string& g)
    {
        const std::string ttt = g.substr(0, 3), dd = g.substr(3, 2);
        if (ttt.find('/') == std::string::npos) {
            const int t = std::stoi(ttt);
            l.hasTemperature = true;
            l.temperature = (t % 2 == 0 ? 1 : -1) * t / 10.0;
        }
        if (dd.find('/') == std::string::npos) {
            const int d = std::stoi(dd);
            l.hasDepression = true;
            l.depression = d <= 50 ? d / 10.0 : d - 50.0;
        }
    }
    static void decodeWind(StandardLevel& l, const std::string& g)
    {
        if (g.find('/') != std::string::npos) return;
        int ddd = std::stoi(g.substr(0, 3));
        int ff = std::stoi(g.substr(3, 2));
        ff += 100 * (ddd % 5);
        ddd -= ddd % 5;
        l.hasWind = true;
        l.direction = ddd;
        l.speed = ff;
    }

    std::string current_;
};
