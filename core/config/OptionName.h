#pragma once

// The names of the 76 standard processing options, one constant each, in
// the order of the option table (StandardConfigSet.cpp, which spells each
// name through its constant), then those of the run-time overrides. A
// misspelt name in the code then fails to compile; the unit and meaning of
// each standard option are in docs/option-notes.tsv.
namespace OptionName {

inline constexpr char DoQC[] = "DoQC";
inline constexpr char DoLevels[] = "DoLevels";
inline constexpr char DoWMO[] = "DoWMO";
inline constexpr char SfcAltUnknown[] = "SfcAltUnknown";
inline constexpr char SetHtsMissing[] = "SetHtsMissing";
inline constexpr char DropsondeHitSfc[] = "DropsondeHitSfc";
inline constexpr char DiscardBadCrcData[] = "DiscardBadCrcData";
inline constexpr char ReportObservedPos[] = "ReportObservedPos";
inline constexpr char AutoFile[] = "AutoFile";
inline constexpr char ChuteArea[] = "ChuteArea";
inline constexpr char DropSondeMass[] = "DropSondeMass";
inline constexpr char PosInterpSpan[] = "PosInterpSpan";
inline constexpr char CallSign[] = "CallSign";
inline constexpr char BSN[] = "BSN";
inline constexpr char TempMsgType[] = "TempMsgType";
inline constexpr char TempAppendNNNN[] = "TempAppendNNNN";
inline constexpr char RHchoice[] = "RHchoice";
inline constexpr char ExcludeAbrHdr[] = "ExcludeAbrHdr";
inline constexpr char PlotPixelsX[] = "PlotPixelsX";
inline constexpr char PlotPixelsY[] = "PlotPixelsY";
inline constexpr char PlotFileFormat[] = "PlotFileFormat";
inline constexpr char NumberSkewTWinds[] = "NumberSkewTWinds";
inline constexpr char WindSmoothWL[] = "WindSmoothWL";
inline constexpr char WindQCWL[] = "WindQCWL";
inline constexpr char WindDynCor[] = "WindDynCor";
inline constexpr char WindDynCorWL[] = "WindDynCorWL";
inline constexpr char WindBuddySlope[] = "WindBuddySlope";
inline constexpr char WindQCDev[] = "WindQCDev";
inline constexpr char WindOutlier[] = "WindOutlier";
inline constexpr char WindSats[] = "WindSats";
inline constexpr char WindVVdelta[] = "WindVVdelta";
inline constexpr char TdrySmoothWL[] = "TdrySmoothWL";
inline constexpr char TdryQCWL[] = "TdryQCWL";
inline constexpr char TdryDynCor[] = "TdryDynCor";
inline constexpr char TdryDynCorWL[] = "TdryDynCorWL";
inline constexpr char TdryBuddySlope[] = "TdryBuddySlope";
inline constexpr char TdryQCDev[] = "TdryQCDev";
inline constexpr char TdryOutlier[] = "TdryOutlier";
inline constexpr char TdryOffset[] = "TdryOffset";
inline constexpr char PresSmoothWL[] = "PresSmoothWL";
inline constexpr char PresQCWL[] = "PresQCWL";
inline constexpr char PresBuddySlope[] = "PresBuddySlope";
inline constexpr char PresQCDev[] = "PresQCDev";
inline constexpr char PresOutlier[] = "PresOutlier";
inline constexpr char PresOffset[] = "PresOffset";
inline constexpr char RHSmoothWL[] = "RHSmoothWL";
inline constexpr char RHQCWL[] = "RHQCWL";
inline constexpr char RHBuddySlope[] = "RHBuddySlope";
inline constexpr char RHQCDev[] = "RHQCDev";
inline constexpr char RHOutlier[] = "RHOutlier";
inline constexpr char RHOffset[] = "RHOffset";
inline constexpr char TdryLevelDelta[] = "TdryLevelDelta";
inline constexpr char RHLevelDelta[] = "RHLevelDelta";
inline constexpr char WspdLevelDelta[] = "WspdLevelDelta";
inline constexpr char Wspd850LevelDelta[] = "Wspd850LevelDelta";
inline constexpr char WdirLevelDelta[] = "WdirLevelDelta";
inline constexpr char TropSmoothWL[] = "TropSmoothWL";
inline constexpr char UpsondeAbrHdr[] = "UpsondeAbrHdr";
inline constexpr char UpsondeICAO[] = "UpsondeICAO";
inline constexpr char TempEmailAddress[] = "TempEmailAddress";
inline constexpr char ACtype[] = "ACtype";
inline constexpr char BaudRateIndex[] = "BaudRateIndex";
inline constexpr char CommPortIndex[] = "CommPortIndex";
inline constexpr char ACagency[] = "ACagency";
inline constexpr char MissionStorm[] = "MissionStorm";
inline constexpr char MissionId[] = "MissionId";
inline constexpr char IcaoIndex[] = "IcaoIndex";
inline constexpr char AbrHdrOvr[] = "AbrHdrOvr";
inline constexpr char AtcfId[] = "AtcfId";
inline constexpr char OptIcao[] = "OptIcao";
inline constexpr char DataDir[] = "DataDir";
inline constexpr char WmoSaveDir[] = "WmoSaveDir";
inline constexpr char QCSaveDir[] = "QCSaveDir";
inline constexpr char RawSaveDir[] = "RawSaveDir";
inline constexpr char XYPlotSaveDir[] = "XYPlotSaveDir";
inline constexpr char SkewTPlotSaveDir[] = "SkewTPlotSaveDir";

// The overrides of one sounding, defined at run time by the Main page's
// override rows (never saved to the file) and read by the QC: the launch
// observation, the surface and the end of the drop.
inline constexpr char launchPresOverride[] = "launchPresOverride";      // hPa
inline constexpr char launchTdryOverride[] = "launchTdryOverride";      // deg C
inline constexpr char launchRhOverride[] = "launchRhOverride";          // %
inline constexpr char launchWspdOverride[] = "launchWspdOverride";      // m/s
inline constexpr char launchWdirOverride[] = "launchWdirOverride";      // deg
inline constexpr char launchLatOverride[] = "launchLatOverride";        // deg north
inline constexpr char launchLonOverride[] = "launchLonOverride";        // deg east
inline constexpr char launchAltOverride[] = "launchAltOverride";        // m
inline constexpr char sfcPresOverride[] = "sfcPresOverride";            // hPa
inline constexpr char sfcAltOverride[] = "sfcAltOverride";              // m
inline constexpr char lastDataTimeOverride[] = "lastDataTimeOverride";  // s since launch

// The surface altitude of the loaded sounding (m), defined afresh by each
// load (ProcessingRun::load, never saved to the file) and read by the QC's
// altitudes and surface contact and by the levels.
inline constexpr char SfcAltitude[] = "SfcAltitude";

}  // namespace OptionName
