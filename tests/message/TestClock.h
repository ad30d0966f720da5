#pragma once
// The clock the message tests set: 4 March 2006, 09:05:03 UTC (the temp
// file of a transmission at that time is named "04Mar2006-090503").

#include <ctime>

class TestClock {
public:
    static std::tm fields()
    {
        return std::tm{.tm_sec = 3, .tm_min = 5, .tm_hour = 9, .tm_mday = 4, .tm_mon = 2,
                       .tm_year = 106};
    }
    static std::time_t when()
    {
        std::tm t = fields();
        return timegm(&t);
    }
};
