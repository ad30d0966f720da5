#pragma once
// Filling the sounding header of a test in one statement per group of
// fields, for the writer, round-trip and coder tests and their benchmarks.

#include <string>

#include "sounding/SoundingHeader.h"

class HeaderFields {
public:
    // The launch date and clock (UTC).
    static void setClock(SoundingHeader& h, int year, int month, int day, int hour,
                         int minute, int second)
    {
        h.year = year;
        h.month = month;
        h.day = day;
        h.hour = hour;
        h.minute = minute;
        h.second = second;
    }

    // The descriptive texts as the writers give them.
    struct Texts {
        std::string dataType, projectId, platformType, missionId, sondeId, sondeModel,
            operatorName, comments;
    };
    static void setTexts(SoundingHeader& h, const Texts& t)
    {
        h.dataType = t.dataType;
        h.projectId = t.projectId;
        h.platformType = t.platformType;
        h.missionId = t.missionId;
        h.sondeId = t.sondeId;
        h.sondeModel = t.sondeModel;
        h.operatorName = t.operatorName;
        h.comments = t.comments;
    }
};
