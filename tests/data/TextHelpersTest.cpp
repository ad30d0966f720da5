/*
 * Checks the text helpers by their expected outputs alone. Trimming removes spaces but keeps tabs,
 * fromFirstBlank keeps the text from the first blank after the first word, and splitTokens trims
 * each token and keeps empty inner ones. formatDouble and formatInt produce text only for a format
 * with one conversion of the matching type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextHelpers.h"

TEST(TextHelpers, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(trimLeft("  a b  "), "a b  ");
    EXPECT_EQ(trimRight("  a b  "), "  a b");
    EXPECT_EQ(trim("  a b  "), "a b");
    // A tab is not a blank here, so "\ta\t" comes back whole.
    EXPECT_EQ(trim("\ta\t"), "\ta\t");
    EXPECT_EQ(trim("    "), "");
    EXPECT_EQ(trim(""), "");
}

TEST(TextHelpers, FromFirstBlank)
{
    // Leading spaces are skipped first, so the cut falls at the blank after "12", and that blank
    // is kept.
    EXPECT_EQ(fromFirstBlank("  12 34 56"), " 34 56");
    // With no blank after the first word, the result is empty.
    EXPECT_EQ(fromFirstBlank("123"), "");
    EXPECT_EQ(fromFirstBlank("   123"), "");
    EXPECT_EQ(fromFirstBlank("a  b"), "  b");
    EXPECT_EQ(fromFirstBlank(""), "");

    std::string t = "Lofta AVAPS D-File";
    toLowerInPlace(t);
    EXPECT_EQ(t, "lofta avaps d-file");
}

TEST(TextHelpers, SplitTokens)
{
    using V = std::vector<std::string>;
    // A trailing comma adds no empty token, but ",," inside the text does. With ", " as
    // delimiters, either character splits. With no delimiters, the whole text is one token.
    struct Case { const char* text; const char* delims; V tokens; } cases[] = {
        {"a, b,,c,", ",", V{"a", "b", "", "c"}},
        {",a", ",", V{"", "a"}},
        {"a,  ", ",", V{"a", ""}},          // a non-empty rest becomes a token
        {"  one  ", ",", V{"one"}},
        {"", ",", V{}},
        {"x y,z", ", ", V{"x", "y", "z"}},
        {"abc", "", V{"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTokens(c.text, c.delims), c.tokens) << '"' << c.text << '"';
}

TEST(TextHelpers, FormatOneValue)
{
    // Literal text may stand on both sides of the conversion, and "%%" prints one percent sign.
    EXPECT_EQ(formatDouble("(%4.1f", 1.0), "( 1.0");
    EXPECT_EQ(formatDouble("%5.1f%%)", 99.44), " 99.4%)");
    EXPECT_EQ(formatDouble("%12.5g", 0.5), "         0.5");
    EXPECT_EQ(formatDouble("%05.2f", 3.14159), "03.14");
    EXPECT_EQ(formatDouble("%lf", 2.0), "2.000000");
    EXPECT_EQ(formatInt("%d ", 12), "12 ");
    EXPECT_EQ(formatInt("%5d (", 7), "    7 (");
    EXPECT_EQ(formatInt("%03d", 7), "007");

    // No value overflows: 1e300 with "%.1f" is 303 characters.
    std::string big = formatDouble("%.1f", 1e300);
    // 1e300 has 301 integer digits, plus ".0", which gives 303, so the result is not cut to a
    // fixed buffer.
    EXPECT_EQ(big.size(), 303u);
    EXPECT_EQ(big.substr(big.size() - 2), ".0");
    // The most negative double gives a sign, 309 digits and ".0": 312 characters.
    EXPECT_EQ(formatDouble("%.1f", -1.7976931348623157e308).size(), 312u);

    // Formats that would read a wrong or missing argument give nothing.
    for (const char* bad : {"%s", "%d", "%f %f", "%*f", "%Lf", "no conversion", "%", "%.1"})
        EXPECT_EQ(formatDouble(bad, 1.0), "") << bad;
    // A wrong length modifier, %n, or a second conversion is refused just like a wrong type.
    for (const char* bad : {"%s", "%f", "%ld", "%n", "%d%d"})
        EXPECT_EQ(formatInt(bad, 1), "") << bad;
}
