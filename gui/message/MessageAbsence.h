#pragma once
// Why a sounding has no coded message, for the commands that need one
// (Send, the WMO page's Save and Email): they send, save and mail nothing
// then and say this instead.

#include <string>

class CLoftaEdDoc;

class MessageAbsence {
public:
    // "There is no coded message: " and the reason: "DoWMO" (or "DoLevels",
    // which the message is coded from) is 0 in the active set, the sounding
    // has no data or no levels. Empty when the document has a message.
    static std::string reason(const CLoftaEdDoc& doc);
};
