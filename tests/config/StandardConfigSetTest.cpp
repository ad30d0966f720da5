/*
 * Tests StandardConfigSet, which defines the fixed table of 76 options from definitions() on the
 * registry it is given. On the in-memory registry every option is persistent, not immediate and
 * unchanged at its built-in value. Over an XmlRegistry the file's values win, values outside their
 * range are refused, and options missing from the file are appended in memory and written by the
 * next full save that has a change. numericDefault finds a built-in default by exact name and
 * throws for any other name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>

#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "TempDir.h"

// Counts occurrences of what in text; the search resumes one past each match, so overlapping ones
// count too.
static int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::string::size_type p = text.find(what); p != std::string::npos;
         p = text.find(what, p + 1))
        ++n;
    return n;
}

TEST(StandardConfigSet, DefinesTheStandardTableOnMemoryRegistry)
{
    Registry r;
    StandardConfigSet set(&r);
    // The table's size and its first and last names are fixed here and must follow any added or
    // reordered row.
    ASSERT_EQ(StandardConfigSet::definitionCount(), 76);
    EXPECT_EQ(set.options().size(), 76u);
    EXPECT_STREQ(StandardConfigSet::definitions()[0].name, "DoQC");
    EXPECT_STREQ(StandardConfigSet::definitions()[75].name, "SkewTPlotSaveDir");

    std::set<std::string> names;
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i)
        names.insert(StandardConfigSet::definitions()[i].name);
    // A std::set collapses duplicates, so a size below 76 means two rows share a name.
    EXPECT_EQ(names.size(), 76u) << "duplicate option names";

    for (const ConfigOption* o : set.options()) {
        EXPECT_FALSE(o->isImmediate()) << o->name();
        EXPECT_TRUE(o->isPersistent()) << o->name();
        EXPECT_FALSE(o->isChanged()) << o->name();
    }
    // A few telling rows of the table.
    EXPECT_EQ(set.option("ChuteArea")->numericValue(), 676);
    EXPECT_EQ(set.option("DropSondeMass")->numericValue(), 395);
    EXPECT_EQ(set.option("WindVVdelta")->numericValue(), 2.5);
    EXPECT_EQ(set.option("Wspd850LevelDelta")->numericValue(), 2.5);
    EXPECT_EQ(set.option("TdryLevelDelta")->numericValue(), 1);
    EXPECT_EQ(set.option("TempMsgType")->numericValue(), 2);
    EXPECT_EQ(set.option("PlotPixelsY")->numericValue(), 700);
    EXPECT_EQ(set.option("BaudRateIndex")->numericValue(), 2);
    EXPECT_EQ(set.option("SfcAltUnknown")->numericValue(), 0);
    EXPECT_EQ(set.option("CallSign")->stringValue(), "CALL");
    EXPECT_EQ(set.option("BSN")->stringValue(), "99999");
    EXPECT_EQ(set.option("TempEmailAddress")->stringValue(), "nobody");
    EXPECT_EQ(set.option("MissionStorm")->stringValue(), "WXWXA");
    EXPECT_EQ(set.option("DataDir")->stringValue(), "C:\\");
    // A text option may default to the empty string.
    EXPECT_EQ(set.option("UpsondeICAO")->stringValue(), "");
    EXPECT_FALSE(set.option("DataDir")->isNumeric());
    EXPECT_TRUE(set.option("ACtype")->isNumeric());
}

// The built-in default of a numeric option is found by its name; a name
// that is not one (misspelt, in another case, a text option, a run-time
// option) is an error naming it, not a silent 0.
TEST(StandardConfigSet, NumericDefaultFindsEveryNumericOptionAndRefusesOtherNames)
{
    int numeric = 0;
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i) {
        const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[i];
        if (!d.numeric) continue;
        ++numeric;
        EXPECT_EQ(StandardConfigSet::numericDefault(d.name), d.defaultValue) << d.name;
    }
    EXPECT_GT(numeric, 50);

    // Each of these names must throw std::invalid_argument quoting it: a typo, another case, a
    // trailing blank, the empty name, two text options and SfcAltitude.
    for (const char* name : {"PresOutlierr", "presoutlier", "PresOutlier ", "", "CallSign",
                             "DataDir", "SfcAltitude"}) {
        try {
            StandardConfigSet::numericDefault(name);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "\"" << name << "\" read a default";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "\"" + std::string(name) + "\" is not a numeric standard option");
        }
    }
}

TEST(StandardConfigSet, ShippedFileHoldsEveryOptionAtItsBuiltInDefault)
{
    const std::string shipped = std::string(TRESK_SOURCE_DIR) + "/config/tresk.xml";
    ASSERT_TRUE(std::filesystem::exists(std::string(TRESK_SOURCE_DIR) + "/config/tresk.dtd"));
    const std::string original = TempDir::read(shipped);
    EXPECT_EQ(countOf(original, "<option "), 76);

    TempDir dir;
    // Works on a copy so the save below cannot alter the shipped file.
    std::string path = dir.write("tresk.xml", original);
    Registry memory;
    StandardConfigSet builtIn(&memory);
    {
        XmlRegistry reg(path, "");
        ASSERT_EQ(reg.status(), 0);
        ASSERT_EQ(reg.setNames().size(), 1u);
        StandardConfigSet set(&reg);
        for (const ConfigOption* o : builtIn.options()) {
            const ConfigOption* f = set.option(o->name());
            ASSERT_NE(f, nullptr);
            if (o->isNumeric()) {
                EXPECT_EQ(f->numericValue(), o->numericValue()) << o->name();
                EXPECT_EQ(f->defaultNumeric(), o->defaultNumeric()) << o->name();
            } else {
                EXPECT_EQ(f->stringValue(), o->stringValue()) << o->name();
                EXPECT_EQ(f->defaultString(), o->defaultString()) << o->name();
            }
        }
        // The directories and transmission choices are saved at once.
        EXPECT_TRUE(set.option("DataDir")->isImmediate());
        EXPECT_TRUE(set.option("IcaoIndex")->isImmediate());
        EXPECT_FALSE(set.option("DoQC")->isImmediate());

        // Nothing was missing from the file: a save that something forces
        // writes exactly the 76 options again.
        set.option("DoQC")->setNumeric(0);
        // A real change makes this full save write; 76 option elements afterwards show that
        // nothing was appended.
        set.save(false);
        EXPECT_FALSE(reg.lastSaveFailed());
    }
    std::string written = TempDir::read(path);
    EXPECT_NE(written, original);
    EXPECT_EQ(countOf(written, "<option "), 76);
}

TEST(StandardConfigSet, StoredValuesWinAndRestoreGoesToStoredDefault)
{
    TempDir dir;
    std::string path = dir.write("tresk.xml",
        "<?xml version=\"1.0\"?>\n<treskConfig><active>A</active><set name=\"A\">"
        "<option name=\"WindQCWL\" type=\"numeric\"><current>20.000000</current>"
        "<default>15.000000</default></option>"
        "<option name=\"TdryOffset\" type=\"numeric\"><current>50</current>"
        "<default>0</default></option>"
        "</set></treskConfig>\n");
    XmlRegistry reg(path, "");
    ASSERT_EQ(reg.status(), 0);
    StandardConfigSet set(&reg);
    ConfigOption* w = set.option("WindQCWL");
    EXPECT_EQ(w->numericValue(), 20);
    EXPECT_EQ(w->defaultNumeric(), 15);
    // 50 lies outside the range -20 to 20: refused, the built-in default used.
    EXPECT_EQ(set.option("TdryOffset")->numericValue(), 0);
    EXPECT_EQ(set.refusalTexts(),
              std::vector<std::string>{"TdryOffset is 50, outside its range -20 to 20"});
    // resetAll goes back to the default stored in the file, 15 for WindQCWL, not to a built-in
    // one, and 20 to 15 counts as a change.
    set.resetAll();
    EXPECT_EQ(w->numericValue(), 15);
    EXPECT_TRUE(w->isChanged());
}

TEST(StandardConfigSet, TwoSetsOnOneRegistryAppendEachMissingOptionOnce)
{
    TempDir dir;
    std::string path = dir.write("tresk.xml",
        "<?xml version=\"1.0\"?>\n<treskConfig><active>A</active><set name=\"A\">"
        "<option name=\"DoQC\" type=\"bool\"><current>false</current>"
        "<default>true</default></option></set></treskConfig>\n");
    {
        XmlRegistry reg(path, "");
        ASSERT_EQ(reg.status(), 0);
        {
            // The first set appends every option the file lacks to the registry's document; the
            // second finds them there, so none is appended twice.
            StandardConfigSet first(&reg);
            // The bool false reads as 0 and true as 1.
            EXPECT_EQ(first.option("DoQC")->numericValue(), 0);
            EXPECT_EQ(first.option("DoQC")->defaultNumeric(), 1);
        }
        StandardConfigSet second(&reg);
        EXPECT_EQ(second.option("ChuteArea")->numericValue(), 676);
        second.option("DoQC")->setNumeric(1);
        // Only this full save, after a real change, writes, and it carries the appended options
        // with their built-in values.
        second.save(false);
    }
    std::string written = TempDir::read(path);
    // Each option appears once, numbers in six-decimal form and the text default as given.
    EXPECT_EQ(countOf(written, "<option "), 76);
    EXPECT_EQ(countOf(written, "name=\"ChuteArea\""), 1);
    EXPECT_NE(written.find("<current>676.000000</current>"), std::string::npos);
    EXPECT_NE(written.find("<current>C:\\</current>"), std::string::npos);

    XmlRegistry again(path, "");
    ASSERT_EQ(again.status(), 0);
    StandardConfigSet set(&again);
    // Reading the file again gives the saved DoQC and the appended DataDir value.
    EXPECT_EQ(set.option("DoQC")->numericValue(), 1);
    EXPECT_EQ(set.option("DataDir")->stringValue(), "C:\\");
}
