// The readers' from_chars conversion against strtod and strtol over a
// table of awkward words: same value (bit for bit, any nan for nan) and
// same end of the number. And the readers' word values of such words.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/TextHelpers.h"
#include "data/DataConstants.h"
#include "input/CsvReader.h"
#include "input/NumberText.h"
#include "input/SoundingReader.h"

namespace {

const char* const kWords[] = {
    "", " ", "1", "+1", "-1", "+-1", "-+1", "++1", "--1", "-", "+", " \t\n\v\f\r12.5",
    "  -3.25", "1e5", "1E-5", "1e", "1e+", "1e-x", ".5", "-.5", "5.", ".", "-.", "+.e1",
    "0x1A", "0X1a", "-0x10", "+0x10", "0x", "0xg", "0x.8", "0x.", "0x1p4", "0x1.8P1",
    "0x1p", "0x1p-1074", "0x1p-1080", "0x1p99999", "inf", "-inf", "+INF", "infinity",
    "Infinity", "infinit", "infx", "nan", "NaN", "-nan", "nan(123)", "nan(", "nan()",
    "nan(a_b)", "nanx", "1e400", "-1e400", "1e-400", "-1e-400", "4.9e-324", "2.4e-324",
    "2.5e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
    "1.7976931348623159e308", "00012", "1,5", "1..2", "12abc", "e5", "\xd9\xa1",
    "1_000", "0.1e-2x", "123456789012345678901234567890", "0.0000000000000000000001e330",
    "1.00000000000000011102230246251565404236316680908203125",  // a tie of the last bit
    "9007199254740993", "-0", "-0.0", "+0e-5", "999999", "-999", "-999.0", "9999.",
    "12:34:56", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
    "-9223372036854775809", "99999999999999999999",
};

bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NumberText, DoublesAsStrtod)
{
    for (const char* word : kWords) {
        const std::size_t n = std::strlen(word);
        char* cEnd = nullptr;
        const double expected = std::strtod(word, &cEnd);
        const char* end = nullptr;
        const double value = NumberText::toDouble(word, word + n, end);
        EXPECT_TRUE(sameDouble(value, expected))
            << '"' << word << "\": " << value << ", strtod " << expected;
        EXPECT_EQ(end - word, cEnd - word) << '"' << word << '"';
    }
}

TEST(NumberText, LongsAsStrtol)
{
    for (const char* word : kWords) {
        const std::size_t n = std::strlen(word);
        char* cEnd = nullptr;
        errno = 0;
        const long expected = std::strtol(word, &cEnd, 10);
        const bool expectedOverflow = errno == ERANGE;
        const char* end = nullptr;
        bool overflowed = false;
        const long value = NumberText::toLong(word, word + n, end, overflowed);
        EXPECT_EQ(value, expected) << '"' << word << '"';
        EXPECT_EQ(overflowed, expectedOverflow) << '"' << word << '"';
        EXPECT_EQ(end - word, cEnd - word) << '"' << word << '"';
    }
}

// The number needs no terminating null: a word cut out of a longer line
// ends where the word ends.
TEST(NumberText, StopsAtTheEndOfTheRange)
{
    const std::string line = "12.5 77";
    const char* end = nullptr;
    EXPECT_EQ(NumberText::toDouble(line.data(), line.data() + 2, end), 12.0);
    EXPECT_EQ(end, line.data() + 2);
    bool overflowed = true;
    EXPECT_EQ(NumberText::toLong(line.data(), line.data() + 1, end, overflowed), 1);
    EXPECT_FALSE(overflowed);
}

// Words for the one-walk readings below: those above, the edges of the
// short reading (2^53, 19 and 20 digits, 10^22 and 10^23, leading zeros)
// and, for a table of seeds, random decimal words of every shape: short
// ones as the sounding files write them, long ones and large exponents
// (read the long way), signs, points and exponents at either end.
std::vector<std::string> testWords()
{
    std::vector<std::string> words(std::begin(kWords), std::end(kWords));
    for (const char* w :
         {"9007199254740992", "9007199254740993", "9007199254740994", "-9007199254740995",
          "900719925474099.3", "9007199254740993e-1", "1e22", "1e23", "-1e-22", "1e-23",
          "9e22", "9007199254740992e22", "9007199254740992e-22", "123e-22", "0.1", "0.3",
          "1234567890123456789", "12345678901234567890", "1234567890123456789e3",
          "0000000000000000000000000.5", "0.0000000000000000000000000000000000001",
          "00000000000000000000001234567890123456789", "1.000000000000000000",
          "4503599627370497.5", "4503599627370496.5", "-0.00", "+0.", ".0e0", "0e-400",
          "0e400", "1e+0022", "1e-0022", "5e-324", "1e308", "1e309", "1.e5", "-.5E-3", "1e5.",
          "1.5e", "1e+-5", " 1", "1 ", "1-", "2-3", "--0", "+", "-", "e", ".e", "0..",
          "1e00000000000000000001"})
        words.emplace_back(w);

    for (const std::uint32_t seed : {1u, 7u, 42u, 2026u}) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
        for (int k = 0; k < 20000; ++k) {
            std::string w;
            const int sign = pick(4);
            if (sign == 1) w += '-';
            if (sign == 2) w += '+';
            // As written by the files (up to 4 + 4 digits) most of the time,
            // up to 25 + 25 digits now and then.
            const int most = pick(8) == 0 ? 25 : 4;
            const int zeros = pick(6) == 0 ? pick(4) : 0;
            w.append((std::size_t)zeros, '0');
            for (int i = pick(most + 1); i > 0; --i) w += char('0' + pick(10));
            if (pick(3) > 0) {
                w += '.';
                for (int i = pick(most + 1); i > 0; --i) w += char('0' + pick(10));
            }
            if (pick(5) == 0) {
                w += pick(2) ? 'e' : 'E';
                const int expSign = pick(3);
                if (expSign == 1) w += '-';
                if (expSign == 2) w += '+';
                for (int i = pick(4); i > 0; --i) w += char('0' + pick(10));
            }
            words.push_back(w);
        }
    }
    return words;
}

// The one-walk reading of a decimal word against the two walks it stands
// for (isDecimalNumber, then strtod): the same words accepted and the same
// value bit for bit.
TEST(NumberText, WholeDecimalAsCheckThenRead)
{
    const std::vector<std::string> words = testWords();
    int read = 0;
    for (const std::string& word : words) {
        const char* first = word.data();
        const char* last = first + word.size();
        const bool decimal = isDecimalNumber(first, last);
        double value = 12345.0;
        ASSERT_EQ(NumberText::wholeDecimal(first, last, value), decimal) << '"' << word << '"';
        if (!decimal) {
            EXPECT_EQ(value, 12345.0) << '"' << word << '"';
            continue;
        }
        ++read;
        const double expected = std::strtod(word.c_str(), nullptr);
        EXPECT_TRUE(sameDouble(value, expected))
            << '"' << word << "\": " << value << ", strtod " << expected;
    }
    // Most of the random words are numbers.
    EXPECT_GT(read, 50000);
}

// What the readers make of the words: the decimal number a word is as a
// whole, or missing (-999) for anything else (hexadecimal, "inf", "nan",
// trailing text, a digit group separator) and for values that are not
// finite.
class WordReader : public SoundingReader {
public:
    using SoundingReader::decimalValue;
    using SoundingReader::integerValue;
    using SoundingReader::nextRowValue;
    using SoundingReader::wordValue;
};

TEST(NumberText, ReaderWordValues)
{
    struct Case {
        const char* word;
        double value, decimal;
        int integer;
    };
    const Case cases[] = {
        {"+12.5", 12.5, 12.5, -999},    {"0x10", -999.0, -999.0, -999}, {"7", 7.0, 7.0, 7},
        {"inf", -999.0, -999.0, -999},  {"nan", -999.0, -999.0, -999},  {"1e999", -999.0, -999.0, -999},
        {"1e-999", 0.0, 0.0, -999},     {"abc", -999.0, -999.0, -999},  {"", -999.0, 0.0, 0},
        {"-5x", -999.0, -999.0, -999}, {"99999999999", 99999999999.0, 99999999999.0, -999},
        {"1,017.0", -999.0, -999.0, -999}, {"-12", -12.0, -12.0, -12},   {".5", 0.5, 0.5, -999},
        {"5.", 5.0, 5.0, -999},         {"1e5", 1e5, 1e5, -999},        {"1e", -999.0, -999.0, -999},
        {".", -999.0, -999.0, -999},    {"+", -999.0, -999.0, -999},    {"1.2.3", -999.0, -999.0, -999},
        {"0X1A", -999.0, -999.0, -999}, {"\t7", -999.0, -999.0, -999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordReader::wordValue(c.word), c.value) << c.word;
        EXPECT_EQ(WordReader::decimalValue(c.word), c.decimal) << c.word;
        EXPECT_EQ(WordReader::integerValue(c.word), c.integer) << c.word;
    }
    const std::string row = "  1.5 +2 nan 0x1p1";   // no word at the end: missing
    std::string::size_type pos = 0;
    std::vector<double> values;
    for (int i = 0; i < 5; ++i) values.push_back(WordReader::nextRowValue(row, pos));
    EXPECT_EQ(values, (std::vector<double>{1.5, 2.0, -999.0, -999.0, -999.0}));
}

// A data line read field by field in one walk against the line cut at its
// commas, each piece trimmed and read as a word: the same values, and the
// walk stops at the same commas. The lines are the words above (and some
// that are no numbers) with blanks around them, random words side by side
// ("1 2") and empty fields.
TEST(NumberText, FieldValuesAsCutTrimmedWords)
{
    const std::vector<std::string> words = testWords();
    std::mt19937 random(11);
    auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    auto anyWord = [&]() -> std::string {
        switch (pick(8)) {
        case 0: return "";
        case 1: return "x";
        case 2: return words[(std::size_t)pick((int)words.size())] + " " +
                       words[(std::size_t)pick((int)words.size())];
        default: return words[(std::size_t)pick((int)words.size())];
        }
    };
    int numbers = 0;
    for (int k = 0; k < 20000; ++k) {
        std::string line;
        for (int f = pick(6); f >= 0; --f) {
            line.append((std::size_t)pick(3), ' ');
            line += anyWord();
            line.append((std::size_t)pick(3), ' ');
            if (f > 0) line += ',';
        }
        const std::vector<std::string> pieces = CsvReader::splitCommas(line);
        const char* p = line.data();
        const char* const end = p + line.size();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const double expected = WordReader::wordValue(pieces[i]);
            const double value = SoundingReader::fieldValue(p, end, ',');
            ASSERT_TRUE(sameDouble(value, expected))
                << '"' << line << "\" field " << i << ": " << value << ", " << expected;
            if (expected != kMissingValue) ++numbers;
            if (i + 1 < pieces.size()) {
                ASSERT_TRUE(p != end && *p == ',') << '"' << line << "\" field " << i;
                ++p;
            } else {
                ASSERT_TRUE(p == end) << '"' << line << '"';
            }
        }
    }
    EXPECT_GT(numbers, 20000);
}

}  // namespace
