// Option ranges: the table's ranges hold the built-in and shipped values, a
// value of the configuration file outside its option's range is refused
// (the option keeps its built-in default), and a file that cannot be used
// says why.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "TempDir.h"

namespace {

// Path of the configuration file kept in the source tree; the tests here only read it.
const std::string kShipped = std::string(TRESK_SOURCE_DIR) + "/config/tresk.xml";

// A file of one set "A" with one option.
std::string oneOption(const std::string& name, const std::string& type, const std::string& cur,
                      const std::string& def)
{
    // Joins the parts with no escaping, so name and values must not hold markup characters; the
    // cases pass only plain names, numbers and bool words.
    return "<?xml version=\"1.0\"?>\n<treskConfig><active>A</active><set name=\"A\">"
           "<option name=\"" + name + "\" type=\"" + type + "\"><current>" + cur +
           "</current><default>" + def + "</default></option></set></treskConfig>\n";
}

}  // namespace

TEST(ConfigOptionRange, EveryBuiltInDefaultLiesWithinItsRange)
{
    int numeric = 0;
    // Each numeric row must have min strictly below max and its default inside the closed range.
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i) {
        const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[i];
        if (!d.numeric) continue;
        ++numeric;
        EXPECT_LT(d.min, d.max) << d.name;
        EXPECT_LE(d.min, d.defaultValue) << d.name;
        EXPECT_LE(d.defaultValue, d.max) << d.name;
    }
    // 59 of the table's rows are numeric; this count must follow any row added or removed.
    EXPECT_EQ(numeric, 59);
}

// The shipped file holds every option inside its range and reads as it did:
// every value is the built-in default.
TEST(ConfigOptionRange, ShippedFileReadsAsBefore)
{
    // The empty second argument forces no set, so the file's active element chooses the set.
    XmlRegistry registry(kShipped, "");
    ASSERT_EQ(registry.status(), 0) << registry.problem();
    EXPECT_EQ(registry.problem(), "");
    EXPECT_TRUE(registry.loadOutcome().ok());
    // One set over the shipped file and one over an empty in-memory registry, whose options hold
    // the built-in values; the loop compares each option across the two, range included.
    StandardConfigSet shipped(&registry);
    Registry memory;
    StandardConfigSet builtIn(&memory);
    EXPECT_EQ(shipped.refusalTexts(), std::vector<std::string>{});
    for (const ConfigOption* o : builtIn.options()) {
        const ConfigOption* s = shipped.option(o->name());
        ASSERT_NE(s, nullptr) << o->name();
        // A refused current value would mark its option changed, so false here also means nothing
        // was refused.
        EXPECT_FALSE(s->isChanged()) << o->name();
        if (o->isNumeric()) {
            EXPECT_EQ(s->numericValue(), o->numericValue()) << o->name();
            EXPECT_EQ(s->defaultNumeric(), o->defaultNumeric()) << o->name();
            EXPECT_EQ(s->minimum(), o->minimum()) << o->name();
            EXPECT_EQ(s->maximum(), o->maximum()) << o->name();
        } else {
            EXPECT_EQ(s->stringValue(), o->stringValue()) << o->name();
        }
    }
}

TEST(ConfigOptionRange, FileValuesOutsideTheRangeAreRefused)
{
    // Each case writes one option to a fresh file. wantCurrent and wantDefault are what the option
    // holds after loading, and refused lists the set's texts with the default's refusal before the
    // current one.
    struct Case {
        const char* name;
        const char* type;
        const char* current;
        const char* defaultText;
        double wantCurrent;
        double wantDefault;
        std::vector<std::string> refused;
    };
    const std::vector<Case> cases = {
        // Both ends belong to the range.
        {"TdryOffset", "numeric", "-20.000000", "20.000000", -20, 20, {}},
        {"TdryOffset", "numeric", "25.000000", "0.000000", 0, 0,
         {"TdryOffset is 25, outside its range -20 to 20"}},
        {"TdryOffset", "numeric", "20.000001", "0.000000", 0, 0,
         {"TdryOffset is 20.000001, outside its range -20 to 20"}},
        {"TdryOffset", "numeric", "1000", "1000", 0, 0,
         {"TdryOffset has the default 1000, outside its range -20 to 20",
          "TdryOffset is 1000, outside its range -20 to 20"}},
        {"TempMsgType", "numeric", "7", "2", 2, 2, {"TempMsgType is 7, outside its range 0 to 2"}},
        {"TdryLevelDelta", "numeric", "0", "1", 1, 1,
         {"TdryLevelDelta is 0, outside its range 0.001 to 100"}},
        {"TropSmoothWL", "numeric", "1e308", "60", 60, 60,
         {"TropSmoothWL is 1e+308, outside its range 1 to 10000"}},
        // A bool entry reads as 0 or 1: 0 is not a chute area.
        {"ChuteArea", "bool", "false", "true", 676, 1,
         {"ChuteArea is 0, outside its range 1 to 40000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.current + " / " + c.defaultText);
        TempDir dir;
        const std::string path =
            dir.write("tresk.xml", oneOption(c.name, c.type, c.current, c.defaultText));
        XmlRegistry registry(path, "");
        ASSERT_EQ(registry.status(), 0);
        StandardConfigSet set(&registry);
        const ConfigOption* o = set.option(c.name);
        // A refused value gives way to the built-in one. For ChuteArea the current false (0) is
        // replaced by 676, while the default true reads as 1, lies inside 1 to 40000 and is kept.
        EXPECT_EQ(o->numericValue(), c.wantCurrent);
        EXPECT_EQ(o->defaultNumeric(), c.wantDefault);
        // Numbers in these texts are printed in shortest form: 25.000000 appears as 25 and 1e308
        // as 1e+308, while 20.000001 keeps its digits.
        EXPECT_EQ(set.refusalTexts(), c.refused);
        // A refused current value: the option counts as changed; the
        // registry keeps the file's value until the options are saved in
        // full, which gives it the value used (a bool entry holds only true
        // or false).
        const bool currentRefused =
            !o->refusedValues().empty() && !o->refusedValues().back().isDefault;
        EXPECT_EQ(o->isChanged(), currentRefused);
        EXPECT_EQ(o->isHeldBack(), currentRefused);
        const bool numeric = std::string(c.type) == "numeric";
        double current = 0, def = 0;
        bool immediate = false;
        // Before any save the registry still holds the file's own text, read as parseValue reads
        // it; a bool entry is not compared as a number.
        registry.getNumeric(c.name, -1, current, def, immediate);
        if (numeric) { EXPECT_EQ(current, XmlRegistry::parseValue(c.current)); }
        // save(true) leaves the refused value in the registry, and the option stays changed.
        set.save(true);
        EXPECT_EQ(o->isChanged(), currentRefused);
        registry.getNumeric(c.name, -1, current, def, immediate);
        if (numeric) { EXPECT_EQ(current, XmlRegistry::parseValue(c.current)); }
        // A full save writes the value in use and clears both flags; afterwards a numeric entry
        // reads as wantCurrent.
        set.save(false);
        EXPECT_FALSE(o->isChanged());
        EXPECT_FALSE(o->isHeldBack());
        registry.getNumeric(c.name, -1, current, def, immediate);
        if (numeric) { EXPECT_EQ(current, c.wantCurrent); }
    }
}

TEST(ConfigOptionRange, RefusedValueIsReplacedInTheFileOnlyBySavingTheOptions)
{
    TempDir dir;
    const std::string text = oneOption("TdryOffset", "numeric", "25.000000", "0.000000");
    const std::string path = dir.write("tresk.xml", text);
    {
        XmlRegistry registry(path, "");
        StandardConfigSet set(&registry);
        // Loading alone marks the option changed but writes nothing, so the file is unchanged once
        // the registry is destroyed.
        ASSERT_TRUE(set.anyChanged());
    }
    EXPECT_EQ(TempDir::read(path), text);
    {
        XmlRegistry registry(path, "");
        StandardConfigSet set(&registry);
        // Only this full save replaces the refused 25 with the built-in 0, after which the file
        // loads with no refusal.
        set.save(false);
    }
    XmlRegistry registry(path, "");
    StandardConfigSet set(&registry);
    EXPECT_EQ(set.refusalTexts(), std::vector<std::string>{});
    EXPECT_EQ(set.option("TdryOffset")->numericValue(), 0);
}

// What an operator's edit defines keeps the range it is given; a value the
// code defines is taken as given.
TEST(ConfigOptionRange, RunTimeOptionsKeepTheirRange)
{
    Registry registry;
    ConfigSet set(&registry);
    // Default, min and max all 1013.5: both ends of the range count, so exactly that value is
    // accepted and 1013.6 is not.
    set.defineNumeric("launchPresOverride", 1013.5, 1013.5, 1013.5, false, false);
    const ConfigOption* o = set.option("launchPresOverride");
    EXPECT_TRUE(o->accepts(1013.5));
    EXPECT_FALSE(o->accepts(1013.6));
    // The 7000 given by the code is taken although it lies above 6000, and it adds no refusal
    // text; accepts still reports it as outside.
    set.defineNumeric("SfcAltitude", 7000, -200, 6000, false, false);
    EXPECT_EQ(set.option("SfcAltitude")->numericValue(), 7000);
    EXPECT_FALSE(set.option("SfcAltitude")->accepts(7000));
    EXPECT_EQ(set.refusalTexts(), std::vector<std::string>{});
    // NaN lies in no range.
    EXPECT_FALSE(o->accepts(std::numeric_limits<double>::quiet_NaN()));
}

TEST(XmlRegistryProblem, RefusedFileSaysWhy)
{
    // A well-formed set, used where only one other part of the file is wrong.
    const std::string set = "<set name=\"Default\"><option name=\"DoQC\" type=\"numeric\">"
                            "<current>1</current><default>1</default></option></set>";
    std::string manyOptions = "<treskConfig><active>Default</active><set name=\"Default\">";
    // kMaxOptions + 1 option elements, one beyond the limit.
    for (std::size_t i = 0; i <= XmlRegistry::kMaxOptions; ++i)
        manyOptions += "<option name=\"u" + std::to_string(i) + "\"/>";
    manyOptions += "</set></treskConfig>";
    // One comment of kMaxFileBytes characters keeps the file well formed while the markup around
    // it pushes it past the byte limit.
    std::string tooLarge = "<treskConfig><active>Default</active>" + set + "<!--";
    tooLarge += std::string(XmlRegistry::kMaxFileBytes, 'x') + "--></treskConfig>";
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the file is empty"},
        {"blank", " \n\t\r\n", "the file is empty"},
        {"malformed", "<treskConfig><active>Default</active>\n<set name=\"Default\">",
         "line 2, column 21: input ended before all started tags were ended; last tag started "
         "is 'set'"},
        {"other root", "<config>" + set + "</config>", "the file has no treskConfig element"},
        {"no active", "<treskConfig>" + set + "</treskConfig>", "the file has no active element"},
        {"empty active", "<treskConfig><active/>" + set + "</treskConfig>",
         "the active element is empty"},
        {"no set", "<treskConfig><active>Default</active></treskConfig>",
         "the file has no set element"},
        {"unknown active set",
         "<treskConfig><active>Defualt</active>" + set +
             "<set name=\"Field\"></set></treskConfig>",
         "the active set Defualt does not exist; the file holds: Default, Field"},
        {"entity", "<!DOCTYPE treskConfig [\n<!ENTITY a \"aaaa\">\n]>\n<treskConfig/>",
         "line 2, column 19: the file declares an entity, which a configuration file may not"},
        {"too many options", manyOptions,
         "the file holds more than 10000 options, the most a configuration file may hold (a set "
         "of the standard options holds 76)"},
        {"too large", tooLarge,
         "the file has more than 2097152 bytes, the most a configuration file may have (one set "
         "of the standard options takes about 10 kB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // write returns the file's path, which goes straight to the registry.
        XmlRegistry registry(dir.write("tresk.xml", c.text), "");
        // Every unusable file gives StatusBadFile, and the same text comes back from problem() and
        // from the load outcome.
        EXPECT_EQ(registry.status(), Registry::StatusBadFile);
        EXPECT_EQ(registry.problem(), c.problem);
        // The registry's load fails with that reason.
        const Outcome loaded = registry.loadOutcome();
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.reason(), c.problem);
    }
    TempDir dir;
    // file only builds the path, so nothing exists there and the system's open error text ends the
    // problem.
    XmlRegistry missing(dir.file("tresk.xml"), "");
    EXPECT_EQ(missing.status(), Registry::StatusBadFile);
    EXPECT_EQ(missing.problem(), "the file cannot be opened: No such file or directory");
    // A forced set the shipped file lacks makes it unusable, and the problem lists the sets the
    // file does hold.
    XmlRegistry forced(kShipped, "Field");
    EXPECT_EQ(forced.problem(), "the active set Field does not exist; the file holds: Default");
}
