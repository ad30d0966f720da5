#include "sounding/SoundingHeader.h"

#include <climits>
#include <ctime>

SoundingHeader::SoundingHeader() = default;

SoundingHeader::~SoundingHeader() = default;

void SoundingHeader::computeLaunchTime()
{
    // Calendar fields taken as UTC, daylight saving off. timegm normalises
    // out-of-range fields the way the local-time conversion does under a
    // UTC time zone, and does not depend on the process time zone.
    const int limit = 10000000;
    if (year < -limit || year > limit || month < -limit || month > limit ||
        day < -limit || day > limit || hour < -limit || hour > limit ||
        minute < -limit || minute > limit || second < -limit || second > limit) {
        launchTime = -1;
        return;
    }
    struct tm t = {};
    t.tm_sec = second;
    t.tm_min = minute;
    t.tm_hour = hour;
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_isdst = 0;
    time_t s = timegm(&t);
    if (s == (time_t)-1 || s < (time_t)INT_MIN || s > (time_t)INT_MAX)
        launchTime = -1;
    else
        launchTime = (int)s;
}
