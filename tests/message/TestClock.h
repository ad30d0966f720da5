#pragma once
// The clock the message tests set: 4 March 2006, 09:05:03 UTC (the temp
// file of a transmission at that time is named "04Mar2006-090503").

#include <ctime>

#include <time.h>

class TestClock {
public:
    static std::tm fields()
    {
        std::tm t{};
        strptime("2006-03-04 09:05:03", "%Y-%m-%d %H:%M:%S", &t);
        return t;
    }
    static std::time_t when()
    {
        std::tm t = fields();
        return timegm(&t);
    }
};
