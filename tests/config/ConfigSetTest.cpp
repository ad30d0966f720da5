/*
 * Tests ConfigSet and ConfigOption over the in-memory Registry. A set defines each option by name
 * with a default, a range and two flags, the first of which makes it persistent. A persistent
 * option starts from the registry's value and writes each setter call back to the registry. The
 * tests pin down several behaviours: the changed flag is measured against the value at load or at
 * the last commit, and numbers convert to int and bool in fixed ways. They also cover undefined
 * names and redefinition, the name order of options(), and which saves commit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/Registry.h"

// Returns only the registry's current numeric value; the default and immediate flag it also gets
// are dropped. fallback is what an absent name yields, so passing -1 tells "never written" apart
// from a stored value.
static double stored(Registry& r, const std::string& name, double fallback)
{
    double cur, def;
    bool imm;
    r.getNumeric(name, fallback, cur, def, imm);
    return cur;
}

TEST(ConfigOption, PersistentOptionTakesRegistryValueAndPushesChanges)
{
    Registry r;
    r.setNumeric("Y", 7);
    r.setString("T", "stored");
    ConfigSet set(&r);
    // The fifth argument true makes Y persistent, so the registry's 7 wins over the default 1,
    // which is still kept as defaultNumeric.
    set.defineNumeric("Y", 1, 0, 10, true, false);
    set.defineString("T", "dflt", true, false);

    ConfigOption* y = set.option("Y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->numericValue(), 7);
    EXPECT_EQ(y->defaultNumeric(), 1);
    EXPECT_TRUE(y->isNumeric());
    EXPECT_EQ(set.option("T")->stringValue(), "stored");
    EXPECT_FALSE(set.option("T")->isNumeric());

    // A persistent setter writes through to the registry at once, with no save needed.
    y->setNumeric(3);
    EXPECT_EQ(stored(r, "Y", -1), 3);
    set.option("T")->setString("new");
    std::string s, d;
    bool imm;
    r.getString("T", "x", s, d, imm);
    EXPECT_EQ(s, "new");
}

TEST(ConfigOption, NonPersistentOptionNeverTouchesRegistry)
{
    Registry r;
    r.setNumeric("X", 9);
    ConfigSet set(&r);
    // With the persistent flag false the option starts at its own default, and its setter leaves
    // the registry's 9 alone.
    set.defineNumeric("X", 1, 0, 10, false, false);
    EXPECT_EQ(set.option("X")->numericValue(), 1);   // registry's 9 ignored
    set.option("X")->setNumeric(5);
    EXPECT_EQ(set.option("X")->numericValue(), 5);
    EXPECT_EQ(stored(r, "X", -1), 9);
}

TEST(ConfigOption, ChangedFlagFollowsValueAtLoad)
{
    Registry r;
    ConfigSet set(&r);
    set.defineNumeric("N", 2, 0, 10, true, false);
    set.defineString("S", "a", true, false);
    ConfigOption* n = set.option("N");
    ConfigOption* s = set.option("S");

    // isChanged compares with the value at load, here the default 2 because the registry is empty,
    // not with the previous setter call: setting 2 again is no change, and returning to 2 clears
    // it.
    n->setNumeric(2);
    EXPECT_FALSE(n->isChanged());
    n->setNumeric(4);
    EXPECT_TRUE(n->isChanged());
    EXPECT_TRUE(set.anyChanged());
    n->setNumeric(2);
    EXPECT_FALSE(n->isChanged());

    s->setString("b");
    EXPECT_TRUE(s->isChanged());
    // commit makes the current value the new reference for isChanged.
    s->commit();
    EXPECT_FALSE(s->isChanged());
    s->setString("a");   // back to the former value, but "b" is now the value at load
    EXPECT_TRUE(s->isChanged());

    // Reset to default: changed against the committed value.
    n->setNumeric(8);
    n->commit();
    // After the commit the reference is 8, so the return to the default 2 counts as a change; N is
    // persistent, so the registry holds 2 as well.
    set.resetAll();
    EXPECT_EQ(n->numericValue(), 2);
    EXPECT_TRUE(n->isChanged());
    EXPECT_EQ(s->stringValue(), "a");
    EXPECT_EQ(stored(r, "N", -1), 2);
}

TEST(ConfigOption, ValueConversions)
{
    Registry r;
    ConfigSet set(&r);
    // The default is taken even though it lies outside the range 0 to 0. intValue truncates toward
    // zero (-2.7 gives -2), clamps values beyond int to the int limits and turns NaN into 0.
    set.defineNumeric("A", -2.7, 0, 0, false, false);
    set.defineNumeric("B", 0.5, 0, 0, false, false);
    set.defineNumeric("C", 1e300, 0, 0, false, false);
    set.defineNumeric("D", -1e300, 0, 0, false, false);
    set.defineNumeric("E", std::numeric_limits<double>::quiet_NaN(), 0, 0, false, false);
    EXPECT_EQ(set.option("A")->intValue(), -2);
    EXPECT_EQ(set.option("C")->intValue(), std::numeric_limits<int>::max());
    EXPECT_EQ(set.option("D")->intValue(), std::numeric_limits<int>::min());
    EXPECT_EQ(set.option("E")->intValue(), 0);

    bool b = false;
    // 0.5 reads as true, so a fraction is not rounded down; only the 0 set below reads false.
    EXPECT_TRUE(set.getBool("B", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(set.option("B")->boolValue());
    set.option("B")->setNumeric(0);
    EXPECT_TRUE(set.getBool("B", b));
    EXPECT_FALSE(b);
}

TEST(ConfigSet, UndefinedNamesAndRedefinition)
{
    Registry r;
    ConfigSet set(&r);
    double v = 42;
    bool b = true;
    // A lookup of an undefined name returns false and leaves the out-parameter as it was, so a
    // caller can preset a fallback.
    EXPECT_FALSE(set.getNumeric("Nope", v));
    EXPECT_FALSE(set.getBool("Nope", b));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(set.option("Nope"), nullptr);
    set.removeOption("Nope");   // nothing happens

    set.defineNumeric("SfcAltitude", 100, -200, 6000, false, false);
    // Defining a name again replaces its values: the later default 250 is what getNumeric reports.
    set.defineNumeric("SfcAltitude", 250, -200, 6000, false, false);
    ASSERT_TRUE(set.getNumeric("SfcAltitude", v));
    EXPECT_EQ(v, 250);
    // The range is kept; the setter takes what it is given (the places
    // where a person enters a value ask accepts() first).
    EXPECT_EQ(set.option("SfcAltitude")->minimum(), -200);
    EXPECT_EQ(set.option("SfcAltitude")->maximum(), 6000);
    EXPECT_FALSE(set.option("SfcAltitude")->accepts(1e6));
    set.option("SfcAltitude")->setNumeric(1e6);
    EXPECT_EQ(set.option("SfcAltitude")->numericValue(), 1e6);

    set.defineString("Txt", "x", false, true);
    set.removeOption("SfcAltitude");
    EXPECT_EQ(set.option("SfcAltitude"), nullptr);
    // After the removal only Txt remains, and the set reports the in-memory registry's single set
    // name.
    ASSERT_EQ(set.options().size(), 1u);
    EXPECT_EQ(set.options()[0]->name(), "Txt");
    EXPECT_EQ(set.activeSetName(), "internal");
}

TEST(ConfigSet, OptionsListedInNameOrder)
{
    Registry r;
    ConfigSet set(&r);
    // options() sorts by byte value of the name, so upper case and underscore come before lower
    // case: A0, B, _, a, b.
    for (const char* n : {"b", "B", "a", "A0", "_"}) set.defineNumeric(n, 0, 0, 1, false, false);
    std::vector<std::string> names;
    for (const ConfigOption* o : set.options()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A0", "B", "_", "a", "b"}));
}

TEST(ConfigSet, FullSaveCommitsEveryOption)
{
    Registry r;
    ConfigSet set(&r);
    set.defineNumeric("N", 1, 0, 10, true, false);
    set.option("N")->setNumeric(3);
    ASSERT_TRUE(set.anyChanged());
    set.save(true);   // nothing is immediate on the in-memory registry
    // N was defined with its last flag false, so save(true) leaves it changed; save(false) commits
    // every option.
    EXPECT_TRUE(set.anyChanged());
    set.save(false);
    EXPECT_FALSE(set.anyChanged());
}
