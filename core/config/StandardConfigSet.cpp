#include "config/StandardConfigSet.h"

#include <stdexcept>

// name, numeric, default, default text, min, max, flag; the comment names
// the unit as docs/option-notes.tsv has it (a test holds the two together).
static const StandardConfigSet::Definition kDefinitions[] = {
    {"DoQC",              true, 1,     nullptr, 0,     1,     false},
    {"DoLevels",          true, 1,     nullptr, 0,     1,     false},
    {"DoWMO",             true, 1,     nullptr, 0,     1,     false},
    {"SfcAltUnknown",     true, 0,     nullptr, 0,     1,     false},
    {"SetHtsMissing",     true, 0,     nullptr, 0,     1,     false},
    {"DropsondeHitSfc",   true, 1,     nullptr, 0,     1,     false},
    {"DiscardBadCrcData", true, 1,     nullptr, 0,     1,     false},
    {"ReportObservedPos", true, 0,     nullptr, 0,     1,     false},
    {"AutoFile",          true, 1,     nullptr, 0,     1,     false},
    {"ChuteArea",         true, 676,   nullptr, 1,     40000, false},  // cm2
    {"DropSondeMass",     true, 395,   nullptr, 1,     5000,  false},  // g
    {"PosInterpSpan",     true, 60,    nullptr, 1,     10000, false},  // s
    {"CallSign",          false, 0,    "CALL",  0,     0,     true},
    {"BSN",               false, 0,    "99999", 0,     0,     true},
    {"TempMsgType",       true, 2,     nullptr, 0,     2,     false},
    {"TempAppendNNNN",    true, 0,     nullptr, 0,     1,     false},
    {"RHchoice",          true, 0,     nullptr, 0,     2,     false},
    {"ExcludeAbrHdr",     true, 0,     nullptr, 0,     1,     false},
    {"PlotPixelsX",       true, 1000,  nullptr, 32,    2000,  false},  // pixels
    {"PlotPixelsY",       true, 700,   nullptr, 32,    2000,  false},  // pixels
    {"PlotFileFormat",    true, 0,     nullptr, 0,     1,     false},
    {"NumberSkewTWinds",  true, 20,    nullptr, 0,     500,   false},
    {"WindSmoothWL",      true, 10,    nullptr, 1,     600,   false},  // s
    {"WindQCWL",          true, 10,    nullptr, 1,     600,   false},  // s
    {"WindDynCor",        true, 1,     nullptr, 0,     1,     false},
    {"WindDynCorWL",      true, 60,    nullptr, 0.1,   1000,  false},  // s
    {"WindBuddySlope",    true, 5,     nullptr, 0.1,   20,    false},  // m/s per s
    {"WindQCDev",         true, 3,     nullptr, 0.1,   20,    false},  // m/s off the filter spline
    {"WindOutlier",       true, 10,    nullptr, 0.1,   100,   false},  // factor of the residual SD
    {"WindSats",          true, 3,     nullptr, 1,     24,    false},  // satellites
    {"WindVVdelta",       true, 2.5,   nullptr, 0,     100,   false},  // m/s
    {"TdrySmoothWL",      true, 5,     nullptr, 1,     600,   false},  // s
    {"TdryQCWL",          true, 10,    nullptr, 1,     600,   false},  // s
    {"TdryDynCor",        true, 1,     nullptr, 0,     1,     false},
    {"TdryDynCorWL",      true, 60,    nullptr, 0.1,   1000,  false},  // s
    {"TdryBuddySlope",    true, 3,     nullptr, 0.1,   20,    false},  // degC per s
    {"TdryQCDev",         true, 3,     nullptr, 0.1,   20,    false},  // degC off the filter spline
    {"TdryOutlier",       true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {"TdryOffset",        true, 0,     nullptr, -20,   20,    false},  // degC
    {"PresSmoothWL",      true, 5,     nullptr, 1,     600,   false},  // s
    {"PresQCWL",          true, 10,    nullptr, 1,     600,   false},  // s
    {"PresBuddySlope",    true, 2,     nullptr, 0.1,   20,    false},  // hPa per s
    {"PresQCDev",         true, 3,     nullptr, 0.1,   20,    false},  // hPa off the filter spline
    {"PresOutlier",       true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {"PresOffset",        true, 0,     nullptr, -20,   20,    false},  // hPa
    {"RHSmoothWL",        true, 5,     nullptr, 1,     600,   false},  // s
    {"RHQCWL",            true, 10,    nullptr, 1,     600,   false},  // s
    {"RHBuddySlope",      true, 20,    nullptr, 0.1,   100,   false},  // % per s
    {"RHQCDev",           true, 3,     nullptr, 0.1,   20,    false},  // % off the filter spline
    {"RHOutlier",         true, 10,    nullptr, 0.1,   50,    false},  // factor of the residual SD
    {"RHOffset",          true, 0,     nullptr, -20,   20,    false},  // %
    {"TdryLevelDelta",    true, 1,     nullptr, 0.001, 100,   false},  // degC
    {"RHLevelDelta",      true, 10,    nullptr, 0.001, 100,   false},  // %
    {"WspdLevelDelta",    true, 10,    nullptr, 0.001, 100,   false},  // knots
    {"Wspd850LevelDelta", true, 2.5,   nullptr, 0.001, 100,   false},  // knots
    {"WdirLevelDelta",    true, 10,    nullptr, 0.001, 100,   false},  // degrees
    {"TropSmoothWL",      true, 60,    nullptr, 1,     10000, false},  // s
    {"UpsondeAbrHdr",     false, 0,    "",      0,     0,     true},
    {"UpsondeICAO",       false, 0,    "",      0,     0,     true},
    {"TempEmailAddress",  false, 0,    "nobody", 0,    0,     true},
    {"ACtype",            true, 0,     nullptr, 0,     1,     true},
    {"BaudRateIndex",     true, 2,     nullptr, 0,     100,   true},
    {"CommPortIndex",     true, 0,     nullptr, 0,     100,   true},
    {"ACagency",          false, 0,    "AF001", 0,     0,     true},
    {"MissionStorm",      false, 0,    "WXWXA", 0,     0,     true},
    {"MissionId",         false, 0,    "TRAIN", 0,     0,     true},
    {"IcaoIndex",         true, 1,     nullptr, 0,     100,   true},
    {"AbrHdrOvr",         false, 0,    "",      0,     0,     true},
    {"AtcfId",            false, 0,    "",      0,     0,     true},
    {"OptIcao",           false, 0,    "",      0,     0,     true},
    {"DataDir",           false, 0,    "C:\\",  0,     0,     true},
    {"WmoSaveDir",        false, 0,    "C:\\",  0,     0,     true},
    {"QCSaveDir",         false, 0,    "C:\\",  0,     0,     true},
    {"RawSaveDir",        false, 0,    "C:\\",  0,     0,     true},
    {"XYPlotSaveDir",     false, 0,    "C:\\",  0,     0,     true},
    {"SkewTPlotSaveDir",  false, 0,    "C:\\",  0,     0,     true},
};

static constexpr int kDefinitionCount = static_cast<int>(sizeof(kDefinitions) / sizeof(kDefinitions[0]));
static_assert(kDefinitionCount == 76, "the standard option table has 76 rows");

StandardConfigSet::StandardConfigSet(Registry* registry) : ConfigSet(registry)
{
    for (int i = 0; i < kDefinitionCount; ++i) {
        const Definition& d = kDefinitions[i];
        if (d.numeric)
            defineNumeric(d.name, d.defaultValue, d.min, d.max, true, d.flag);
        else
            defineString(d.name, d.defaultText, true, d.flag);
    }
}

StandardConfigSet::~StandardConfigSet() = default;

const StandardConfigSet::Definition* StandardConfigSet::definitions()
{
    return kDefinitions;
}

int StandardConfigSet::definitionCount()
{
    return kDefinitionCount;
}

double StandardConfigSet::numericDefault(const std::string& name)
{
    for (int i = 0; i < kDefinitionCount; ++i)
        if (kDefinitions[i].numeric && name == kDefinitions[i].name) return kDefinitions[i].defaultValue;
    throw std::invalid_argument("\"" + name + "\" is not a numeric standard option");
}
