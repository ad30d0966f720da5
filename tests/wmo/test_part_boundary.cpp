// The edges of the coded message: the 100 hPa boundary between parts A/B
// and C/D, the shear of a maximum wind near it, and header texts that are
// no valid code for their fixed-width field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../levels/ProfileSounding.h"
#include "data/MetHelpers.h"
#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "ReadBack.h"
#include "sounding/SoundingHeader.h"
#include "TempDecoder.h"
#include "wmo/WMOTempMessage.h"

namespace {

using V = LevelVariable;
using K = LevelKind;

SoundingHeader upHeader() {
    SoundingHeader h;
    h.year = 2024;
    h.month = 3;
    h.day = 5;
    h.hour = 11;
    h.minute = 5;
    h.bsn = "72201";
    h.radiationCorrection = "0";
    h.sondeType = "96";
    h.trackingType = "08";
    h.equipmentType = "8";
    return h;
}

// A TEMP from a land station, without the heading (no clock involved).
WMOTempMessage temp(Levels* levels, const SoundingHeader& header = upHeader()) {
    return WMOTempMessage(levels, header, 0, "KOUN", "", true);
}

// An ascent with standard surfaces from 1000 to 150 hPa whose top, at
// pressure top, carries the tropopause, the maximum wind and the uppermost
// temperature and wind.
void ascentTo(HandLevels& h, double top) {
    h.add(K::SurfaceThermodynamic, {{V::Pressure, 1012}, {V::Temperature, 24}, {V::RH, 60}});
    h.add(K::SurfaceWinds, {{V::Pressure, 1012}, {V::WindSpeed, 3}, {V::WindDirection, 140}});
    const double p[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150};
    const double z[] = {110, 780, 1500, 3150, 5850, 7550, 9650, 10900, 12400, 14200};
    for (int i = 0; i < 10; ++i)
        h.add(K::Standard, {{V::Pressure, p[i]}, {V::Altitude, z[i]}, {V::Temperature, 24 - 8.0 * i},
                            {V::WindSpeed, 5.0 + 2 * i}, {V::WindDirection, 250}});
    h.add(K::Tropopause, {{V::Pressure, top}, {V::Temperature, -60}, {V::WindSpeed, 35},
                          {V::WindDirection, 250}});
    h.add(K::MaximumWind, {{V::Pressure, top}, {V::WindSpeed, 40}, {V::WindDirection, 250}});
    h.add(K::UppermostThermodynamic, {{V::Pressure, top}, {V::Temperature, -60}});
    h.add(K::UppermostWinds, {{V::Pressure, top}, {V::WindSpeed, 40}, {V::WindDirection, 250}});
}

// The part of a level is decided by its pressure as coded: from 99.85 hPa
// the tenths of parts C and D would read 999 (taken for 88999 / 77999, "no
// data") or 000 (0 hPa), so such a level is coded in parts A and B as 100.
TEST(PartBoundary, LevelsNear100hPaAreCodedWhereTheirCodedPressureBelongs) {
    struct Case {
        double p;
        bool upper;         // parts C and D
        const char* ppp;
    };
    const Case cases[] = {{99.84, true, "998"},   {99.9, false, "100"},  {99.96, false, "100"},
                          {99.999, false, "100"}, {100.0, false, "100"}, {100.04, false, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        HandLevels h;
        ascentTo(h, c.p);
        WMOTempMessage m = temp(h.levels());
        const TempDecoder d = readBack(m);
        ASSERT_EQ(d.parts().size(), c.upper ? 4u : 2u);

        const TempDecoder::Part& levelPart = *d.part(c.upper ? 'C' : 'A');
        ASSERT_EQ(levelPart.tropopauses.size(), 1u);
        EXPECT_EQ(levelPart.tropopauses[0].pressureCode, c.ppp);
        EXPECT_EQ(levelPart.tropopauses[0].t, -60);
        ASSERT_EQ(levelPart.maxWinds.size(), 1u);
        EXPECT_EQ(levelPart.maxWinds[0].pressureCode, c.ppp);
        EXPECT_TRUE(levelPart.maxWinds[0].top);          // 66PPP: the top of the winds
        EXPECT_EQ(levelPart.maxWinds[0].kt, 78);
        if (c.upper) {
            EXPECT_TRUE(d.part('A')->noTropopause);
            EXPECT_TRUE(d.part('A')->noMaxWind);
        }

        const TempDecoder::Part& sigPart = *d.part(c.upper ? 'D' : 'B');
        ASSERT_FALSE(sigPart.sigTemp.empty());
        EXPECT_EQ(sigPart.sigTemp.back().pressureCode, c.ppp);
        ASSERT_FALSE(sigPart.sigWind.empty());
        EXPECT_EQ(sigPart.sigWind.back().pressureCode, c.ppp);
        if (c.upper) {
            EXPECT_EQ(sigPart.sigTemp.back().number, "11");
            EXPECT_EQ(d.part('B')->sigTemp.size(), 1u);     // the surface only
        }
    }
}

TEST(PartBoundary, LevelsCodingAlikeAt100hPaAreMergedInPartB) {
    // 100.2 and 99.9 hPa both code as 100 in part B: one group pair, for the
    // lower pressure; no part D.
    HandLevels h;
    ascentTo(h, 99.9);
    h.add(K::GDLTemperature, {{V::Pressure, 100.2}, {V::Temperature, -59}});
    WMOTempMessage m = temp(h.levels());
    const TempDecoder d = readBack(m);
    ASSERT_EQ(d.parts().size(), 2u);
    const std::vector<TempDecoder::Level>& sig = d.part('B')->sigTemp;
    ASSERT_EQ(sig.size(), 2u);
    EXPECT_EQ(sig[1].pressureCode, "100");
    EXPECT_EQ(sig[1].t, -60);
}

// A jet whose maximum lies at pressure pJet, with data 2 km above and below
// it: the shear 914 m above and below lies on both sides of 100 hPa.
TEST(PartBoundary, ShearAcrossThe100hPaSurfaceIsCoded) {
    for (double pJet : {100.0, 104.0}) {
        SCOPED_TRACE(pJet);
        ProfileSounding s;
        s.temp = [](double z) { return 15.0 - 6.5 * std::min(z, 11000.0) / 1000.0; };
        const double zJet = s.zAtPressure(pJet);
        s.uOf = [zJet](double z) { return 10.0 + 40.0 * std::exp(-std::pow((z - zJet) / 1500.0, 2)); };
        s.zStart = 0;
        s.zEnd = zJet + 2000;
        s.speed = 5;
        s.build();
        auto lv = s.levels();
        const std::vector<Level> mw = ofKind(*lv, K::MaximumWind);
        ASSERT_EQ(mw.size(), 1u);
        ASSERT_EQ(ofKind(*lv, K::WindShearAbove).size(), 1u);
        ASSERT_EQ(ofKind(*lv, K::WindShearBelow).size(), 1u);
        // The shear levels lie on both sides of 100 hPa.
        EXPECT_LT(val(ofKind(*lv, K::WindShearAbove)[0], V::Pressure), 99.85);
        EXPECT_GT(val(ofKind(*lv, K::WindShearBelow)[0], V::Pressure), 100.0);

        WMOTempMessage m = temp(lv.get());
        const TempDecoder d = readBack(m);
        std::vector<TempDecoder::Level> coded;
        for (const TempDecoder::Part& p : d.parts())
            coded.insert(coded.end(), p.maxWinds.begin(), p.maxWinds.end());
        ASSERT_EQ(coded.size(), 1u);      // in one part only
        // The vector differences (knots) to the shear levels below and above.
        double um, vm;
        windComponents(val(mw[0], V::WindSpeed), val(mw[0], V::WindDirection), um, vm);
        auto knots = [&](int kind) {
            const Level l = ofKind(*lv, kind)[0];
            return static_cast<int>(
                roundHalfUp(1.94 * std::hypot(val(l, V::U) - um, val(l, V::V) - vm)));
        };
        const std::string& shear = coded[0].shear;
        ASSERT_EQ(shear.size(), 5u);
        EXPECT_EQ(shear.find('/'), std::string::npos) << shear;
        EXPECT_EQ(std::atoi(shear.substr(1, 2).c_str()), knots(K::WindShearBelow)) << shear;
        EXPECT_EQ(std::atoi(shear.substr(3, 2).c_str()), knots(K::WindShearAbove)) << shear;
        EXPECT_GT(std::atoi(shear.substr(3, 2).c_str()), 5) << shear;
    }
}

// Header texts go into fixed-width fields: sr (1 digit), rara and sasa (2),
// a4 (1) and IIiii (5). Anything that is not such a code is coded as "/"
// and warned about.
TEST(HeaderFields, TextsThatAreNoCodeForTheirFieldAreSlashedAndWarned) {
    struct Case {
        std::function<void(SoundingHeader&)> set;
        std::string sondeSystem;    // srrarasasa
        std::string a4;             // of part B
        std::string station;        // IIiii
        std::string warnedText;     // empty: no warning
    };
    const Case cases[] = {
        {[](SoundingHeader&) {}, "09608", "8", "72201", ""},
        {[](SoundingHeader& h) { h.sondeType = "AB12-CDE"; }, "0//08", "8", "72201", "AB12-CDE"},
        {[](SoundingHeader& h) { h.sondeType = "9"; }, "0//08", "8", "72201", "9"},
        {[](SoundingHeader& h) { h.sondeType = "A6"; }, "0//08", "8", "72201", "A6"},
        {[](SoundingHeader& h) { h.sondeType = "//"; }, "0//08", "8", "72201", ""},
        {[](SoundingHeader& h) { h.trackingType = "8"; }, "096//", "8", "72201", "8"},
        {[](SoundingHeader& h) { h.radiationCorrection = "10"; }, "/9608", "8", "72201", "10"},
        {[](SoundingHeader& h) { h.equipmentType = "GPS"; }, "09608", "/", "72201", "GPS"},
        {[](SoundingHeader& h) { h.equipmentType = "A"; }, "09608", "/", "72201", "A"},
        {[](SoundingHeader& h) { h.bsn = "7220"; }, "09608", "8", "/////", "7220"},
        {[](SoundingHeader& h) { h.bsn = "72A01"; }, "09608", "8", "/////", "72A01"},
        {[](SoundingHeader& h) { h.bsn = "722011"; }, "09608", "8", "/////", "722011"},
        {[](SoundingHeader& h) { h.bsn = " 72201 "; }, "09608", "8", "72201", ""},
    };
    for (const Case& c : cases) {
        SoundingHeader header = upHeader();
        c.set(header);
        SCOPED_TRACE(c.sondeSystem + " " + c.a4 + " " + c.station + " " + c.warnedText);
        HandLevels h;
        ascentTo(h, 150);
        WMOTempMessage m = temp(h.levels(), header);
        const TempDecoder d = readBack(m);     // every group in its place
        ASSERT_EQ(d.parts().size(), 2u);
        for (const TempDecoder::Part& p : d.parts()) {
            EXPECT_EQ(p.sondeSystem, c.sondeSystem);
            EXPECT_EQ(p.station, c.station);
        }
        EXPECT_EQ(d.part('B')->indicator, c.a4);
        const std::vector<std::string> warnings = m.warnings();
        if (c.warnedText.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);   // once, though every part codes it
            EXPECT_NE(warnings[0].find("\"" + c.warnedText + "\""), std::string::npos)
                << warnings[0];
        }
    }
}

}  // namespace
