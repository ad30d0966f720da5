/*
 * Tests XmlRegistry, the registry over a configuration XML file. Each instance parses the file
 * once when built, answers lookups from the active or a forced set, and appends unknown names to
 * the active set in memory. It writes the document back only when there is something new to write,
 * never for appends alone. The helpers build documents by plain string concatenation, and num and
 * text wrap getNumeric and getString. Further tests cover unusable files, refused entities,
 * replacement through a temporary file, kept permissions and group, and saves by an unprivileged
 * user.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "TempDir.h"
#include "../support/FileSizeLimit.h"

namespace {

// Every built file names an external DTD, and the registry must still load it without fetching
// that DTD.
const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE treskConfig SYSTEM \"tresk.dtd\">\n";

// Builds one option element with no escaping; immediate adds the attribute only when true, so
// false means the attribute is absent rather than set to false.
std::string option(const std::string& name, const std::string& type, const std::string& cur,
                   const std::string& def, bool immediate = false)
{
    return "    <option name=\"" + name + "\" type=\"" + type + "\"" +
           (immediate ? " immediate=\"true\"" : "") + ">\n      <current>" + cur +
           "</current>\n      <default>" + def + "</default>\n    </option>\n";
}

// A file with two sets: Default (active) and Other.
std::string twoSets(const std::string& activeText = "Default")
{
    // Default holds a bool, two numbers, an immediate text, an immediate number and one number
    // with an empty current. Other holds only DoQC with the opposite value, so a DoQC lookup shows
    // which set is active.
    return std::string(kHead) + "<treskConfig>\n  <active>" + activeText + "</active>\n" +
           "  <set name=\"Default\">\n" + option("DoQC", "bool", "true", "false") +
           option("WindQCWL", "numeric", "20.000000", "15.000000") +
           option("DataDir", "string", "/data/in", "C:\\", true) +
           option("IcaoIndex", "numeric", "1.000000", "1.000000", true) +
           option("Empty", "numeric", "", "5.000000") + "  </set>\n" +
           "  <set name=\"Other\">\n" + option("DoQC", "bool", "false", "true") +
           "  </set>\n</treskConfig>\n";
}

// The optional pointers return the default and immediate flag too; the locals start at 0 and false
// so every output is defined.
double num(Registry& r, const std::string& name, double fallback, double* def = nullptr,
           bool* imm = nullptr)
{
    double c = 0, d = 0;
    bool i = false;
    r.getNumeric(name, fallback, c, d, i);
    if (def) *def = d;
    if (imm) *imm = i;
    return c;
}

std::string text(Registry& r, const std::string& name, const std::string& fallback,
                 std::string* def = nullptr)
{
    std::string c, d;
    bool i = false;
    r.getString(name, fallback, c, d, i);
    if (def) *def = d;
    return c;
}

} // namespace

// Each test gets a fresh TempDir; file() writes tresk.xml there, replacing earlier content, and
// keeps its path.
class XmlRegistryTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path;
    void file(const std::string& content) { path = dir.write("tresk.xml", content); }
};

TEST_F(XmlRegistryTest, ActiveNameIsCleanedOfBlanksAndLineBreaks)
{
    // Blanks and line breaks around the active name are trimmed, so Other is found; setNames lists
    // the sets sorted by name.
    file(twoSets("  Other  \n  "));
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    EXPECT_EQ(r.activeSetName(), "Other");
    // DoQC false in Other reads as 0, not Default's true.
    EXPECT_EQ(num(r, "DoQC", 7), 0);
    EXPECT_EQ(r.setNames(), (std::vector<std::string>{"Default", "Other"}));
}

TEST_F(XmlRegistryTest, ValueTextsByType)
{
    // Each option probes one rule for value texts; the last two elements lack a type and a name.
    std::string doc = std::string(kHead) + "<treskConfig><active>A</active><set name=\"A\">" +
                      option("Caps", "bool", "TRUE", "true") +
                      option("Lower", "bool", "true", "false") +
                      option("Empty", "numeric", "", "5.000000") +
                      option("Lead", "numeric", "12.5abc", "x1") +
                      option("Hex", "numeric", "0x10", "-.5") +
                      option("Huge", "numeric", "1e999", "+2") +
                      option("Forms", "numeric", "\t1e3 ", " -5") +
                      option("Point", "numeric", "1.", "1.0") +
                      option("Blank", "numeric", "", "") +
                      option("Txt", "string", "\n  spaced  out \r\n", "d") +
                      option("NoCur", "string", "", "fallback") +
                      "<option name=\"Untyped\"><current>3.5</current><default>1</default></option>"
                      "<option><current>9</current></option>"
                      "</set></treskConfig>";
    file(doc);
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    double d;
    bool imm = true;
    // true gives 1 and false gives 0, and immediate is false when the attribute is absent.
    EXPECT_EQ(num(r, "Lower", 7, &d, &imm), 1);
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(imm);
    // A bool text is "true" or "false"; any other is no value (NaN).
    EXPECT_TRUE(std::isnan(num(r, "Caps", 7, &d)));
    EXPECT_EQ(d, 1);
    // An empty current takes the option's default, so Empty reads 5; Blank, empty in both, gives
    // NaN for both.
    EXPECT_EQ(num(r, "Empty", 7, &d), 5);
    EXPECT_EQ(d, 5);
    // A numeric text is one whole decimal number, or it is no number (NaN):
    // neither its leading digits nor hexadecimal or overflowing forms count.
    EXPECT_TRUE(std::isnan(num(r, "Lead", 7, &d)));
    EXPECT_TRUE(std::isnan(d));
    // -.5 is a whole decimal number and parses, while 0x10 does not.
    EXPECT_TRUE(std::isnan(num(r, "Hex", 7, &d)));
    EXPECT_EQ(d, -0.5);
    // 1e999 overflows a double and is no number; +2 with its sign parses.
    EXPECT_TRUE(std::isnan(num(r, "Huge", 7, &d)));
    EXPECT_EQ(d, 2);
    // Whitespace around the number is allowed: a tab before 1e3 and a blank after it still give
    // 1000.
    EXPECT_EQ(num(r, "Forms", 7, &d), 1000);
    EXPECT_EQ(d, -5);
    // A trailing point with no digits after it is accepted.
    EXPECT_EQ(num(r, "Point", 7, &d), 1);
    EXPECT_EQ(d, 1);
    EXPECT_TRUE(std::isnan(num(r, "Blank", 7, &d)));
    EXPECT_TRUE(std::isnan(d));
    // Texts are trimmed at both ends, blanks and line breaks alike, while inner blanks stay.
    EXPECT_EQ(text(r, "Txt", "z"), "spaced  out");
    std::string def;
    // An empty text current takes the default text, as for numbers.
    EXPECT_EQ(text(r, "NoCur", "z", &def), "fallback");
    EXPECT_EQ(def, "fallback");
    // An option with no type attribute is still read as a number.
    EXPECT_EQ(num(r, "Untyped", 7, &d), 3.5);
    EXPECT_EQ(d, 1);
}

TEST_F(XmlRegistryTest, AppendedOptionIsWrittenOnlyWithTheNextCausedSave)
{
    file(twoSets());
    const std::string before = TempDir::read(path);
    {
        XmlRegistry r(path, "");
        ASSERT_EQ(r.status(), 0);
        double d;
        bool imm = true;
        // NewOpt is not in the file: the fallback comes back as current and default, and the
        // option is appended to the active set in memory only.
        EXPECT_EQ(num(r, "NewOpt", 2.5, &d, &imm), 2.5);
        EXPECT_EQ(d, 2.5);
        EXPECT_FALSE(imm);
        EXPECT_EQ(num(r, "Rounded", 1.23456789), 1.234568);   // through its "%.6f" text
        // Markup characters survive the round trip below, so the writer escapes them.
        EXPECT_EQ(text(r, "NewText", "a<b&c"), "a<b&c");
        // Appended once: a second lookup finds it, whatever default it gives.
        EXPECT_EQ(num(r, "NewOpt", 9), 2.5);

        // A full save with only appends leaves the file byte for byte.
        r.save(false);
        EXPECT_EQ(TempDir::read(path), before) << "appends alone must not write";

        // A real change of an existing option makes the next full save write, and the appends go
        // with it.
        r.setNumeric("WindQCWL", 30);
        r.save(false);
    }
    std::string after = TempDir::read(path);
    EXPECT_NE(after.find("name=\"NewOpt\""), std::string::npos);
    EXPECT_NE(after.find("<current>2.500000</current>"), std::string::npos);

    XmlRegistry again(path, "");
    ASSERT_EQ(again.status(), 0);
    EXPECT_EQ(num(again, "WindQCWL", 0), 30);
    EXPECT_EQ(num(again, "NewOpt", 0), 2.5);
    EXPECT_EQ(text(again, "NewText", ""), "a<b&c");
    // The appended option went into the active set only.
    again.setActiveSetName("Other");
    EXPECT_EQ(num(again, "NewOpt", 0), 0);
}

TEST_F(XmlRegistryTest, SettersUpdateOnlyExistingOptions)
{
    file(twoSets());
    {
        XmlRegistry r(path, "");
        ASSERT_EQ(r.status(), 0);
        // Setting a bool option to 0.5 stores true, read back as 1, and 0 stores false.
        r.setNumeric("DoQC", 0.5);
        EXPECT_EQ(num(r, "DoQC", 9), 1);
        r.setNumeric("DoQC", 0);
        EXPECT_EQ(num(r, "DoQC", 9), 0);
        r.setString("DataDir", "/x/y");
        // The setters ignore names absent from the file: they neither append nor write them.
        r.setNumeric("Absent", 3);
        r.setString("Absent2", "q");
        r.save(false);
    }
    std::string after = TempDir::read(path);
    // The bool is written as the text false.
    EXPECT_NE(after.find("<current>false</current>"), std::string::npos);
    EXPECT_EQ(after.find("Absent"), std::string::npos);
    XmlRegistry again(path, "");
    EXPECT_EQ(num(again, "DoQC", 9), 0);
    EXPECT_EQ(text(again, "DataDir", ""), "/x/y");
}

TEST_F(XmlRegistryTest, OnlyImmediateSaveLeavesOtherOptionsPending)
{
    file(twoSets());
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    StandardConfigSet set(&r);
    ASSERT_TRUE(set.option("DataDir")->isImmediate());
    ASSERT_FALSE(set.option("WindQCWL")->isImmediate());
    set.option("WindQCWL")->setNumeric(42);
    set.option("DataDir")->setString("/new/dir");

    // save(true) writes only immediate options: DataDir reaches the file and is committed, while
    // WindQCWL stays changed and the file keeps 20.
    set.save(true);
    EXPECT_TRUE(set.anyChanged());
    EXPECT_TRUE(set.option("WindQCWL")->isChanged());
    EXPECT_FALSE(set.option("DataDir")->isChanged());
    {
        // A second registry reads what is on disk now, independent of r.
        XmlRegistry peek(path, "");
        EXPECT_EQ(text(peek, "DataDir", ""), "/new/dir");
        EXPECT_EQ(num(peek, "WindQCWL", 0), 20);
    }
    set.save(false);
    EXPECT_FALSE(set.anyChanged());
    XmlRegistry peek(path, "");
    EXPECT_EQ(num(peek, "WindQCWL", 0), 42);
}

TEST_F(XmlRegistryTest, ActiveSetChoiceIsWrittenByFullSaveOnly)
{
    file(twoSets());
    XmlRegistry r(path, "");
    r.setActiveSetName("Other");
    r.save(true);
    // A registry built for the one expression shows the active element on disk.
    EXPECT_EQ(XmlRegistry(path, "").activeSetName(), "Default");
    r.save(false);
    EXPECT_EQ(XmlRegistry(path, "").activeSetName(), "Other");
}

TEST_F(XmlRegistryTest, CopySet)
{
    file(twoSets());
    const std::string before = TempDir::read(path);
    {
        XmlRegistry r(path, "");
        // copySet fails when the target exists or the source is missing, and a failed copy gives
        // the full save nothing to write.
        EXPECT_FALSE(r.copySet("Default", "Other"));   // target exists
        EXPECT_FALSE(r.copySet("Missing", "New"));
        r.save(false);
        EXPECT_EQ(TempDir::read(path), before);

        // The copy takes every option with its value and immediate flag; changing the copy leaves
        // Default at 20.
        ASSERT_TRUE(r.copySet("Default", "Copy"));
        EXPECT_EQ(r.setNames(), (std::vector<std::string>{"Copy", "Default", "Other"}));
        r.setActiveSetName("Copy");
        EXPECT_EQ(num(r, "WindQCWL", 0), 20);
        r.setNumeric("WindQCWL", 33);   // changes the copy only
        r.setActiveSetName("Default");
        EXPECT_EQ(num(r, "WindQCWL", 0), 20);
        r.save(true);   // the copy itself makes the save write
    }
    std::string after = TempDir::read(path);
    ASSERT_NE(after, before);
    // The copy is the last set of the file.
    EXPECT_GT(after.find("name=\"Copy\""), after.find("name=\"Other\""));
    // Forcing Copy checks the saved copy. It reads 20 because the change to 33 was not immediate
    // and save(true) skipped it, while IcaoIndex's immediate flag and DataDir's value came along.
    XmlRegistry again(path, "Copy");
    ASSERT_EQ(again.status(), 0);
    EXPECT_EQ(num(again, "WindQCWL", 0), 20);   // non-immediate change not saved
    bool imm = false;
    num(again, "IcaoIndex", 0, nullptr, &imm);
    EXPECT_TRUE(imm);
    EXPECT_EQ(text(again, "DataDir", ""), "/data/in");
}

TEST_F(XmlRegistryTest, DeleteSet)
{
    file(twoSets());
    {
        XmlRegistry r(path, "");
        // Deleting a missing or already deleted set fails, and a deleted set can no longer be
        // copied.
        EXPECT_FALSE(r.deleteSet("Missing"));
        ASSERT_TRUE(r.deleteSet("Other"));
        EXPECT_FALSE(r.deleteSet("Other"));
        EXPECT_EQ(r.setNames(), (std::vector<std::string>{"Default"}));
        EXPECT_FALSE(r.copySet("Other", "X"));
        // A successful deletion makes even save(true) write.
        r.save(true);
    }
    EXPECT_EQ(TempDir::read(path).find("Other"), std::string::npos);
    XmlRegistry again(path, "");
    ASSERT_EQ(again.status(), 0);
    EXPECT_EQ(again.setNames(), (std::vector<std::string>{"Default"}));

    // Deleting the active set is allowed; lookups then answer defaults.
    ASSERT_TRUE(again.deleteSet("Default"));
    EXPECT_EQ(num(again, "DoQC", 4), 4);
    EXPECT_TRUE(again.setNames().empty());
}

TEST_F(XmlRegistryTest, NestedSetDeletionLeavesNoDanglingEntries)
{
    // Inner is nested inside Outer's element; options below a set belong to it, so B is found
    // while Outer is active.
    file(std::string(kHead) + "<treskConfig><active>Outer</active>"
         "<set name=\"Outer\">" + option("A", "numeric", "1", "1") +
         "<set name=\"Inner\">" + option("B", "numeric", "2", "2") + "</set></set>"
         "</treskConfig>");
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    EXPECT_EQ(num(r, "B", 0), 2);   // options below a set belong to it
    // Deleting Outer takes its whole element with it: Inner then answers no options, cannot be
    // copied, and the full save writes no Inner element.
    ASSERT_TRUE(r.deleteSet("Outer"));
    EXPECT_EQ(r.setNames(), (std::vector<std::string>{"Inner"}));
    r.setActiveSetName("Inner");
    EXPECT_EQ(num(r, "B", 0), 0);   // it went with the outer element
    EXPECT_FALSE(r.copySet("Inner", "X"));
    r.save(false);
    EXPECT_EQ(TempDir::read(path).find("name=\"Inner\""), std::string::npos);
}

TEST_F(XmlRegistryTest, OptionsAreReadInDocumentOrderAtAnyDepth)
{
    // The later of two options with one name wins, wherever each stands.
    file(std::string(kHead) + "<treskConfig><group><active>A</active></group>"
         "<set name=\"A\">" + option("X", "numeric", "1", "1") +
         "<group>" + option("X", "numeric", "2", "2") + option("Y", "numeric", "3", "3") +
         "</group>" + option("Y", "numeric", "4", "4") + "</set></treskConfig>");
    // The active element is found inside a group, and options in a nested group belong to the set:
    // X takes the later 2 and Y the later 4.
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    EXPECT_EQ(r.activeSetName(), "A");
    EXPECT_EQ(num(r, "X", 0), 2);
    EXPECT_EQ(num(r, "Y", 0), 4);
}

TEST_F(XmlRegistryTest, StatusOfUnusableFiles)
{
    struct Case {
        const char* what;
        std::string content;
        const char* forced;
    };
    // A valid file, unusable here only because the forced set is missing.
    const std::string good = twoSets();
    const std::vector<Case> cases = {
        {"not well-formed", std::string(kHead) + "<treskConfig><active>Default</active>", ""},
        {"mismatched tags", "<treskConfig><active>A</set></treskConfig>", ""},
        {"empty file", "", ""},
        {"no treskConfig", "<other><active>A</active><set name=\"A\"/></other>", ""},
        {"no active", "<treskConfig><set name=\"A\"/></treskConfig>", ""},
        {"empty active", "<treskConfig><active></active><set name=\"A\"/></treskConfig>", ""},
        {"no set", "<treskConfig><active>A</active></treskConfig>", ""},
        {"active names no set", "<treskConfig><active>B</active><set name=\"A\"/></treskConfig>", ""},
        {"forced set missing", good, "Nope"},
    };
    for (const Case& c : cases) {
        file(c.content);
        XmlRegistry r(path, c.forced);
        EXPECT_EQ(r.status(), 2) << c.what;
        // An unusable registry answers defaults and never writes.
        EXPECT_EQ(num(r, "DoQC", 3), 3) << c.what;
        // An unusable registry answers fallbacks, and neither a setter nor a full save touches the
        // file.
        r.setNumeric("DoQC", 0);
        r.save(false);
        EXPECT_EQ(TempDir::read(path), c.content) << c.what;
    }
    // A file that does not exist is unusable too.
    XmlRegistry missing(dir.file("absent.xml"), "");
    EXPECT_EQ(missing.status(), 2);

    // The root may lie below the document element; a forced set that exists wins.
    file("<wrap><treskConfig><active>A</active><set name=\"A\"/><set name=\"B\">" +
         option("X", "numeric", "4", "4") + "</set></treskConfig></wrap>");
    // treskConfig is found below a wrapping element, and the forced B overrides the active A.
    XmlRegistry forced(path, "B");
    EXPECT_EQ(forced.status(), 0);
    EXPECT_EQ(forced.activeSetName(), "B");
    EXPECT_EQ(num(forced, "X", 0), 4);
}

TEST_F(XmlRegistryTest, ParserLoadsNothingFromOutside)
{
    // A local file whose content must never appear in a value.
    dir.write("secret.txt", "TOPSECRET");
    // External entity pointing at a local file, and an external DTD that does
    // not exist: the entity's content is never read, the DTD never fetched.
    file("<?xml version=\"1.0\"?>\n<!DOCTYPE treskConfig SYSTEM \"http://192.0.2.1/none.dtd\" [\n"
         "<!ENTITY leak SYSTEM \"file://" + dir.file("secret.txt") + "\">\n]>\n"
         "<treskConfig><active>A</active><set name=\"A\">"
         "<option name=\"T\" type=\"string\"><current>x&leak;y</current><default>d</default>"
         "</option></set></treskConfig>");
    {
        // The load succeeds without fetching the DTD, and the external entity reference expands to
        // nothing, leaving xy.
        XmlRegistry r(path, "");
        ASSERT_EQ(r.status(), 0);
        EXPECT_EQ(text(r, "T", ""), "xy");
    }

    // Entity expansion is bounded (about 10^5 expansions here: cheap to do,
    // yet beyond the limit).
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE treskConfig [\n<!ENTITY e0 \"lol\">\n";
    // Five levels of ten references each over e0, so e5 stands for 10^5 copies of e0, past the
    // expansion limit, and the file is unusable.
    for (int i = 1; i <= 5; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<treskConfig><active>A</active><set name=\"A\"><option name=\"T\" type=\"string\">"
            "<current>&e5;</current><default>d</default></option></set></treskConfig>";
    file(bomb);
    XmlRegistry r(path, "");
    EXPECT_EQ(r.status(), 2);
}

TEST_F(XmlRegistryTest, SaveRoundTripsEveryValueAsUtf8)
{
    // Works on a copy of the shipped file, which holds every standard option.
    file(std::string(TempDir::read(std::string(TRESK_SOURCE_DIR) + "/config/tresk.xml")));
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    {
        XmlRegistry r(path, "");
        ASSERT_EQ(r.status(), 0);
        StandardConfigSet set(&r);
        int i = 0;
        for (const ConfigOption* c : set.options()) {
            ConfigOption* o = set.option(c->name());
            // A numeric option gets a value at i%7+1 eighths of its range (range 0 to 8 with i 0
            // gives 1). The value goes through the file's number format, so the expected value
            // equals what reading back gives.
            if (o->isNumeric()) {
                // A value within the option's range, as the file writes it.
                const double v = XmlRegistry::parseValue(XmlRegistry::formatValue(
                    o->minimum() + (o->maximum() - o->minimum()) * (i % 7 + 1) / 8.0));
                numbers[o->name()] = v;
                o->setNumeric(v);
            } else {
                // Each text mixes non-ASCII UTF-8 bytes with markup characters and quotes, and the
                // index keeps every text distinct.
                texts[o->name()] = "Z\xC3\xBCrich & <" + std::to_string(i) + "> \"q\"";
                o->setString(texts[o->name()]);
            }
            ++i;
        }
        set.save(false);
        EXPECT_FALSE(r.lastSaveFailed());
    }
    std::string written = TempDir::read(path);
    // The written file declares UTF-8 and keeps the DOCTYPE, the UTF-8 bytes appear unescaped, and
    // only tresk.xml remains in the directory.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u)
        << written.substr(0, 80);
    EXPECT_NE(written.find("Z\xC3\xBCrich"), std::string::npos);
    EXPECT_NE(written.find("<!DOCTYPE treskConfig SYSTEM \"tresk.dtd\">"), std::string::npos);
    EXPECT_EQ(dir.entryCount(), 1) << "no temporary file left behind";

    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    StandardConfigSet set(&r);
    for (const auto& [name, v] : numbers) EXPECT_EQ(set.option(name)->numericValue(), v) << name;
    for (const auto& [name, v] : texts) EXPECT_EQ(set.option(name)->stringValue(), v) << name;
    // Setting current values left the stored defaults as they were.
    EXPECT_EQ(set.option("ChuteArea")->defaultNumeric(), 676);

    // A save with no change is a no-op, and layout does not drift between saves.
    r.save(false);
    EXPECT_EQ(TempDir::read(path), written);
    set.option("DoQC")->setNumeric(1);
    set.save(false);
    set.option("DoQC")->setNumeric(numbers["DoQC"]);
    set.save(false);
    EXPECT_EQ(TempDir::read(path), written);
}

TEST_F(XmlRegistryTest, FailedSaveLeavesTheOldFileByteForByte)
{
    file(twoSets());
    // The mode 0640 is checked after the saves to show that the file keeps it.
    chmod(path.c_str(), 0640);
    const std::string before = TempDir::read(path);
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    // An 8000-byte value makes the document larger than the 4096-byte limit set next.
    r.setString("DataDir", std::string(8000, 'x'));

    // Writes beyond the size limit fail with EFBIG (the signal is ignored).
    Outcome failed = Outcome::success();
    {
        // The limit holds only inside this block, so the later saves write normally.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        failed = r.save(false);
    }

    // The failure is kept on the registry and also returned; the old file is untouched and its
    // temporary file is gone.
    EXPECT_TRUE(r.lastSaveFailed());
    EXPECT_EQ(r.lastSaveProblem(), "write: File too large");
    // The save says so itself, with the same reason.
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason(), "write: File too large");
    EXPECT_EQ(TempDir::read(path), before);
    EXPECT_EQ(dir.entryCount(), 1) << "the temporary file is removed";

    // What was not written is written by the next save, without a new change.
    EXPECT_TRUE(r.save(false).ok());
    EXPECT_FALSE(r.lastSaveFailed());
    EXPECT_EQ(r.lastSaveProblem(), "");
    {
        XmlRegistry written(path, "");
        EXPECT_EQ(text(written, "DataDir", ""), std::string(8000, 'x'));
    }
    r.setNumeric("WindQCWL", 11);
    r.save(false);
    EXPECT_FALSE(r.lastSaveFailed());
    XmlRegistry again(path, "");
    EXPECT_EQ(num(again, "WindQCWL", 0), 11);
    EXPECT_EQ(text(again, "DataDir", ""), std::string(8000, 'x'));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions are kept";
}

TEST_F(XmlRegistryTest, SaveIntoVanishedDirectoryFailsQuietly)
{
    file(twoSets());
    XmlRegistry r(path, "");
    ASSERT_EQ(r.status(), 0);
    // With the directory gone the save fails at its access step, named first in the problem text,
    // and the file is not recreated.
    std::filesystem::remove_all(dir.path());
    r.setNumeric("WindQCWL", 1);
    r.save(false);
    EXPECT_TRUE(r.lastSaveFailed());
    EXPECT_EQ(r.lastSaveProblem(), "access: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(XmlRegistryTest, SeveralRegistriesOnOneFileLastSaveWins)
{
    file(twoSets());
    XmlRegistry a(path, "");
    XmlRegistry b(path, "");
    ASSERT_EQ(a.status(), 0);
    ASSERT_EQ(b.status(), 0);
    a.setNumeric("WindQCWL", 1);
    b.setNumeric("WindQCWL", 2);
    // Each registry writes its whole document, so b's later save replaces a's value 1.
    a.save(false);
    b.save(false);
    XmlRegistry c(path, "");
    EXPECT_EQ(num(c, "WindQCWL", 0), 2);
}

TEST_F(XmlRegistryTest, InternalEntitiesAreRefusedBeforeTheyExpand)
{
    // One large entity referenced many times: few expansions, huge text
    // (about 100 MB here), in an element's text or in an attribute value.
    const std::string big(100000, 'x');
    std::string refs;
    // 1000 references to a 100000-character entity would expand to about 100 MB; the file is
    // refused for declaring the entity, before any expansion.
    for (int i = 0; i < 1000; ++i) refs += "&big;";
    const std::string head = "<?xml version=\"1.0\"?>\n<!DOCTYPE treskConfig [\n"
                             "<!ENTITY big \"" + big + "\">\n]>\n";
    const std::string inText = head + "<treskConfig><active>A</active><set name=\"A\">"
                               "<option name=\"T\" type=\"string\"><current>" + refs +
                               "</current><default>d</default></option></set></treskConfig>";
    const std::string inAttribute = head + "<treskConfig><active>A</active><set name=\"A\">"
                                    "<option name=\"T\" type=\"string\" immediate=\"" + refs +
                                    "\"><current>c</current><default>d</default></option>"
                                    "</set></treskConfig>";
    // A parameter entity is refused as well, even unused.
    const std::string parameter = "<?xml version=\"1.0\"?>\n<!DOCTYPE treskConfig [\n"
                                  "<!ENTITY % p \"<!ELEMENT x ANY>\">\n]>\n"
                                  "<treskConfig><active>A</active><set name=\"A\">" +
                                  option("X", "numeric", "4", "4") + "</set></treskConfig>";
    // Each of the three files is unusable, and T answers the fallback.
    for (const std::string* content : {&inText, &inAttribute, &parameter}) {
        file(*content);
        XmlRegistry r(path, "");
        EXPECT_EQ(r.status(), 2) << content->substr(0, 200);
        EXPECT_EQ(text(r, "T", "fallback"), "fallback");
    }

    // The shipped file, which declares none, loads.
    file(TempDir::read(std::string(TRESK_SOURCE_DIR) + "/config/tresk.xml"));
    XmlRegistry shipped(path, "");
    EXPECT_EQ(shipped.status(), 0);
}

namespace {

// Runs fn as an unprivileged user (in a child process when the test runs
// as root, whom no file permission stops) and gives its result.
int asUnprivilegedUser(const std::function<int()>& fn)
{
    // When not root, fn runs directly, since file permissions already apply.
    if (geteuid() != 0) return fn();
    const pid_t pid = fork();
    if (pid == 0) {
        const uid_t nobody = 65534;
        // Supplementary groups and the group are dropped before the user, because after setuid the
        // process may no longer change them; exit code 99 marks a failed drop.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(99);
        // _exit skips the parent's atexit handlers and stream flushes in the child.
        _exit(fn());
    }
    int status = 0;
    // -1 for a failed fork or wait or an abnormal end, otherwise the child's exit code, so fn must
    // return 0 to 255.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    // Returns 0 when stat fails.
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST_F(XmlRegistryTest, SaveRespectsWhoMayWriteTheFile)
{
    struct Case {
        const char* what;
        mode_t dirMode;
        mode_t fileMode;
        bool saved;      // the new value reaches the file
        bool sameInode;  // written in place rather than replaced
    };
    // A read-only file fails even in a writable directory; a writable file in a read-only
    // directory is rewritten in place; only when both allow it is the file replaced by one with a
    // new inode.
    const std::vector<Case> cases = {
        {"read-only file in a writable directory", 0777, 0644, false, true},
        {"writable file in a read-only directory", 0555, 0666, true, true},
        {"writable file in a writable directory", 0777, 0666, true, false},
    };
    for (const Case& c : cases) {
        file(twoSets());
        const std::string before = TempDir::read(path);
        const ino_t inode = inodeOf(path);
        ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), c.dirMode), 0);
        // The child returns 2 for an unusable file, 1 for a failed save and 0 for success, and the
        // expectation admits only 0 or 1.
        const int failed = asUnprivilegedUser([&] {
            XmlRegistry r(path, "");
            if (r.status() != 0) return 2;
            r.setNumeric("WindQCWL", 11);
            r.save(false);
            return r.lastSaveFailed() ? 1 : 0;
        });
        // Gives the test back access to read, count and remove files for the next case.
        chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(failed, c.saved ? 0 : 1) << c.what;
        const std::string after = TempDir::read(path);
        if (c.saved) {
            EXPECT_NE(after.find("<current>11.000000</current>"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(after, before) << c.what;
        }
        if (c.sameInode) {
            EXPECT_EQ(inodeOf(path), inode) << c.what;
        }
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // The mode survives in every case, replacement included.
        EXPECT_EQ(st.st_mode & 07777, c.fileMode) << c.what;
        EXPECT_EQ(dir.entryCount(), 1) << c.what << ": no temporary file left behind";
        // Removed so the next case writes a new file with its own inode.
        std::filesystem::remove(path);
    }
}

TEST_F(XmlRegistryTest, ReplacedFileKeepsItsGroup)
{
    // Only root can give the file an arbitrary group.
    if (geteuid() != 0) GTEST_SKIP() << "needs a group the process may give the file";
    file(twoSets());
    // Root's chown accepts any group number, whether or not a group of that number exists.
    const gid_t group = 12345;
    ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const ino_t inode = inodeOf(path);
    {
        XmlRegistry r(path, "");
        ASSERT_EQ(r.status(), 0);
        r.setNumeric("WindQCWL", 11);
        r.save(false);
        EXPECT_FALSE(r.lastSaveFailed());
    }
    // The replacement is a new inode yet keeps the old file's group and mode 0640.
    EXPECT_NE(inodeOf(path), inode) << "the file was replaced, not rewritten";
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
