/*
 * Tests the option parser against the program's option table and against small tables of its own.
 * run calls parser.next over an argument iterator until END. For each call it keeps the returned
 * code with its value, and it also keeps the text written to the error stream and the argument the
 * iterator stops on. The parameterized cases compare those three against the expected outcomes.
 * Further tests cover the program-name cut, exact versus abbreviated long names, hidden and
 * letterless entries, table checks, usage layout and wrapping, and parsing from an iterator that
 * supplies only curr and next.
 */
#include "batch/ArgvIterator.h"
#include "batch/OptionParser.h"
#include "batch/OptionSpec.h"
#include "batch/TreskQCOptionTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One call's outcome: the code parser.next returned and the value it left behind. An option comes
// back as its letter's character code.
struct Step {
    int result;
    std::optional<std::string> value;
};

bool operator==(const Step& a, const Step& b)
{
    // Steps are equal only when both the code and the value's presence and text agree, so an empty
    // value "" differs from none.
    return a.result == b.result && a.value == b.value;
}

// Makes gtest failure output readable. It prints the code, adds its character when the code is
// positive (118 prints as 118 'v'), and prints the value quoted or as none.
std::ostream& operator<<(std::ostream& os, const Step& s)
{
    os << "{" << s.result;
    if (s.result > 0) os << " '" << static_cast<char>(s.result) << "'";
    os << ", " << (s.value ? "\"" + *s.value + "\"" : std::string("none")) << "}";
    return os;
}

// The value of a step whose option carried no argument.
const std::optional<std::string> none;

// One row of the parameterized test; name becomes the gtest case suffix.
struct ParseCase {
    const char* name;
    std::vector<const char*> args;
    std::vector<Step> steps;  // results before the final 0
    std::string err;          // everything the parser wrote
    const char* stopsAt;      // current argument after the final 0 (null: end)
};

struct Outcome {
    std::vector<Step> steps;
    std::string err;
    const char* stopsAt;
};

// The full path makes every message start with only the text after the last slash, "TreskQC:".
// Other tests pass their own table.
Outcome run(const std::vector<const char*>& args, const char* const* table = treskQCOptionTable)
{
    std::ostringstream err;
    OptionParser parser("/usr/local/bin/TreskQC", table, err);
    ArgvIterator it(static_cast<int>(args.size()), args.data());
    Outcome out;
    std::optional<std::string> value;
    // The cap of 50 calls makes a parser that never returns END fail the case instead of looping;
    // every listed case needs far fewer calls.
    for (int guard = 0; guard < 50; ++guard) {
        const int r = parser.next(it, value);
        if (r == OptionParser::END) {
            // The parser must leave no value when it returns END.
            EXPECT_FALSE(value.has_value());
            break;
        }
        // Each non-END result is kept with the value as it stood right after that call.
        out.steps.push_back({r, value});
    }
    out.err = err.str();
    // Read after END: the argument where option parsing stopped, or null once every argument was
    // consumed.
    out.stopsAt = it.curr();
    return out;
}

class OptionParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParserCases, GivesOptionsValuesAndMessages)
{
    const ParseCase& c = GetParam();
    const Outcome out = run(c.args);
    EXPECT_EQ(out.steps, c.steps);
    EXPECT_EQ(out.err, c.err);
    // A null expectation means all arguments were consumed; otherwise the stopping argument's text
    // must match.
    if (c.stopsAt == nullptr)
        EXPECT_EQ(out.stopsAt, nullptr);
    else
        EXPECT_STREQ(out.stopsAt, c.stopsAt);
}

// The expected stopping point when every argument was consumed.
const char* const kEnd = nullptr;

// Each case lists the results before END. An error code's value is the unparsed rest of its
// argument: for -xv the value is "xv", and v is still parsed afterwards. Messages use the name cut
// from run's path.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParserCases,
    ::testing::Values(
        // Clusters and attached values.
        ParseCase{"cluster", {"-vh"}, {{'v', none}, {'h', none}}, "", kEnd},
        ParseCase{"cluster_then_value", {"-avi", "x.d"}, {{'a', none}, {'v', none}, {'i', "x.d"}}, "", kEnd},
        ParseCase{"attached_required", {"-ifile"}, {{'i', "file"}}, "", kEnd},
        ParseCase{"attached_optional", {"-cxyz"}, {{'c', "xyz"}}, "", kEnd},
        ParseCase{"attached_dash", {"-w-"}, {{'w', "-"}}, "", kEnd},
        // Values in the next argument.
        ParseCase{"required_takes_option_like", {"-i", "-e"}, {{'i', "-e"}}, "", kEnd},
        ParseCase{"optional_skips_option_like", {"-e", "-w"}, {{'e', none}, {'w', none}}, "", kEnd},
        ParseCase{"optional_takes_plain", {"-e", "out.csv", "-v"}, {{'e', "out.csv"}, {'v', none}}, "", kEnd},
        ParseCase{"optional_dash_separate",
                  {"-w", "-"},
                  {{'w', none}, {OptionParser::UNKNOWN_SHORT, ""}},
                  "TreskQC: unknown option -.\n",
                  kEnd},
        // The lone "-".
        ParseCase{"lone_dash",
                  {"-", "-v"},
                  {{OptionParser::UNKNOWN_SHORT, ""}, {'v', none}},
                  "TreskQC: unknown option -.\n",
                  kEnd},
        // Long options.
        ParseCase{"long_equals", {"--input=x"}, {{'i', "x"}}, "", kEnd},
        ParseCase{"long_colon", {"--input:x"}, {{'i', "x"}}, "", kEnd},
        ParseCase{"long_abbreviated", {"--in", "x"}, {{'i', "x"}}, "", kEnd},
        ParseCase{"long_upper_case", {"--INPUT", "x"}, {{'i', "x"}}, "", kEnd},
        ParseCase{"long_empty_inline", {"--input="}, {{'i', ""}}, "", kEnd},
        ParseCase{"long_optional_dash", {"--wmo=-"}, {{'w', "-"}}, "", kEnd},
        ParseCase{"long_value_only_first_separator", {"--config=a=b:c"}, {{'s', "a=b:c"}}, "", kEnd},
        ParseCase{"exact_beats_longer_name", {"--csv"}, {{'e', none}}, "", kEnd},
        ParseCase{"abbreviation_of_longer", {"--csva"}, {{'a', none}}, "", kEnd},
        ParseCase{"ambiguous", {"--cs"}, {{OptionParser::AMBIGUOUS, "cs"}}, "TreskQC: ambiguous option --cs.\n", kEnd},
        ParseCase{"ambiguous_with_value",
                  {"--c=x", "-v"},
                  {{OptionParser::AMBIGUOUS, "c=x"}, {'v', none}},
                  "TreskQC: ambiguous option --c=x.\n",
                  kEnd},
        ParseCase{"unknown_long",
                  {"--foo=bar"},
                  {{OptionParser::UNKNOWN_LONG, "foo=bar"}},
                  "TreskQC: unknown option --foo=bar.\n",
                  kEnd},
        ParseCase{"unknown_long_empty_name",
                  {"--=x"},
                  {{OptionParser::UNKNOWN_LONG, "=x"}},
                  "TreskQC: unknown option --=x.\n",
                  kEnd},
        ParseCase{"no_value_option_given_one",
                  {"--verbose=1"},
                  {{'v', "1"}},
                  "TreskQC: option --verbose does NOT take an argument.\n",
                  kEnd},
        // Silent retries.
        ParseCase{"double_dash_cluster", {"--vh"}, {{'v', none}, {'h', none}}, "", kEnd},
        ParseCase{"double_dash_cluster_value", {"--ifile"}, {{'i', "file"}}, "", kEnd},
        ParseCase{"single_dash_long", {"-I", "x"}, {{'i', "x"}}, "", kEnd},
        ParseCase{"single_dash_long_full", {"-Netcdf=out.nc"}, {{'n', "out.nc"}}, "", kEnd},
        // A known letter is taken as the letter, the rest as its value.
        ParseCase{"single_dash_letter_first", {"-netcdf=out.nc"}, {{'n', "etcdf=out.nc"}}, "", kEnd},
        ParseCase{"single_dash_unknown_long",
                  {"-Xyz=1"},
                  {{OptionParser::UNKNOWN_SHORT, "Xyz=1"}, {OptionParser::UNKNOWN_SHORT, "yz=1"},
                   {OptionParser::UNKNOWN_SHORT, "z=1"}, {OptionParser::UNKNOWN_SHORT, "=1"},
                   {OptionParser::UNKNOWN_SHORT, "1"}},
                  "TreskQC: unknown option -X.\nTreskQC: unknown option -y.\nTreskQC: unknown option -z.\n"
                  "TreskQC: unknown option -=.\nTreskQC: unknown option -1.\n",
                  kEnd},
        // Unknown short options: the rest of the cluster goes on.
        ParseCase{"unknown_short", {"-x"}, {{OptionParser::UNKNOWN_SHORT, "x"}}, "TreskQC: unknown option -x.\n", kEnd},
        ParseCase{"unknown_short_in_cluster",
                  {"-xv"},
                  {{OptionParser::UNKNOWN_SHORT, "xv"}, {'v', none}},
                  "TreskQC: unknown option -x.\n",
                  kEnd},
        // Missing required values.
        ParseCase{"missing_short_value", {"-i"}, {{'i', none}}, "TreskQC: argument required for -i option.\n", kEnd},
        ParseCase{"missing_long_value",
                  {"-v", "--netcdf"},
                  {{'v', none}, {'n', none}},
                  "TreskQC: argument required for --netcdf option.\n",
                  kEnd},
        ParseCase{"missing_optional_value_is_silent", {"--csv"}, {{'e', none}}, "", kEnd},
        // Where the options end.
        ParseCase{"no_arguments", {}, {}, "", kEnd},
        ParseCase{"double_dash", {"-v", "--", "-h"}, {{'v', none}}, "", "-h"},
        ParseCase{"first_plain_argument", {"-v", "file", "-h"}, {{'v', none}}, "", "file"},
        ParseCase{"empty_argument", {"", "-v"}, {}, "", ""},
        ParseCase{"repeated", {"-s", "a", "--config", "b"}, {{'s', "a"}, {'s', "b"}}, "", kEnd}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The name is the text after the last '/'. A backslash does not count as a separator, and a
// trailing slash or a null path gives an empty name. None of these write to the error stream.
TEST(OptionParser, ProgramNameIsTextAfterLastSlash)
{
    const char* const table[] = {"v|verbose", nullptr};
    std::ostringstream err;
    EXPECT_EQ(OptionParser("/usr/bin/TreskQC", table, err).programName(), "TreskQC");
    EXPECT_EQ(OptionParser("TreskQC", table, err).programName(), "TreskQC");
    EXPECT_EQ(OptionParser("C:\\bin\\TreskQC", table, err).programName(), "C:\\bin\\TreskQC");
    EXPECT_EQ(OptionParser("dir/", table, err).programName(), "");
    EXPECT_EQ(OptionParser(nullptr, table, err).programName(), "");
    EXPECT_EQ(err.str(), "");
}

// A long name typed in full is chosen even though two earlier entries start with it. The shorter
// "cs" is a prefix of all three, so it is ambiguous and comes back as the value.
TEST(OptionParser, ExactLongNameWinsOverEarlierAbbreviations)
{
    const char* const table[] = {"a|csvx", "b|csvy", "c|csv", nullptr};
    EXPECT_EQ(run({"--csv"}, table).steps, (std::vector<Step>{{'c', none}}));
    const Outcome out = run({"--cs"}, table);
    EXPECT_EQ(out.steps, (std::vector<Step>{{OptionParser::AMBIGUOUS, "cs"}}));
}

// An entry starting with '-' is still matched by letter and by abbreviated long name, but it is
// left out of usage. The trailing space before the newline comes from the empty positional text.
TEST(OptionParser, HiddenOptionIsAcceptedButNotShown)
{
    const char* const table[] = {"-x|secret", "v|verbose", nullptr};
    EXPECT_EQ(run({"-x", "--sec", "-v"}, table).steps, (std::vector<Step>{{'x', none}, {'x', none}, {'v', none}}));
    std::ostringstream err;
    std::ostringstream out;
    OptionParser("prog", table, err).usage(out, "");
    EXPECT_EQ(out.str(), "usage: prog [-v|--verbose] \n");
}

// With a blank letter, --long returns ' ' as its code, yet "- " typed as a short option is
// unknown, so the entry is reachable only by its long name.
TEST(OptionParser, UnusableLettersAreNeverMatched)
{
    // A blank letter leaves a long-only option.
    const char* const table[] = {" |long", "v|verbose", nullptr};
    const Outcome out = run({"--long", "- "}, table);
    ASSERT_EQ(out.steps.size(), 2u);
    EXPECT_EQ(out.steps[0], (Step{' ', none}));
    EXPECT_EQ(out.steps[1].result, OptionParser::UNKNOWN_SHORT);
}

// The check reports every bad entry in one pass instead of stopping at the first. Here "", "x!foo"
// and a lone "-" are reported, the last also as empty, while "v|ok" and the bare "y" pass. A bad
// table's exit code is fixed at 127.
TEST(OptionParser, TableCheckReportsEveryFault)
{
    const char* const bad[] = {"", "x!foo", "v|ok", "-", "y", nullptr};
    std::ostringstream err;
    OptionParser parser("/bin/prog", bad, err);
    EXPECT_FALSE(parser.tableValid());
    EXPECT_EQ(err.str(),
              "prog: empty option specifier.\n"
              "\tmust be at least 1 character long.\n"
              "prog: bad option specifier \"x!foo\".\n"
              "\t2nd character must be in the set \"|?:*+\".\n"
              "prog: empty option specifier.\n"
              "\tmust be at least 1 character long.\n");
    EXPECT_EQ(OptionParser::BAD_TABLE_EXIT_CODE, 127);
}

// The program's table, an empty table and a null table all pass without writing anything.
TEST(OptionParser, SoundTablesPassTheCheck)
{
    const char* const empty[] = {nullptr};
    for (const char* const* table : {treskQCOptionTable, empty, static_cast<const char* const*>(nullptr)}) {
        std::ostringstream err;
        OptionParser parser("TreskQC", table, err);
        EXPECT_TRUE(parser.tableValid());
        EXPECT_EQ(err.str(), "");
    }
}

// With no table, every short and long option is unknown, END follows once the arguments run out,
// and usage prints nothing even with positional text.
TEST(OptionParser, NoTableMeansNoOptions)
{
    std::ostringstream err;
    OptionParser parser("TreskQC", nullptr, err);
    const char* args[] = {"-v", "--verbose"};
    ArgvIterator it(2, args);
    std::optional<std::string> value;
    EXPECT_EQ(parser.next(it, value), OptionParser::UNKNOWN_SHORT);
    EXPECT_EQ(parser.next(it, value), OptionParser::UNKNOWN_LONG);
    EXPECT_EQ(parser.next(it, value), OptionParser::END);
    std::ostringstream out;
    parser.usage(out, "file");
    EXPECT_EQ(out.str(), "");
}

// The program's usage holds every entry of its option table (whose output
// entries are the table of outputs' rows) in the table's order, filled line
// by line under the program name and never past column 79: the input
// first, the outputs' options in their rows' usage places, the switches
// last.
TEST(OptionParser, UsageOfTheProgramTable)
{
    std::ostringstream err;
    OptionParser parser("/opt/tresk/bin/TreskQC", treskQCOptionTable, err);
    std::ostringstream out;
    parser.usage(out, "");
    // 15 is the width of "usage: TreskQC ". Continuation lines drop 14 of those spaces, so each
    // rest starts with a space just as the first line's rest does after the name.
    const std::string indent(15, ' ');
    const std::string usage = out.str();
    // rfind at position 0 acts as a starts-with check.
    ASSERT_EQ(usage.rfind("usage: TreskQC [-i|--input <sounding file>] ", 0), 0u) << usage;
    // The empty positional text ends the last line.
    ASSERT_GE(usage.size(), 2u);
    EXPECT_EQ(usage.substr(usage.size() - 2), " \n") << usage;

    // The expected items come from OptionSpec itself, so this test checks order and wrapping, not
    // the item text.
    std::vector<std::string> items;
    for (int i = 0; treskQCOptionTable[i] != nullptr; ++i)
        items.push_back(OptionSpec(treskQCOptionTable[i]).usageItem());
    ASSERT_GE(items.size(), 9u);
    EXPECT_EQ(items.back(), "[-h|--help]");
    // The items in order, each on the line it fills: an item starts a new
    // line only when it does not fit on the line before.
    std::istringstream lines(usage);
    std::string line;
    std::size_t next = 0;
    std::size_t lastWidth = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 79u);
        std::string rest;
        if (first) {
            rest = line.substr(std::string("usage: TreskQC").size());
        } else {
            ASSERT_EQ(line.rfind(indent, 0), 0u);
            rest = line.substr(indent.size() - 1);
            // The first item here did not fit on the line before.
            if (next < items.size()) {
                // The first item on a new line must not have fitted on the line before. A
                // 70-column line cannot take a 9-character item, since 70 + 1 + 9 = 80 > 79.
                EXPECT_GT(lastWidth + 1 + items[next].size(), 79u);
            }
        }
        // An item matches when the rest starts with a space followed by the item; both are then
        // cut off.
        for (; next < items.size() && rest.rfind(" " + items[next], 0) == 0; ++next)
            rest = rest.substr(1 + items[next].size());
        // Only a lone space may remain, the one before the empty positional text.
        EXPECT_TRUE(rest.empty() || rest == " ") << "at item " << next;
        lastWidth = line.size();
        first = false;
    }
    // Every item must have been found, so none is dropped or out of order.
    EXPECT_EQ(next, items.size()) << usage;
}

// '+' repeats a required value and '*' repeats an optional one. ':' and '?' take a required or
// optional value, named <value> when no name is given. A bare letter is a plain switch, and the
// blank and hidden entries show nothing. The first line ends at 65 columns, because adding " [-r
// [<value>]]" would reach 80.
TEST(OptionParser, UsageItemsOfEveryKind)
{
    const char* const table[] = {"f+files <file>", "g*gs <g>", "q:", "r?", "h", "x:xx", " |", "-z|hidden", nullptr};
    std::ostringstream err;
    OptionParser parser("p", table, err);
    ASSERT_TRUE(parser.tableValid());
    std::ostringstream out;
    parser.usage(out, "files...");
    EXPECT_EQ(out.str(),
              "usage: p [-f|--files <file> ...] [-g|--gs [<g> ...]] [-q <value>]\n"
              "         [-r [<value>]] [-h] [-x|--xx <value>]  files...\n");
}

TEST(OptionParser, UsageWrapsTheFirstItemOneColumnEarlier)
{
    const char* const table[] = {"i:input  <sounding file>", nullptr};
    std::ostringstream err;
    // 7 + 43 + 1 + 28 = 79 columns: wraps for the first item only.
    const std::string name(43, 'p');
    std::ostringstream out;
    OptionParser(name.c_str(), table, err).usage(out, "x");
    // 51 is the width of "usage: " plus the 43-character name plus one space. The positional text
    // wraps onto its own line too.
    const std::string indent(51, ' ');
    EXPECT_EQ(out.str(), "usage: " + name + "\n" + indent + "[-i|--input <sounding file>]\n" + indent + "x\n");

    // With a 42-character name the line comes to 78 columns, so the item stays on it.
    const std::string shorter(42, 'p');
    std::ostringstream out2;
    OptionParser(shorter.c_str(), table, err).usage(out2, "");
    EXPECT_EQ(out2.str(), "usage: " + shorter + " [-i|--input <sounding file>] \n");
}

// A source that implements only curr and next: the base fetch serves it.
class ListIterator : public ArgIterator {
public:
    explicit ListIterator(std::vector<std::string> args) : args_(std::move(args)) {}
    const char* curr() const override { return pos_ < args_.size() ? args_[pos_].c_str() : nullptr; }
    void next() override
    {
        // next at the end does nothing, so curr keeps returning null.
        if (pos_ < args_.size()) ++pos_;
    }

private:
    std::vector<std::string> args_;
    std::size_t pos_ = 0;
};

// The parser works only through the base interface. -vi gives v and then i, and i takes in.d from
// the next argument. The parser stops at the plain "rest", which fetch then returns.
TEST(OptionParser, ParsesAnyArgumentSource)
{
    ListIterator it({"-vi", "in.d", "rest"});
    std::ostringstream err;
    OptionParser parser("TreskQC", treskQCOptionTable, err);
    std::optional<std::string> value;
    EXPECT_EQ(parser.next(it, value), 'v');
    EXPECT_EQ(parser.next(it, value), 'i');
    EXPECT_EQ(value, "in.d");
    EXPECT_EQ(parser.next(it, value), OptionParser::END);
    EXPECT_STREQ(it.fetch(), "rest");
    EXPECT_EQ(it.fetch(), nullptr);
}

}  // namespace
