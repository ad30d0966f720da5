/*
 * Reads coded upper-air report text back into parts and levels, and records each group that does
 * not fit where it stands as an error string instead of stopping. The constructor first removes a
 * trailing NNNN and splits the text into lines. It checks the line form (no empty lines, no
 * trailing blank, at most 11 groups outside remarks) and keeps a first line that does not begin
 * with a part token as the heading. It then cuts the tokens into parts, each running from a part
 * token to the next "=". decodePart walks one part with a single index in fixed order:
 * identification, position, the standard, tropopause and maximum-wind sections for A and C or the
 * significant levels for B and D, then the optional 31313, 51515, 61616 and 62626 sections and the
 * "=". Results and errors are read through the accessors after construction.
 */
#include "TempDecoder.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// True only when s holds at least from+count characters and each of them is a decimal digit;
// digits("12/45", 0, 3) fails at the '/'.
bool digits(const std::string& s, size_t from, size_t count) {
    if (s.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A non-digit ends the number, so num("1/3", 0, 3) gives 1; a call on text that was not checked
// first decodes only its leading digits.
int num(const std::string& s, size_t from, size_t count) {
    return std::atoi(s.substr(from, count).c_str());
}

// A part token is exactly four characters, one of four MiMi pairs followed by one of four MjMj
// pairs: "TTBB" matches, "TTAB" and "TTAAA" do not.
bool isPartToken(const std::string& t) {
    if (t.size() != 4) return false;
    std::string mimi = t.substr(0, 2);
    std::string mjmj = t.substr(2, 2);
    return (mimi == "XX" || mimi == "TT" || mimi == "UU" || mimi == "II") &&
           (mjmj == "AA" || mjmj == "BB" || mjmj == "CC" || mjmj == "DD");
}

bool isRemarksMarker(const std::string& t) { return t == "61616" || t == "62626"; }

// nnPPP of a significant level: a repeated digit, then PPP.
bool isSigLevel(const std::string& t) {
    // "33850" passes (3 equals 3, then 850) and so does "11///"; "12850" fails because its first
    // two digits differ.
    return t.size() == 5 && digits(t, 0, 2) && t[0] == t[1] &&
           (digits(t, 2, 3) || t.substr(2) == "///");
}

}  // namespace

// Each error is followed by a line end; the result is empty when there are no errors.
std::string TempDecoder::errorText() const {
    std::string all;
    for (const std::string& e : errors_) all += e + "\n";
    return all;
}

// Linear search, so if two parts share a letter only the first is ever returned; the pointer
// refers into parts_.
const TempDecoder::Part* TempDecoder::part(char letter) const {
    for (const Part& p : parts_)
        if (p.part == letter) return &p;
    return nullptr;
}

// Each message is prefixed with the part's letters, e.g. "TTAA: bad PPP 9x1".
void TempDecoder::error(const Part& part, const std::string& what) {
    errors_.push_back(part.letters + ": " + what);
}

TempDecoder::TempDecoder(const std::string& input) {
    std::string text = input;
    // NNNN counts only as the very last four characters, with no line end after them; it is
    // removed before splitting so it never becomes a group.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, "NNNN") == 0) {
        nnnn_ = true;
        text.erase(text.size() - 4);
    }
    // Checked after NNNN is removed, so "... =\nNNNN" passes while "... =NNNN" is reported.
    if (!text.empty() && text.back() != '\n') errors_.push_back("last line has no line end");

    std::vector<std::string> lines;
    {
        std::string line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // A last line without a line end still becomes a line, so its groups are read.
        if (!line.empty()) lines.push_back(line);
    }

    // Tokens with the line they stand on.
    std::vector<std::string> tokens;
    std::vector<bool> firstOnLine;
    // inRemarks carries across lines: a 61616 or 62626 sets it and the next part token clears it,
    // so remark lines after the marker are exempt from the 11-group limit until a new part begins.
    bool inRemarks = false;
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li];
        if (line.empty()) errors_.push_back("empty line " + std::to_string(li));
        if (!line.empty() && line.back() == ' ')
            errors_.push_back("trailing blank on line " + std::to_string(li));
        std::istringstream in(line);
        std::vector<std::string> words;
        std::string w;
        while (in >> w) words.push_back(w);
        if (li == 0 && !words.empty() && !isPartToken(words[0])) {
            heading_ = line;
            continue;
        }
        for (const std::string& word : words) {
            // The whole line is scanned before the count below, so a line that holds a remarks
            // marker anywhere is exempt.
            if (isPartToken(word)) inRemarks = false;
            if (isRemarksMarker(word)) inRemarks = true;
        }
        if (!inRemarks && words.size() > 11)
            errors_.push_back("more than 11 groups on line " + std::to_string(li));
        for (size_t k = 0; k < words.size(); ++k) {
            tokens.push_back(words[k]);
            // firstOnLine runs parallel to tokens, index for index, and is read when a part token
            // is checked for starting a line.
            firstOnLine.push_back(k == 0);
        }
    }

    size_t i = 0;
    while (i < tokens.size()) {
        // Groups before the first part token, or between an "=" and the next part token, are each
        // reported and skipped one by one.
        if (!isPartToken(tokens[i])) {
            errors_.push_back("group outside a part: " + tokens[i]);
            ++i;
            continue;
        }
        if (!firstOnLine[i]) errors_.push_back(tokens[i] + " does not start a line");
        // A part runs up to and including its "="; with no "=" left, end is tokens.size(), min
        // keeps the slice in range, and i = end + 1 then ends the loop.
        size_t end = i;
        while (end < tokens.size() && tokens[end] != "=") ++end;
        std::vector<std::string> partTokens(tokens.begin() + i,
                                            tokens.begin() + std::min(end + 1, tokens.size()));
        decodePart(partTokens);
        i = end + 1;
    }
}

// The constructor passes only slices that start with a part token, so t is never empty and t[0][2]
// is the part letter.
void TempDecoder::decodePart(const std::vector<std::string>& t) {
    Part p;
    p.groups = t;
    p.letters = t[0];
    p.part = t[0][2];
    const std::string mimi = t[0].substr(0, 2);
    // Parts C and D code pressure in tenths of hPa.
    const bool upper = p.part == 'C' || p.part == 'D';
    size_t i = 1;
    // Past the end at gives an empty group, so a cut-off part fails the size checks instead of
    // indexing out of range.
    auto at = [&](size_t k) -> std::string { return k < t.size() ? t[k] : std::string(); };

    // PPP: whole hPa in parts A and B (thousands dropped), tenths in C, D.
    auto pressure3 = [&](const std::string& code) -> double {
        if (code == "///") return -1;
        // The digits check also fails for a code shorter than three characters, so "92" is
        // reported rather than read.
        if (!digits(code, 0, 3) || code.size() != 3) {
            error(p, "bad PPP " + code);
            return -1;
        }
        // In A/B "925" gives 925 and "013" gives 1013, since values below 100 had their thousand
        // dropped; in C/D "853" gives 85.3.
        int v = num(code, 0, 3);
        if (upper) return v / 10.0;
        return v < 100 ? v + 1000 : v;
    };
    auto temperature = [&](const std::string& g, Level& l) {
        if (g.size() != 5) {
            error(p, "bad TTTDD " + g);
            return;
        }
        std::string ttt = g.substr(0, 3), dd = g.substr(3, 2);
        if (ttt != "///") {
            if (!digits(ttt, 0, 3)) {
                error(p, "bad TTT " + g);
                return;
            }
            // The sign rides on the parity of the tenths digit: "123" is whole 12 with odd tenth
            // 3, so -(12 + 0.2) = -12.2; "122" gives 12.2.
            int whole = num(ttt, 0, 2), tenth = ttt[2] - '0';
            bool negative = tenth % 2 == 1;
            double v = whole + (negative ? tenth - 1 : tenth) / 10.0;
            l.hasT = true;
            l.t = negative ? -v : v;
        } else if (dd != "//") {
            // A depression without a temperature is reported, yet it is still decoded below.
            error(p, "DD without TTT " + g);
        }
        if (dd != "//") {
            if (!digits(dd, 0, 2)) {
                error(p, "bad DD " + g);
                return;
            }
            // 00..50 are tenths (34 gives 3.4); 56..99 are whole degrees plus 50 (56 gives 6, 99
            // gives 49); 51..55 are reported but still decode as 1..5.
            int d = num(dd, 0, 2);
            if (d > 50 && d < 56) error(p, "DD 51..55 is not used: " + g);
            l.hasDD = true;
            l.dd = d <= 50 ? d / 10.0 : d - 50;
        }
    };
    auto wind = [&](const std::string& g, Level& l) {
        // Set even for "/////", so tests can tell a slashed wind group from a missing one.
        l.hasWindGroup = true;
        if (g == "/////") return;
        if (g.size() != 5 || !digits(g, 0, 5)) {
            error(p, "bad dddff " + g);
            return;
        }
        int dd = num(g, 0, 2), fff = num(g, 2, 3);
        // 500 added to the speed carries a direction ending in 5: "27519" is dd 27 and fff 519, so
        // 19 kt from 275 degrees.
        bool five = fff >= 500;
        if (five) fff -= 500;
        double dir = dd * 10 + (five ? 5 : 0);
        // Only "00000" decodes as calm; "00519" is 19 kt from 5 degrees.
        if (dd == 0 && !five && fff == 0) {
            l.hasWind = true;
            l.calm = true;
            return;
        }
        // These checks report but do not reject, so the wind is stored with the direction and
        // speed as coded.
        if (dd == 0 && !five) error(p, "dd 00 is reserved for calm: " + g);
        if (dir > 360) error(p, "direction above 360: " + g);
        if (fff == 0) error(p, "a calm wind must be 00000: " + g);
        l.hasWind = true;
        l.dir = dir;
        l.kt = fff;
    };

    if (mimi != "XX" && mimi != "TT" && mimi != "UU" && mimi != "II")
        error(p, "unknown MiMi");
    // UU and II carry a call sign before YYGGI; TT and XX do not.
    if (mimi == "UU" || mimi == "II") p.callSign = at(i++);

    std::string yyggi = at(i++);
    if (yyggi.size() != 5) {
        error(p, "bad YYGGI " + yyggi);
    } else if (yyggi.substr(0, 4) != "////") {
        // When YYGG is not all digits, an error is recorded but atoi still decodes day and hour,
        // and these are then range-checked.
        if (!digits(yyggi, 0, 4)) error(p, "bad YYGG " + yyggi);
        int yy = num(yyggi, 0, 2);
        // YY above 50 marks speeds in knots: "56124" gives day 6, hour 12, knots true, indicator
        // "4".
        p.knots = yy > 50;
        p.day = p.knots ? yy - 50 : yy;
        p.hour = num(yyggi, 2, 2);
        if (p.day < 1 || p.day > 31 || p.hour > 23) error(p, "bad day or hour " + yyggi);
    }
    // The indicator is kept even when YYGG is "////".
    if (yyggi.size() == 5) p.indicator = yyggi.substr(4, 1);

    // TT carries the IIiii station group; the other MiMi carry 99LaLaLa, QcLoLoLoLo and MMMULaULo,
    // and II also an elevation group.
    if (mimi == "TT") {
        p.station = at(i++);
        if (p.station.size() != 5) error(p, "bad IIiii " + p.station);
    } else {
        std::string la = at(i++), lo = at(i++);
        p.marsden = at(i++);
        if (la.size() != 5 || la.compare(0, 2, "99") != 0) error(p, "bad 99LaLaLa " + la);
        if (lo.size() != 5) error(p, "bad QcLoLoLoLo " + lo);
        if (la == "99///") {
            if (lo != "/////" || p.marsden != "/////") error(p, "position half missing");
        } else if (digits(la, 2, 3) && digits(lo, 0, 5)) {
            p.hasPosition = true;
            p.quadrant = lo.substr(0, 1);
            int lat = num(la, 2, 3), lon = num(lo, 1, 4);
            int q = lo[0] - '0';
            // la "99251" and lo "70732" give lat 251 and lon 732 in tenths; Qc 7 sets west only,
            // so latTenths 251 and lonTenths -732.
            bool south = q == 3 || q == 5, west = q == 5 || q == 7;
            if (q != 1 && q != 3 && q != 5 && q != 7) error(p, "bad Qc " + lo);
            if (lat > 900 || lon > 1800) error(p, "position out of range");
            p.latTenths = south ? -lat : lat;
            p.lonTenths = west ? -lon : lon;
            // Marsden square (code table 2590) read back and checked against
            // the coded position.
            if (p.marsden.size() != 5 || !digits(p.marsden, 0, 5)) {
                error(p, "bad MMMULaULo " + p.marsden);
            } else {
                int mmm = num(p.marsden, 0, 3), ula = p.marsden[3] - '0', ulo = p.marsden[4] - '0';
                int row = 0, col = 0;
                bool sqSouth = false, sqWest = false;
                // Squares 901..936 form the polar row: k up to 18 is west with column k, and
                // 19..36 is east with column 37 - k. 913 gives k 13, west column 13, which is the
                // column wanted for 120.0 W.
                if (mmm >= 901 && mmm <= 936) {
                    row = 9;
                    int k = mmm - 900;
                    sqWest = k <= 18;
                    col = sqWest ? k : 37 - k;
                } else if (mmm >= 300 && mmm < 624) {
                    sqSouth = true;
                    int k = mmm - 300;
                    row = k / 36 + 1;
                    int j = k % 36;
                    sqWest = j <= 17;
                    col = sqWest ? j + 1 : 36 - j;
                } else if (mmm >= 1 && mmm <= 288) {
                    int k = mmm - 1;
                    row = k / 36 + 1;
                    int j = k % 36;
                    sqWest = j <= 17;
                    col = sqWest ? j + 1 : 36 - j;
                } else {
                    error(p, "no such Marsden square " + p.marsden);
                }
                int latDeg = lat / 10, lonDeg = lon / 10;
                int wantRow = latDeg / 10 + 1, wantCol = lonDeg / 10 + 1;
                // Latitude 90.0 and longitude 180.0 fall in the last row and column: 900 tenths
                // gives wantRow 10, clamped to 9.
                if (wantRow == 10) wantRow = 9;
                if (wantCol == 19) wantCol = 18;
                // Northern latitudes from 80 degrees must use a 901..936 square, and for them the
                // row is not compared.
                bool polar = !south && latDeg >= 80;
                // Row 0 means the square number was rejected above, so only the units digits are
                // compared.
                if (row != 0) {
                    if (polar != (mmm >= 901)) error(p, "polar square mismatch " + p.marsden);
                    if (!polar && row != wantRow) error(p, "Marsden row does not hold the latitude " + p.marsden);
                    if (col != wantCol) error(p, "Marsden column does not hold the longitude " + p.marsden);
                    if (sqSouth != south || sqWest != west)
                        error(p, "Marsden square in another quadrant " + p.marsden);
                }
                // ULa and ULo are the units digits of the whole degrees: 25.1 N gives 25 and a ULa
                // of 5.
                if (ula != latDeg % 10 || ulo != lonDeg % 10)
                    error(p, "ULa/ULo do not match the position " + p.marsden);
            }
        }
        if (mimi == "II") p.elevation = at(i++);
    }

    if (p.part == 'A' || p.part == 'C') {
        if (p.part == 'A') {
            std::string g = at(i++);
            if (g.size() != 5 || g.compare(0, 2, "99") != 0) {
                error(p, "bad 99PPP " + g);
            } else {
                p.hasSurface = true;
                p.surface.pressureCode = g.substr(2);
                p.surface.p = pressure3(g.substr(2));
                temperature(at(i++), p.surface);
                wind(at(i++), p.surface);
            }
        }
        // Standard surfaces in the order they must appear, each two-digit code paired with its
        // pressure.
        static const std::vector<std::pair<std::string, double>> seqA = {
            {"00", 1000}, {"92", 925}, {"85", 850}, {"70", 700}, {"50", 500}, {"40", 400},
            {"30", 300},  {"25", 250}, {"20", 200}, {"15", 150}, {"10", 100}};
        static const std::vector<std::pair<std::string, double>> seqC = {
            {"70", 70}, {"50", 50}, {"30", 30}, {"20", 20}, {"10", 10},
            {"07", 7},  {"05", 5},  {"03", 3},  {"02", 2},  {"01", 1}};
        // Id names the last standard surface that carries a wind: "5" in part A means winds down
        // to 500 hPa, so the 400 hPa level and those above it read no wind group.
        static const std::map<std::string, double> idA = {
            {"1", 100}, {"2", 200}, {"3", 300}, {"4", 400}, {"5", 500},
            {"7", 700}, {"8", 850}, {"9", 925}, {"0", 1000}};
        static const std::map<std::string, double> idC = {
            {"1", 10}, {"2", 20}, {"3", 30}, {"5", 50}, {"7", 70}};
        const auto& seq = p.part == 'A' ? seqA : seqC;
        const auto& ids = p.part == 'A' ? idA : idC;
        // An Id of "/" or an unknown one leaves 1e9, so no standard level reads a wind group.
        double lastWind = 1e9;   // winds are given down to this pressure
        auto id = ids.find(p.indicator);
        if (id != ids.end()) lastWind = id->second;
        else if (p.indicator != "/") error(p, "bad Id " + p.indicator);
        size_t next = 0;
        while (i < t.size()) {
            const std::string g = t[i];
            // A group that is not five characters long, such as "=", ends the standard levels.
            if (g.size() != 5) break;
            // The search resumes after the previous match, so surfaces may be skipped but must
            // come in order; after "85", an "00" group is not found and ends the section.
            size_t k = next;
            while (k < seq.size() && seq[k].first != g.substr(0, 2)) ++k;
            if (k == seq.size()) break;
            next = k + 1;
            Level l;
            l.pressureCode = g.substr(0, 2);
            l.p = seq[k].second;
            l.height = g.substr(2);
            ++i;
            temperature(at(i++), l);
            if (l.p >= lastWind) wind(at(i++), l);
            p.standard.push_back(l);
        }
        // After the standard levels, A and C need either 88999 or one or more 88PPP groups, each
        // followed by TTTDD and dddff.
        if (at(i) == "88999") {
            p.noTropopause = true;
            ++i;
        } else {
            // The error is reported, and the loop below then reads no tropopause.
            if (at(i).compare(0, 2, "88") != 0) error(p, "no tropopause section at " + at(i));
            while (at(i).size() == 5 && at(i).compare(0, 2, "88") == 0) {
                Level l;
                l.pressureCode = at(i).substr(2);
                l.p = pressure3(l.pressureCode);
                ++i;
                temperature(at(i++), l);
                wind(at(i++), l);
                p.tropopauses.push_back(l);
            }
        }
        if (at(i) == "77999") {
            p.noMaxWind = true;
            ++i;
        } else {
            // 77PPP and 66PPP maximum winds both qualify; each is followed by its wind and, when
            // the next five-character group begins with 4, by a shear group.
            if (at(i).compare(0, 2, "77") != 0 && at(i).compare(0, 2, "66") != 0)
                error(p, "no maximum-wind section at " + at(i));
            while (at(i).size() == 5 &&
                   (at(i).compare(0, 2, "77") == 0 || at(i).compare(0, 2, "66") == 0)) {
                Level l;
                l.top = at(i)[0] == '6';
                l.pressureCode = at(i).substr(2);
                l.p = pressure3(l.pressureCode);
                ++i;
                wind(at(i++), l);
                if (at(i).size() == 5 && at(i)[0] == '4') l.shear = at(i++);
                p.maxWinds.push_back(l);
            }
        }
    } else {
        // B and D: nnPPP significant temperature levels, each followed by TTTDD, last until the
        // first group not in nnPPP form; the wind levels after 21212 follow the same pattern with
        // dddff.
        while (isSigLevel(at(i))) {
            Level l;
            l.number = at(i).substr(0, 2);
            l.pressureCode = at(i).substr(2);
            l.p = pressure3(l.pressureCode);
            ++i;
            temperature(at(i++), l);
            p.sigTemp.push_back(l);
        }
        if (at(i) == "21212") {
            p.has21212 = true;
            ++i;
            while (isSigLevel(at(i))) {
                Level l;
                l.number = at(i).substr(0, 2);
                l.pressureCode = at(i).substr(2);
                l.p = pressure3(l.pressureCode);
                ++i;
                wind(at(i++), l);
                p.sigWind.push_back(l);
            }
        }
    }

    // 31313 takes exactly the next two groups; past the end at yields empty strings, which the
    // size checks report.
    if (at(i) == "31313") {
        p.has31313 = true;
        p.sondeSystem = at(i + 1);
        p.launchTime = at(i + 2);
        if (p.sondeSystem.size() != 5) error(p, "bad srrarasasa " + p.sondeSystem);
        if (p.launchTime.size() != 5 || p.launchTime[0] != '8') error(p, "bad 8GGgg " + p.launchTime);
        i += 3;
    }
    // Regional groups run until a remarks marker or the "=".
    if (at(i) == "51515") {
        p.has51515 = true;
        ++i;
        while (i < t.size() && !isRemarksMarker(t[i]) && t[i] != "=") p.regional.push_back(t[i++]);
    }
    // Joins groups with single blanks up to 62626 or "=", so 61616 remarks stop at 62626 and the
    // line breaks of the text do not show.
    auto words = [&](std::string& out) {
        while (i < t.size() && t[i] != "62626" && t[i] != "=") {
            if (!out.empty()) out += " ";
            out += t[i++];
        }
    };
    if (at(i) == "61616") {
        p.has61616 = true;
        ++i;
        words(p.remarks61616);
    }
    if (at(i) == "62626") {
        p.has62626 = true;
        ++i;
        words(p.remarks62626);
    }
    if (at(i) == "=") {
        p.ended = true;
        ++i;
    }
    // With no "=" reached, at(i) shows the group where decoding stopped, or nothing.
    if (!p.ended) error(p, "part does not end with = (at " + at(i) + ")");
    // t ends at its "=", so this fires only when decoding stopped at a group no section accepted,
    // together with the missing-"=" error.
    if (i < t.size()) error(p, "groups after the end of the part");
    parts_.push_back(p);
}
