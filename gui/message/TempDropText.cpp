/*
 * Builds the pieces of a TEMP DROP message and the bytes of its two ways out, as static helpers
 * that share no state. The operator's texts become correction, remarks, environment,
 * retransmission and version fields. For the serial path, directFrame runs the message lines
 * through directLines and then computes checksum over that same framed result, so the checksum
 * covers the LF CR endings and the closing ";" line but not SOH, the checksum byte itself or EOT.
 * For the file path, transferText joins the lines untrimmed with LF only, and tempFileName names
 * the file from a UTC time.
 */
#include "message/TempDropText.h"

#include "doc/MonthNames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The integer value of a text as the dialog's number conversion reads it:
// leading blanks, a sign and digits; 0 when there are none.
long leadingInteger(const std::string& text) {
    // strtol stops at the first character that is not a digit, so "12ab" gives 12 and "abc" gives
    // 0. Values beyond the range of long saturate at its limits.
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

std::string TempDropText::correctionText(int correction) {
    // A correction of zero or less means no correction and gives empty text. %02d is only a
    // minimum width: 7 gives "COR 07" and 123 gives "COR 123".
    if (correction < 1) return std::string();
    char buf[16];
    std::snprintf(buf, sizeof buf, "COR %02d", correction);
    return buf;
}

int TempDropText::observationNumber(const std::string& text) {
    long n = leadingInteger(text);
    // Examples: "" gives 99, "-3" gives 99, and "107" gives 107 % 100 = 7.
    if (n <= 0) n = 99;
    // n is positive here, so the result is 0..99; "100" gives 0.
    return static_cast<int>(n % 100);
}

std::string TempDropText::remarks61616(const std::string& agency, const std::string& storm,
                                       const std::string& missionId,
                                       const std::string& observationText) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", observationNumber(observationText));
    std::string text;
    // Each blank-separated word is copied with one blank after it. Leading, repeated and trailing
    // blanks therefore vanish, and an all-blank field adds nothing. Only ' ' separates words, so a
    // tab stays inside a word.
    for (const std::string* field : {&agency, &storm, &missionId}) {
        std::size_t start = field->find_first_not_of(' ');
        while (start != std::string::npos) {
            const std::size_t end = field->find(' ', start);
            // When no blank follows, end is npos, and substr with npos takes the rest of the
            // field.
            text += field->substr(start, end == std::string::npos ? end : end - start);
            text += ' ';
            start = end == std::string::npos ? end : field->find_first_not_of(' ', end);
        }
    }
    // Every word already carries its trailing blank, so "OB" follows directly. With all three
    // fields empty the result is just "OB 07".
    return text + "OB " + number;
}

std::string TempDropText::environmentText(const std::string& environment, double azimuth) {
    std::string text = environment;
    // The match is exact and case-sensitive, so "Eyewall" gets no azimuth.
    if (environment == "EYEWALL") {
        char buf[32];
        // The cast truncates toward zero: 45.9 gives " 045" and -5.5 gives " -05".
        std::snprintf(buf, sizeof buf, " %03d", static_cast<int>(azimuth));
        text += buf;
    }
    return text;
}

int TempDropText::retransmissionNumber(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    // A text that is empty or only spaces and tabs gives -1, which keeps it apart from "0". A
    // non-numeric text such as "x" still gives 0.
    if (start == std::string::npos) return -1;
    return static_cast<int>(leadingInteger(text));
}

std::string TempDropText::versionNumber(const std::string& versionText) {
    long long n = 0;
    bool outOfRange = false;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = versionText.find('.', start);
        std::string piece = versionText.substr(start, dot == std::string::npos ? std::string::npos
                                                                              : dot - start);
        // "2.6.1" folds as 2, then 206, then 20601. A non-numeric piece counts as 0 ("2.x" gives
        // 200). A piece above 99 spills into the higher digits ("1.234" gives 334).
        n = n * 100 + std::strtol(piece.c_str(), nullptr, 10);
        // Once out of range the result stays "00000"; stop before overflow.
        if (n > 99999 || n < -99999) {
            outOfRange = true;
            break;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (outOfRange || n > 99999 || n < 0) return "00000";
    char buf[16];
    // Short values are zero-padded: "2.6" gives 206, printed as "00206".
    std::snprintf(buf, sizeof buf, "%05lld", n);
    return buf;
}

std::vector<std::string> TempDropText::directLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size() + 1);
    for (const std::string& line : lines) {
        // A line that is entirely white space becomes empty but still gets its LF CR, so blank
        // lines survive in the frame.
        std::size_t end = line.find_last_not_of(" \t\r\n\f\v");
        std::string text = end == std::string::npos ? std::string() : line.substr(0, end + 1);
        text += "\n\r";
        out.push_back(text);
    }
    out.push_back(";\n\r\n\r");
    return out;
}

unsigned char TempDropText::checksum(const std::vector<std::string>& lines) {
    unsigned sum = 0;
    for (const std::string& line : lines)
        for (char c : line) sum += static_cast<unsigned char>(c);
    // Unsigned overflow wraps modulo a power of two, which leaves sum % 256 correct. Example: 200
    // & 0x7F = 72, plus 127 gives 199.
    return static_cast<unsigned char>(((sum % 256) & 0x7F) + 127);
}

std::string TempDropText::directFrame(const std::vector<std::string>& messageLines) {
    const std::vector<std::string> framed = directLines(messageLines);
    // SOH starts the frame and is not part of the checksum.
    std::string bytes(1, '\x01');
    for (const std::string& line : framed) bytes += line;
    bytes += static_cast<char>(checksum(framed));
    bytes += '\x04';
    return bytes;
}

std::string TempDropText::transferText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Unlike the direct frame, lines here are not trimmed, end in LF without CR, and get no
        // ";" line.
        text += '\n';
    }
    return text;
}

std::string TempDropText::tempFileName(const std::string& directory, const std::tm& utc) {
    // tm_year counts years since 1900. Values from 97 up keep that meaning, and values under 97
    // are read as years past 2000 instead.
    const int year = utc.tm_year >= 97 ? 1900 + utc.tm_year : 2000 + utc.tm_year;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d%s%04d-%02d%02d%02d", utc.tm_mday, monthAbbreviation(utc.tm_mon), year,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    // The directory is prepended unchanged, so without a trailing separator the name runs into it.
    return directory + buf;
}
