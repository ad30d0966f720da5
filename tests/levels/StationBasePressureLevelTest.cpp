// The step "station base pressure" (levels/StationBasePressureLevel.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

// Brackets each boundary of surface altitude: 999 m gives 850 hPa, 1000 and 1400 m give 800, 2000
// m gives 750, and 2001 m gives no station base pressure level.
TEST(StationBasePressureTest, BasePressureBySurfaceAltitude)
{
    struct Case {
        double sfcAlt;
        double base;      // 0: none
    };
    for (Case c : {Case{999, 850}, Case{1000, 800}, Case{1400, 800}, Case{2000, 750},
                   Case{2001, 0}}) {
        ProfileSounding s;
        s.zStart = 4000;
        s.sfcAlt = c.sfcAlt;
        s.build();
        auto lv = s.levels();
        auto l = ofKind(*lv, LevelKind::StationBasePressure);
        // ASSERT ends the case before l[0] is read when no level exists.
        ASSERT_EQ(l.size(), c.base > 0 ? 1u : 0u) << c.sfcAlt;
        if (c.base > 0) {
            EXPECT_EQ(val(l[0], LevelVariable::Pressure), c.base);
            double t;
            // The level's time must equal the time at which the pressure series itself reaches the
            // base pressure.
            ASSERT_TRUE(s.pres.xAt(c.base, t));
            EXPECT_EQ(val(l[0], LevelVariable::Time), t);
            EXPECT_TRUE(l[0].hasValue(LevelVariable::Temperature));
            EXPECT_TRUE(l[0].hasValue(LevelVariable::RH));
        }
    }
}
