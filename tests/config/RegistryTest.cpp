/*
 * Tests the in-memory Registry. Each lookup of an unknown name answers the caller's fallback as
 * both current and default, with immediate false. Numeric and text values live in separate maps
 * keyed by name, and the registry reports one set named internal. Set operations and saves report
 * success but change nothing.
 */
#include <gtest/gtest.h>

#include "config/Registry.h"

TEST(Registry, AnswersDefaultsWhenEmpty)
{
    Registry r;
    double cur = -1, def = -1;
    bool imm = true;
    r.getNumeric("DoQC", 1, cur, def, imm);
    EXPECT_EQ(cur, 1);
    EXPECT_EQ(def, 1);
    EXPECT_FALSE(imm);
    EXPECT_EQ(r.activeSetName(), "internal");
    EXPECT_EQ(r.status(), 0);

    std::string s, d;
    imm = true;
    r.getString("CallSign", "CALL", s, d, imm);
    EXPECT_EQ(s, "CALL");
    EXPECT_EQ(d, "CALL");
    EXPECT_FALSE(imm);
}

TEST(Registry, NumericAndTextMapsAreIndependent)
{
    Registry r;
    r.setNumeric("X", 5);
    double cur, def;
    bool imm;
    r.getNumeric("X", 1, cur, def, imm);
    EXPECT_EQ(cur, 5);
    // A stored number replaces only the current; the default is still the fallback passed in.
    EXPECT_EQ(def, 1);

    std::string s, d;
    r.getString("X", "text", s, d, imm);
    EXPECT_EQ(s, "text");

    r.setString("X", "other");
    r.getString("X", "text", s, d, imm);
    EXPECT_EQ(s, "other");
    EXPECT_EQ(d, "text");
    r.setNumeric("X", 6);   // replaces
    r.getNumeric("X", 1, cur, def, imm);
    EXPECT_EQ(cur, 6);
}

TEST(Registry, SetOperationsSucceedWithoutEffect)
{
    Registry r;
    EXPECT_TRUE(r.copySet("internal", "B"));
    EXPECT_TRUE(r.deleteSet("internal"));
    r.setActiveSetName("B");
    r.save(true);
    r.save(false);
    ASSERT_EQ(r.setNames().size(), 1u);
    EXPECT_EQ(r.setNames()[0], "internal");
    EXPECT_EQ(r.activeSetName(), "internal");
    EXPECT_EQ(r.status(), 0);
}
