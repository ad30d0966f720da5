/*
 * Parses command-line options one call at a time, driven by a table of specifier texts read
 * through OptionSpec. The constructor checks the table once and records the result. next() skips
 * to the first option argument, then sends long options to parseLong and short ones to parseShort.
 * cluster_ carries letters still pending from a clustered argument such as -xyz across calls. Each
 * parser may retry the text once as the other kind; retrying_ keeps that retry silent and stops it
 * from retrying back.
 */
#include "batch/OptionParser.h"

#include <cstring>

#include "batch/OptionSpec.h"
#include "batch/OptionText.h"

namespace {

// Example: "/usr/bin/tool" gives "tool", "tool" stays "tool", and null gives an empty name.
std::string programNameOf(const char* path)
{
    if (path == nullptr) return std::string();
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? std::string(slash + 1) : std::string(path);
}

// Usage text layout: items wrap before these columns.
const std::size_t kUsageWidth = 79;
// The first option item wraps one column earlier than the later items and the positional text.
const std::size_t kUsageFirstWidth = 78;

}  // namespace

OptionParser::OptionParser(const char* programPath, const char* const* table, std::ostream& err)
    : table_(table), programName_(programNameOf(programPath)), err_(err), tableValid_(true),
      cluster_(nullptr), retrying_(false)
{
    // Runs in the constructor so table faults are reported at once; callers read the result
    // through tableValid().
    tableValid_ = checkSpecs();
}

OptionParser::~OptionParser() = default;

bool OptionParser::checkSpecs()
{
    // An absent or empty table has nothing to check.
    if (table_ == nullptr || table_[0] == nullptr) return true;
    bool valid = true;
    // No early exit, so every faulty entry writes its message.
    for (int i = 0; table_[i] != nullptr; ++i)
        if (OptionSpec(table_[i]).isInvalid(programName_, err_)) valid = false;
    return valid;
}

void OptionParser::message(const std::string& text) const
{
    // During a silent retry a failed guess prints nothing; the outer parse reports the failure
    // itself.
    if (retrying_) return;
    err_ << programName_ << text << '\n';
}

int OptionParser::findByLetter(char c) const
{
    // '\0' never matches, so a lone "-" finds no entry.
    if (table_ == nullptr || c == '\0') return -1;
    for (int i = 0; table_[i] != nullptr; ++i) {
        const OptionSpec spec(table_[i]);
        if (spec.hasUsableLetter() && spec.letter() == c) return i;
    }
    return -1;
}

int OptionParser::findByKeyword(const char* user, int limit, bool& ambiguous) const
{
    ambiguous = false;
    if (table_ == nullptr) return -1;
    int prefix = -1;
    for (int i = 0; table_[i] != nullptr; ++i) {
        const OptionSpec spec(table_[i]);
        const std::string name = spec.longName();
        if (name.empty()) continue;
        // Counts prefix matches. Example: with long names "input" and "inverse", "in" matches both
        // and sets ambiguous, while "inp" matches only "input".
        const KeywordMatch m = matchKeyword(user, name.c_str(), limit);
        if (m == KEYWORD_EXACT) {
            // A full long name is never ambiguous, wherever it stands.
            ambiguous = false;
            return i;
        }
        if (m == KEYWORD_PREFIX) {
            if (prefix < 0)
                prefix = i;
            else
                ambiguous = true;
        }
    }
    return ambiguous ? -1 : prefix;
}

int OptionParser::next(ArgIterator& args, std::optional<std::string>& value)
{
    // Cleared first, so a value from an earlier call is never returned again.
    value.reset();
    // Letters left from a cluster come before the next argument, which has already been consumed.
    if (cluster_ != nullptr) return parseShort(args, value);
    const char* arg = args.curr();
    if (arg == nullptr) return END;
    if (std::strcmp(arg, "--") == 0) {
        args.next();
        return END;
    }
    // A non-option ends parsing without being consumed. A lone "-" counts as option-like and
    // reaches parseShort with no letter.
    if (!isOptionLike(arg)) return END;
    args.next();
    if (arg[1] == '-') return parseLong(args, arg + 2, value);
    // cluster_ points into the argument text itself, so later calls read the rest of the cluster
    // from it.
    cluster_ = arg + 1;
    return parseShort(args, value);
}

int OptionParser::parseShort(ArgIterator& args, std::optional<std::string>& value)
{
    // from keeps the text from this letter on, for the long-name retry and for the unknown-option
    // value.
    const char* from = cluster_;  // the text from the letter on
    const char c = *cluster_;
    // A lone "-" has no letter: nothing to step over.
    if (c != '\0') ++cluster_;
    // cluster_ becomes null after the last letter, so the next call reads a new argument.
    if (*cluster_ == '\0') cluster_ = nullptr;

    const int index = findByLetter(c);
    if (index >= 0) {
        const OptionSpec spec(table_[index]);
        const int letter = static_cast<unsigned char>(spec.letter());
        if (!spec.takesValue()) return letter;
        // Letters after a value-taking letter are its value: "-ofile" gives 'o' with "file".
        if (cluster_ != nullptr) {
            value = std::string(cluster_);
            cluster_ = nullptr;
            return letter;
        }
        const char* arg = args.curr();
        // A required value takes the next argument even when it begins with '-' ("-o -x" gives
        // "-x"). An optional value takes it only when it does not look like an option.
        if (arg != nullptr && (spec.isValueRequired() || !isOptionLike(arg))) {
            value = std::string(arg);
            args.next();
            return letter;
        }
        // The letter is still returned without a value; the caller decides whether that is an
        // error.
        if (spec.isValueRequired()) message(std::string(": argument required for -") + c + " option.");
        return letter;
    }

    if (!retrying_) {
        // Perhaps a long name given with one dash (-input).
        const char* rest = cluster_;
        retrying_ = true;
        std::optional<std::string> retried;
        // Example: "-input" retries "input" as a long name. On success, parseLong has cleared
        // cluster_.
        const int result = parseLong(args, from, retried);
        retrying_ = false;
        if (result > 0) {
            value = retried;
            return result;
        }
        // The failed retry cleared cluster_, so the letters after the unknown one are restored and
        // stay pending.
        cluster_ = rest;
    }
    std::string text = ": unknown option -";
    if (c != '\0') text += c;
    message(text + ".");
    // The offending text runs from the unknown letter to the end of the cluster.
    value = std::string(from);
    return UNKNOWN_SHORT;
}

int OptionParser::parseLong(ArgIterator& args, const char* text, std::optional<std::string>& value)
{
    const char* sep = std::strpbrk(text, ":=");
    // Example: "out=x" gives limit 3, so only "out" is matched and "x" is the value.
    const int limit = sep != nullptr ? static_cast<int>(sep - text) : -1;
    bool ambiguous = false;
    const int index = findByKeyword(text, limit, ambiguous);
    if (index >= 0) {
        // A long option ends any cluster, including one that started the retry from parseShort.
        cluster_ = nullptr;
        const OptionSpec spec(table_[index]);
        const int letter = static_cast<unsigned char>(spec.letter());
        if (!spec.takesValue()) {
            // A flag given a value reports it but still returns the letter, with the text after
            // the separator as its value.
            if (sep != nullptr) {
                message(": option --" + spec.longName() + " does NOT take an argument.");
                value = std::string(sep + 1);
            }
            return letter;
        }
        if (sep != nullptr) {
            value = std::string(sep + 1);
            return letter;
        }
        const char* arg = args.curr();
        if (arg != nullptr && (spec.isValueRequired() || !isOptionLike(arg))) {
            value = std::string(arg);
            args.next();
            return letter;
        }
        if (spec.isValueRequired()) message(": argument required for --" + spec.longName() + " option.");
        return letter;
    }

    // An ambiguous name is not retried. Example: "--vh" is tried as 'v' with 'h' left pending.
    if (!ambiguous && !retrying_) {
        // Perhaps a cluster of short options given with two dashes (--vh).
        retrying_ = true;
        cluster_ = text;
        std::optional<std::string> retried;
        const int result = parseShort(args, retried);
        retrying_ = false;
        if (result > 0) {
            value = retried;
            return result;  // letters left in the text stay pending
        }
    }
    cluster_ = nullptr;
    // The message and value carry the whole text, including any "=value" part.
    message(std::string(": ") + (ambiguous ? "ambiguous" : "unknown") + " option --" + text + ".");
    value = std::string(text);
    return ambiguous ? AMBIGUOUS : UNKNOWN_LONG;
}

void OptionParser::usage(std::ostream& out, const std::string& positional) const
{
    if (table_ == nullptr || table_[0] == nullptr) return;
    out << "usage: " << programName_;
    // "usage: " is 7 characters, so the column starts after the name. The indent is one more, so
    // wrapped items line up with the first item. Example: "tool" gives column 11 and indent 12.
    std::size_t column = programName_.size() + 7;
    const std::size_t indent = programName_.size() + 8;
    auto put = [&](const std::string& item, std::size_t width) {
        // An item that, with its separating space, would pass the width starts a new indented line
        // instead.
        if (column + 1 + item.size() > width) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
        } else {
            out << ' ';
            column += 1;
        }
        out << item;
        column += item.size();
    };
    bool first = true;
    for (int i = 0; table_[i] != nullptr; ++i) {
        const OptionSpec spec(table_[i]);
        if (spec.isHidden()) continue;
        put(spec.usageItem(), first ? kUsageFirstWidth : kUsageWidth);
        first = false;
    }
    // The positional text is always placed last, after the options that are not hidden.
    put(positional, kUsageWidth);
    out << '\n';
}
