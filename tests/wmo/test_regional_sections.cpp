// The 51515, 61616 and 62626 sections of a TEMP DROP and their editing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "ReadBack.h"
#include "sounding/SoundingHeader.h"
#include "TempDecoder.h"
#include "GroupTexts.h"
#include "wmo/WMO51515Section.h"
#include "DropsondeHeader.h"
#include "wmo/WMO61616Section.h"
#include "wmo/WMOTempDropMessage.h"
#include "wmo/WMOTempMessage.h"

namespace {

using V = LevelVariable;
using K = LevelKind;
using Texts = std::vector<std::string>;

// Writes the whole message to a string for the test decoder.
std::string text(const WMOMessage& m) {
    std::ostringstream out;
    m.write(out, true);
    return out.str();
}

// The drop header shared by every TEMP DROP built in these tests.
SoundingHeader dropHeader() { return dropsondeHeader(23, 30); }

// A sonde that stopped above 925 hPa: the 1000 and 925 hPa altitudes and the
// surface pressure extrapolated below it.
void stoppedAloft(HandLevels& h) {
    // Only 850 hPa is measured. Everything below it comes from extrapolation.
    h.add(K::Standard, {{V::Pressure, 850}, {V::Altitude, 1490}, {V::Temperature, 17}});
    h.add(K::ExtrapolatedAltitude, {{V::Pressure, 1000}, {V::Altitude, 112}});
    h.add(K::ExtrapolatedAltitude, {{V::Pressure, 925}, {V::Altitude, 780.4}});
    h.add(K::ExtrapolatedSfcPressure, {{V::Pressure, 1012.4}, {V::Temperature, 27}});
    // This level is added with the extra argument true, and the expected groups below contain
    // nothing for 1005 hPa.
    h.add(K::ExtrapolatedAltitude, {{V::Pressure, 1005}, {V::Altitude, 60}}, true);
}

TEST(Section51515, ExtrapolatedGroupsInPartsAAndB) {
    HandLevels h;
    stoppedAloft(h);
    // 10190 precedes each extrapolated height. 00112 is 1000 hPa at 112 m, and 92780 is 925 hPa at
    // 780.4 m rounded to 780. 10191 marks the extrapolated surface pressure and needs no group of
    // its own after it.
    const Texts expected = {"51515", "10190", "00112", "10190", "92780", "10191"};
    // Part indices 0 and 1 (A and B) get the same groups. Index 2 (C) gets no section at all.
    EXPECT_EQ(texts(WMO51515Section(h.levels(), 0)), expected);
    EXPECT_EQ(texts(WMO51515Section(h.levels(), 1)), expected);
    EXPECT_TRUE(WMO51515Section(h.levels(), 0).groups()[0].startsNewLine());
    EXPECT_TRUE(texts(WMO51515Section(h.levels(), 2)).empty());

    // A 50 hPa level makes the message four parts, to check that parts C and D get no 51515.
    h.add(K::Standard, {{V::Pressure, 50}, {V::Temperature, -60}});
    WMOTempDropMessage m(h.levels(), dropHeader(), false);
    TempDecoder d(text(m));
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    ASSERT_EQ(d.parts().size(), 4u);
    for (char part : {'A', 'B'}) {
        EXPECT_TRUE(d.part(part)->has51515);
        // regional holds the groups that follow 51515.
        EXPECT_EQ(d.part(part)->regional, Texts(expected.begin() + 1, expected.end()));
    }
    EXPECT_FALSE(d.part('C')->has51515);
    EXPECT_FALSE(d.part('D')->has51515);
    // Only the extrapolated surface pressure: 51515 10191.
    HandLevels s;
    s.add(K::ExtrapolatedSfcPressure, {{V::Pressure, 1012.4}});
    EXPECT_EQ(texts(WMO51515Section(s.levels(), 1)), (Texts{"51515", "10191"}));
    // Above 100 hPa in parts C and D.
    HandLevels up;
    up.add(K::ExtrapolatedAltitude, {{V::Pressure, 70}, {V::Altitude, 18650}});
    up.add(K::ExtrapolatedAltitude, {{V::Pressure, 100}, {V::Altitude, 16600}});
    // 70 hPa goes to part D (index 3) in decametres: 18650 m gives 1865, whose last three digits
    // make 70865. The 100 hPa level belongs to parts A and B, where 16600 m is coded as 10660.
    EXPECT_EQ(texts(WMO51515Section(up.levels(), 3)), (Texts{"51515", "10190", "70865"}));
    EXPECT_EQ(texts(WMO51515Section(up.levels(), 0)), (Texts{"51515", "10190", "10660"}));
}

TEST(Section51515, DoubtfulHeightsOnAndOff) {
    WMO51515Section empty(nullptr, 0);
    ASSERT_TRUE(empty.groups().empty());
    // The pair group is 0 followed by two-digit codes of the two pressures: 1000 and 100 give
    // 00010, and 925 and 850 give 09285.
    empty.set10166(true, 1000, 100);
    EXPECT_EQ(texts(empty), (Texts{"51515", "10166", "00010"}));
    // Switching on again replaces the earlier pair instead of adding a second one.
    empty.set10166(true, 925, 850);
    EXPECT_EQ(texts(empty), (Texts{"51515", "10166", "09285"}));
    // Switching off a section that holds nothing else removes 51515 too. Doing it a second time
    // changes nothing.
    empty.set10166(false, 0, 0);
    EXPECT_TRUE(empty.groups().empty());
    empty.set10166(false, 0, 0);
    EXPECT_TRUE(empty.groups().empty());

    HandLevels h;
    h.add(K::ExtrapolatedAltitude, {{V::Pressure, 1000}, {V::Altitude, 112}});
    WMO51515Section s(h.levels(), 0);
    const Texts coded = texts(s);
    EXPECT_EQ(coded, (Texts{"51515", "10190", "00112"}));
    // The 10166 pair goes in front of the extrapolated groups. Switching off restores exactly what
    // was coded before.
    s.set10166(true, 1000, 100);
    EXPECT_EQ(texts(s), (Texts{"51515", "10166", "00010", "10190", "00112"}));
    s.set10166(false, 0, 0);
    EXPECT_EQ(texts(s), coded);

    // A section that does not start with 51515 gets it.
    WMOSection odd(nullptr, 0);
    odd.addGroup(WMOGroup("10191", false));
    // The static form inserts the missing 51515 at the front and keeps the existing group after
    // it.
    WMO51515Section::set10166(odd, true, 850, 700);
    EXPECT_EQ(texts(odd), (Texts{"51515", "10166", "08570", "10191"}));
}

TEST(Section51515, MessageSet10166) {
    HandLevels h;
    h.add(K::Standard, {{V::Pressure, 850}, {V::Temperature, 17}});
    WMOTempDropMessage drop(h.levels(), dropHeader(), false);
    // The part index selects one part per call, so A and B are switched on separately.
    drop.set10166(true, 1000, 100, 0, h.levels());
    drop.set10166(true, 1000, 100, 1, h.levels());
    TempDecoder d(text(drop));
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    for (char part : {'A', 'B'}) EXPECT_EQ(d.part(part)->regional, (Texts{"10166", "00010"}));
    // Only part A is switched off. Its section 9 (the 51515 section) stays in place but empty, and
    // the decoder then sees no 51515 there.
    drop.set10166(false, 0, 0, 0, h.levels());
    EXPECT_TRUE(drop.parts()[0].findSection(9)->groups().empty());
    EXPECT_FALSE(drop.parts()[1].findSection(9)->groups().empty());
    TempDecoder off = readBack(drop);
    EXPECT_FALSE(off.part('A')->has51515);
    EXPECT_TRUE(off.part('B')->has51515);

    // A TEMP has no 51515 section: one is added when switched on.
    WMOTempMessage temp(h.levels(), dropHeader(), 0, "KMFL", "", true);
    // Switching off a TEMP that has no section adds nothing.
    temp.set10166(false, 1000, 100, 0, h.levels());
    EXPECT_EQ(temp.parts()[0].findSection(9), nullptr);
    temp.set10166(true, 1000, 100, 0, h.levels());
    const WMOPart& a = temp.parts()[0];
    ASSERT_NE(a.findSection(9), nullptr);
    std::vector<int> numbers;
    for (const WMOSection& s : a.sections()) numbers.push_back(s.number());
    // The new section is inserted as number 9 between sections 7 and 100, keeping the section
    // numbers in ascending order.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 7, 9, 100}));
    TempDecoder dt = readBack(temp);
    EXPECT_TRUE(dt.part('A')->has51515);
    EXPECT_EQ(dt.part('A')->regional, (Texts{"10166", "00010"}));
    EXPECT_FALSE(dt.part('B')->has51515);
}

TEST(Section61616, RemarksReplaceTheGroup) {
    WMO61616Section s(nullptr, 0);
    // On its own, 61616 stays on the current line. Once a 62626 line follows it, or remarks are
    // added, it starts a line of its own.
    EXPECT_EQ(texts(s), (Texts{"61616"}));
    EXPECT_FALSE(s.groups()[0].startsNewLine());
    s.compose62626("", -1, false, false, "", "20601", "", "", dropHeader());
    EXPECT_EQ(texts(s), (Texts{"61616", "62626 AEV 20601"}));
    EXPECT_TRUE(s.groups()[1].startsNewLine());
    s.setRemarks("AF302 0314A IVAN OB 07");
    // A second setRemarks replaces the first remarks instead of appending to them.
    s.setRemarks("AF302 0314A IVAN OB 08");
    EXPECT_EQ(texts(s), (Texts{"61616 AF302 0314A IVAN OB 08", "62626 AEV 20601"}));
    EXPECT_TRUE(s.groups()[0].startsNewLine());
    // Composing again replaces the 62626 line. The free text comes first, and a retransmission
    // number of 1 adds REXMT OF OB 01.
    s.compose62626("EYEWALL 090", 1, false, false, "", "20601", "", "", dropHeader());
    EXPECT_EQ(texts(s), (Texts{"61616 AF302 0314A IVAN OB 08",
                               "62626 EYEWALL 090 AEV 20601 REXMT OF OB 01"}));
    // Without a 62626 group, everything from 61616 on is replaced.
    WMOSection base(nullptr, 0);
    base.addGroup(WMOGroup("61616", false));
    base.addGroup(WMOGroup("XXXXX", false));
    // With no 62626 group to stop at, the stray XXXXX group is dropped along with the old text.
    WMO61616Section::setRemarks(base, "NOAA9");
    EXPECT_EQ(texts(base), (Texts{"61616 NOAA9"}));
}

TEST(Section61616, Compose62626Items) {
    HandLevels h;
    h.add(K::SurfaceThermodynamic, {{V::Time, 3600}, {V::Pressure, 1010}, {V::Latitude, 25.12},
                                    {V::Longitude, -73.2}});
    h.add(K::LastWindAltitude62626, {{V::Pressure, 1005}, {V::Altitude, 999.6}});
    h.add(K::MeanBLWind62626, {{V::Pressure, 1000}, {V::WindSpeed, 10}, {V::WindDirection, 275}});
    h.add(K::DeepLayerMeanWind62626, {{V::Pressure, 900}, {V::WindSpeed, 15}, {V::WindDirection, 250},
                                      {V::LayerFirstPressure, 843.2}, {V::LayerLastPressure, 1003.4}});
    h.add(K::Layer150mMeanWind62626, {{V::Pressure, 1002}, {V::WindSpeed, 12}, {V::WindDirection, 180},
                                      {V::Altitude, 75.8}});
    WMO61616Section s(h.levels(), 0);
    s.compose62626("EYEWALL 045", 3, true, true, "KNHC", "20601", "7", "AL142024", dropHeader());
    // Items come in a fixed order. The position 25.12, -73.2 becomes 2512N07320W. 999.6 m passes
    // the below-1000 test and then rounds to 1000. The m/s speeds appear in knots: 10 becomes 19,
    // 15 becomes 29 and 12 becomes 23. The layer 1003.4 to 843.2 hPa becomes 003843.
    EXPECT_EQ(texts(s).back(),
              "62626 EYEWALL 045 SPL 2512N07320W 0030 LST WND 1000 MBL WND 27519 AEV 20601 "
              "REXMT OF OB 03 CORRECTED RPT LAST REPORT OBS 01 THRU 07 TO KNHC "
              "DLM WND 25029 003843 WL150 18023 075 ATCF AL142024");
    // Composing again replaces the line.
    s.compose62626("", -1, false, true, "KNHC", "", "", "", dropHeader());
    ASSERT_EQ(s.groups().size(), 2u);
    EXPECT_EQ(s.groups()[1].text(),
              "62626 SPL 2512N07320W 0030 LST WND 1000 MBL WND 27519 LAST REPORT OBS 01 THRU 01 "
              "TO KNHC DLM WND 25029 003843 WL150 18023 075");
    // A last-observation number of "150", like an empty one, gives THRU 01.
    s.compose62626("", -1, false, true, "KNHC", "", "150", "", dropHeader());
    EXPECT_NE(s.groups()[1].text().find("THRU 01 TO"), std::string::npos);

    // The last wind altitude: below 1000 m only, "%03d" from 0 to 999.
    struct C {
        double alt;
        const char* text;
    };
    // The test is on the unrounded altitude, so exactly 1000 leaves no item and the section is
    // only 61616, while 999.4 is coded as 999 and -3.2 as -3.
    for (const C& c : {C{-3.2, "62626 LST WND -3"}, C{35.4, "62626 LST WND 035"},
                       C{1000, ""}, C{999.4, "62626 LST WND 999"}}) {
        HandLevels l;
        l.add(K::LastWindAltitude62626, {{V::Pressure, 1005}, {V::Altitude, c.alt}});
        WMO61616Section x(l.levels(), 1);
        x.compose62626("", -1, false, false, "", "", "", "", dropHeader());
        EXPECT_EQ(texts(x).back(), std::string(c.text).empty() ? "61616" : c.text) << c.alt;
    }
    // A flagged splash level and one out of range.
    HandLevels f;
    f.add(K::SurfaceThermodynamic, {{V::Time, 100}, {V::Pressure, 1010}, {V::Latitude, 95},
                                    {V::Longitude, 10}});
    WMO61616Section y(f.levels(), 0);
    y.compose62626("", -1, false, false, "", "", "", "", dropHeader());
    // A latitude of 95 drops the position but keeps the splash time.
    EXPECT_EQ(texts(y).back(), "62626 2331");   // the time without the position
    f.levels()->levels()[0].setFlag(true);
    WMO61616Section z(f.levels(), 0);
    z.compose62626("", -1, false, false, "", "", "", "", dropHeader());
    // A flagged splash level produces no 62626 line at all.
    EXPECT_EQ(texts(z), (Texts{"61616"}));
}

TEST(Section61616, RemarksInTheWholeMessage) {
    HandLevels h;
    h.add(K::Standard, {{V::Pressure, 850}, {V::Temperature, 17}});
    WMOTempDropMessage m(h.levels(), dropHeader(), false);
    for (WMOPart& p : m.parts()) {
        // Section 10 is the 61616 section in every part, and it is edited through the static
        // forms.
        WMOSection* s = p.findSection(10);
        ASSERT_NE(s, nullptr);
        WMO61616Section::setRemarks(*s, "AF302 0314A IVAN OB 08");
        WMO61616Section::compose62626(*s, "", -1, false, false, "", "20601", "", "",
                                      dropHeader());
    }
    std::string t = text(m);
    // The 62626 line ends the message, with the " =" terminator on the same line.
    EXPECT_NE(t.find("\n61616 AF302 0314A IVAN OB 08\n62626 AEV 20601 =\n"), std::string::npos)
        << t;
    TempDecoder d(t);
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    for (const TempDecoder::Part& p : d.parts()) {
        EXPECT_EQ(p.remarks61616, "AF302 0314A IVAN OB 08");
        EXPECT_EQ(p.remarks62626, "AEV 20601");
    }
}

}  // namespace
