#pragma once
// The coded message names the minute it was coded in the DDHHMM group of
// each heading line ("UZNT13 KNHC 171402"), so two runs of one sounding
// differ there when a minute turns between them. Messages of two runs are
// compared with that group blanked.

#include <regex>
#include <string>

// The text with the DDHHMM group of every heading line replaced by
// "DDHHMM"; other lines as they are.
inline std::string withoutCodingTime(const std::string& text)
{
    static const std::regex heading("^(UZ\\S* +\\S* *)[0-9]{6}", std::regex::multiline);
    return std::regex_replace(text, heading, "$1DDHHMM");
}
