#pragma once
// The texts and bytes of the TEMP DROP transmission: the operator's
// identifiers as they go into the message, the frame of the direct serial
// transmission and the name of the file handed to the receiving system.

#include <ctime>
#include <string>
#include <vector>

class TempDropText {
public:
    // The notice shown while either transmission runs.
    static constexpr const char* kTransmittingNotice = "\n\n\nTransmitting WMO message....";

    // "" for a correction number below 1, else "COR %02d".
    static std::string correctionText(int correction);
    // The observation number of its text: the integer value; 0 or less
    // (also an empty or non-numeric text) becomes 99; then modulo 100.
    static int observationNumber(const std::string& text);
    // The remarks words: agency, storm system, mission id, "OB" and the
    // observation number "%02d", one blank between them. Receivers split
    // the remarks at blanks, so an empty field leaves no gap and the
    // blanks inside a field shrink to one ("NOAA3 0914A MILTON OB 07").
    static std::string remarks61616(const std::string& agency, const std::string& storm,
                                    const std::string& missionId,
                                    const std::string& observationText);
    // The environment; "EYEWALL" is followed by " %03d" of the azimuth
    // (degrees) truncated to an integer.
    static std::string environmentText(const std::string& environment, double azimuth);
    // The integer value of the text, or -1 when the text is blank.
    static int retransmissionNumber(const std::string& text);
    // The version text split at "." folded as n = n * 100 + piece, left to
    // right, "%05d"; "00000" when above 99999 or below 0 ("2.6.1" gives
    // "20601").
    static std::string versionNumber(const std::string& versionText);

    // Direct transmission. The framed lines: each message line with its
    // trailing white space removed and LF CR appended, then ";" LF CR LF CR.
    static std::vector<std::string> directLines(const std::vector<std::string>& lines);
    // Sum of all bytes of the lines modulo 256, masked with 0x7F, plus 127
    // (127..254).
    static unsigned char checksum(const std::vector<std::string>& lines);
    // The bytes on the wire: SOH, the framed lines, the checksum of the
    // framed lines, EOT.
    static std::string directFrame(const std::vector<std::string>& messageLines);

    // File transfer: every line followed by "\n" (lines not trimmed).
    static std::string transferText(const std::vector<std::string>& lines);
    // directory + "%02d%s%04d-%02d%02d%02d" of day of month, month
    // abbreviation ("Jan".."Dec"), year, hour, minute, second of the UTC
    // time; the year is 1900 + tm_year when tm_year >= 97, else 2000 +
    // tm_year. directory is used as given (end it with "/").
    static std::string tempFileName(const std::string& directory, const std::tm& utc);
};
