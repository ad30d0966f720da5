/*
 * Holds the table of standard options and turns it into a configuration set. The constructor
 * defines one option per row on the underlying ConfigSet: numeric rows with their range, text rows
 * with their default text, and every option persistent. The static helpers read the same table
 * without needing an instance. They answer what a numeric option's built-in default is, whether a
 * name is standard, and which standard name a misspelt one most likely meant. That last helper
 * uses a case-insensitive edit distance with a tolerance that grows with the length of the name.
 */
#include "config/StandardConfigSet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "config/OptionName.h"

// name, numeric, default, default text, min, max, flag; the comment names
// the unit as docs/option-notes.tsv has it (a test holds the two together).
static const StandardConfigSet::Definition kDefinitions[] = {
    {OptionName::DoQC,              true, 1,     nullptr, 0,     1,     false},
    {OptionName::DoLevels,          true, 1,     nullptr, 0,     1,     false},
    {OptionName::DoWMO,             true, 1,     nullptr, 0,     1,     false},
    {OptionName::SfcAltUnknown,     true, 0,     nullptr, 0,     1,     false},
    {OptionName::SetHtsMissing,     true, 0,     nullptr, 0,     1,     false},
    {OptionName::DropsondeHitSfc,   true, 1,     nullptr, 0,     1,     false},
    {OptionName::DiscardBadCrcData, true, 1,     nullptr, 0,     1,     false},
    {OptionName::ReportObservedPos, true, 0,     nullptr, 0,     1,     false},
    {OptionName::AutoFile,          true, 1,     nullptr, 0,     1,     false},
    {OptionName::ChuteArea,         true, 676,   nullptr, 1,     40000, false},  // cm2
    {OptionName::DropSondeMass,     true, 395,   nullptr, 1,     5000,  false},  // g
    {OptionName::PosInterpSpan,     true, 60,    nullptr, 1,     10000, false},  // s
    {OptionName::CallSign,          false, 0,    "CALL",  0,     0,     true},
    {OptionName::BSN,               false, 0,    "99999", 0,     0,     true},
    {OptionName::TempMsgType,       true, 2,     nullptr, 0,     2,     false},
    {OptionName::TempAppendNNNN,    true, 0,     nullptr, 0,     1,     false},
    {OptionName::RHchoice,          true, 0,     nullptr, 0,     2,     false},
    {OptionName::ExcludeAbrHdr,     true, 0,     nullptr, 0,     1,     false},
    {OptionName::PlotPixelsX,       true, 1000,  nullptr, 32,    2000,  false},  // pixels
    {OptionName::PlotPixelsY,       true, 700,   nullptr, 32,    2000,  false},  // pixels
    {OptionName::PlotFileFormat,    true, 0,     nullptr, 0,     1,     false},
    {OptionName::NumberSkewTWinds,  true, 20,    nullptr, 0,     500,   false},
    {OptionName::WindSmoothWL,      true, 10,    nullptr, 1,     600,   false},  // s
    {OptionName::WindQCWL,          true, 10,    nullptr, 1,     600,   false},  // s
    {OptionName::WindDynCor,        true, 1,     nullptr, 0,     1,     false},
    {OptionName::WindDynCorWL,      true, 60,    nullptr, 0.1,   1000,  false},  // s
    {OptionName::WindBuddySlope,    true, 5,     nullptr, 0.1,   20,    false},  // m/s per s
    {OptionName::WindQCDev,         true, 3,     nullptr, 0.1,   20,    false},  // m/s off the filter spline
    {OptionName::WindOutlier,       true, 10,    nullptr, 0.1,   100,   false},  // factor of the residual SD
    {OptionName::WindSats,          true, 3,     nullptr, 1,     24,    false},  // satellites
    {OptionName::WindVVdelta,       true, 2.5,   nullptr, 0,     100,   false},  // m/s
    {OptionName::TdrySmoothWL,      true, 5,     nullptr, 1,     600,   false},  // s
    {OptionName::TdryQCWL,          true, 10,    nullptr, 1,     600,   false},  // s
    {OptionName::TdryDynCor,        true, 1,     nullptr, 0,     1,     false},
    {OptionName::TdryDynCorWL,      true, 60,    nullptr, 0.1,   1000,  false},  // s
    {OptionName::TdryBuddySlope,    true, 3,     nullptr, 0.1,   20,    false},  // degC per s
    {OptionName::TdryQCDev,         true, 3,     nullptr, 0.1,   20,    false},  // degC off the filter spline
    {OptionName::TdryOutlier,       true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {OptionName::TdryOffset,        true, 0,     nullptr, -20,   20,    false},  // degC
    {OptionName::PresSmoothWL,      true, 5,     nullptr, 1,     600,   false},  // s
    {OptionName::PresQCWL,          true, 10,    nullptr, 1,     600,   false},  // s
    {OptionName::PresBuddySlope,    true, 2,     nullptr, 0.1,   20,    false},  // hPa per s
    {OptionName::PresQCDev,         true, 3,     nullptr, 0.1,   20,    false},  // hPa off the filter spline
    {OptionName::PresOutlier,       true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {OptionName::PresOffset,        true, 0,     nullptr, -20,   20,    false},  // hPa
    {OptionName::RHSmoothWL,        true, 5,     nullptr, 1,     600,   false},  // s
    {OptionName::RHQCWL,            true, 10,    nullptr, 1,     600,   false},  // s
    {OptionName::RHBuddySlope,      true, 20,    nullptr, 0.1,   100,   false},  // % per s
    {OptionName::RHQCDev,           true, 3,     nullptr, 0.1,   20,    false},  // % off the filter spline
    {OptionName::RHOutlier,         true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {OptionName::RHOffset,          true, 0,     nullptr, -20,   20,    false},  // %
    {OptionName::TdryLevelDelta,    true, 1,     nullptr, 0.001, 100,   false},  // degC
    {OptionName::RHLevelDelta,      true, 10,    nullptr, 0.001, 100,   false},  // %
    {OptionName::WspdLevelDelta,    true, 10,    nullptr, 0.001, 100,   false},  // knots
    {OptionName::Wspd850LevelDelta, true, 2.5,   nullptr, 0.001, 100,   false},  // knots
    {OptionName::WdirLevelDelta,    true, 10,    nullptr, 0.001, 100,   false},  // degrees
    {OptionName::TropSmoothWL,      true, 60,    nullptr, 1,     10000, false},  // s
    {OptionName::UpsondeAbrHdr,     false, 0,    "",      0,     0,     true},
    {OptionName::UpsondeICAO,       false, 0,    "",      0,     0,     true},
    {OptionName::TempEmailAddress,  false, 0,    "nobody", 0,    0,     true},
    {OptionName::ACtype,            true, 0,     nullptr, 0,     1,     true},
    {OptionName::BaudRateIndex,     true, 2,     nullptr, 0,     100,   true},
    {OptionName::CommPortIndex,     true, 0,     nullptr, 0,     100,   true},
    {OptionName::ACagency,          false, 0,    "AF001", 0,     0,     true},
    {OptionName::MissionStorm,      false, 0,    "WXWXA", 0,     0,     true},
    {OptionName::MissionId,         false, 0,    "TRAIN", 0,     0,     true},
    {OptionName::IcaoIndex,         true, 1,     nullptr, 0,     100,   true},
    {OptionName::AbrHdrOvr,         false, 0,    "",      0,     0,     true},
    {OptionName::AtcfId,            false, 0,    "",      0,     0,     true},
    {OptionName::OptIcao,           false, 0,    "",      0,     0,     true},
    {OptionName::DataDir,           false, 0,    "C:\\",  0,     0,     true},
    {OptionName::WmoSaveDir,        false, 0,    "C:\\",  0,     0,     true},
    {OptionName::QCSaveDir,         false, 0,    "C:\\",  0,     0,     true},
    {OptionName::RawSaveDir,        false, 0,    "C:\\",  0,     0,     true},
    {OptionName::XYPlotSaveDir,     false, 0,    "C:\\",  0,     0,     true},
    {OptionName::SkewTPlotSaveDir,  false, 0,    "C:\\",  0,     0,     true},
};

// The row count comes from the array's size, so rows added or removed change it without further
// edits.
static constexpr int kDefinitionCount = static_cast<int>(sizeof(kDefinitions) / sizeof(kDefinitions[0]));
// Ties the table to the 76 constants of OptionName: a row added or dropped without updating this
// number stops the build.
static_assert(kDefinitionCount == 76, "the standard option table has 76 rows");

StandardConfigSet::StandardConfigSet(Registry* registry) : ConfigSet(registry)
{
    // Rows are defined in table order, but the set's map orders by name, so that order does not
    // show in options() or refusalTexts().
    for (int i = 0; i < kDefinitionCount; ++i) {
        const Definition& d = kDefinitions[i];
        // Every standard option is persistent. flag is forwarded, though ConfigSet does not store
        // it, and a text row's min, max and defaultValue go unused.
        if (d.numeric)
            defineNumeric(d.name, d.defaultValue, d.min, d.max, true, d.flag);
        else
            defineString(d.name, d.defaultText, true, d.flag);
    }
}

StandardConfigSet::~StandardConfigSet() = default;

const StandardConfigSet::Definition* StandardConfigSet::definitions()
{
    // Callers get the static array itself, valid for the whole run; definitionCount() gives its
    // length.
    return kDefinitions;
}

int StandardConfigSet::definitionCount()
{
    return kDefinitionCount;
}

double StandardConfigSet::numericDefault(const std::string& name)
{
    // Matching is exact and case-sensitive, and text rows are skipped, so
    // numericDefault("ChuteArea") gives 676 while "chutearea" or "CallSign" throws.
    for (int i = 0; i < kDefinitionCount; ++i)
        if (kDefinitions[i].numeric && name == kDefinitions[i].name) return kDefinitions[i].defaultValue;
    // Reached only when no numeric row matched, whether the name is unknown or names a text
    // option.
    throw std::invalid_argument("\"" + name + "\" is not a numeric standard option");
}

bool StandardConfigSet::isKnownName(const std::string& name)
{
    // Exact and case-sensitive like numericDefault, but text rows count too.
    for (int i = 0; i < kDefinitionCount; ++i)
        if (name == kDefinitions[i].name) return true;
    return false;
}

namespace {

// Levenshtein distance of two names, case ignored (V. I. Levenshtein,
// Binary codes capable of correcting deletions, insertions and reversals,
// 1966): the fewest single letters inserted, deleted or substituted. Two
// rows of the usual table.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    // Case is folded through unsigned char, since passing a negative char to tolower is undefined.
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // Only two rows of the table are kept: previous is row i-1 and current is row i, each indexed
    // by the length of b's prefix.
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    // Row 0: turning the empty prefix of a into b's first j letters takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Column 0: reaching an empty b means deleting all i letters of a's prefix.
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t same = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            const std::size_t replace = previous[j - 1] + same;
            // Deletion, insertion and substitution compete for each cell, and substitution is free
            // when the letters match regardless of case; for "abc" against "abd" the last cell is
            // 1.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
        }
        // After the swap, previous holds the row just finished, which is why the result is read
        // from previous rather than current.
        std::swap(previous, current);
    }
    // With a empty the loop never runs, and the result is b's length.
    return previous[b.size()];
}

}  // namespace

std::string StandardConfigSet::nearestKnownName(const std::string& name)
{
    // Names far longer than any option are no misspelling of one.
    if (name.empty() || name.size() > 64) return std::string();
    // Up to 7 letters allow one edit and longer names two. "DoQc" (4 letters) matches "DoQC" at
    // distance 0, and "WindSmothWL" (11 letters) reaches "WindSmoothWL" at distance 1.
    const std::size_t most = name.size() <= 7 ? 1 : 2;
    // Starting one above the tolerance means a row is kept only when its distance lies within it.
    std::size_t best = most + 1;
    const char* nearest = nullptr;
    for (int i = 0; i < kDefinitionCount; ++i) {
        const std::size_t d = editDistance(name, kDefinitions[i].name);
        // Strict less keeps the earlier row on a tie, so among equally near names the one first in
        // the table wins.
        if (d < best) {
            best = d;
            nearest = kDefinitions[i].name;
        }
    }
    // Empty when no standard name lies within the tolerance.
    return nearest ? std::string(nearest) : std::string();
}
