/*
 * Shows a sounding's raw series as a grid page and exports them. tableSeries hands the base page
 * twelve series in the order of the column enum, and the grid and print settings each pick nine of
 * them by that enum. exportColumns rebuilds the thirteen-column export layout from the loaded
 * table and derives two wind-component columns into scratch storage that the caller owns.
 */
#include "pages/TabRawGrid.h"

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "doc/CLoftaEdDoc.h"
#include "run/ProcessingRun.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

namespace {

// Table columns, in the order the series are added.
enum {
    cTime, cPres, cTdry, cRH, cWspd, cWdir, cDz, cSats, cStatus, cGpsAlt, cLat, cLon
};

// Must list the series in exactly the enum's order: tableSeries pushes them in this order, and
// every tableColumn lookup uses the enum value as the index.
const char* const kSeries[] = {SeriesName::RawTime, SeriesName::RawPres, SeriesName::RawTdry,
                               SeriesName::RawRH, SeriesName::RawWspd, SeriesName::RawWdir,
                               SeriesName::RawDz, SeriesName::RawSats, SeriesName::RawStatus,
                               SeriesName::RawGpsAlt, SeriesName::RawLat, SeriesName::RawLon};

const double kMissing = kMissingValue;

DataGridPage::Settings rawSettings()
{
    // GPS altitude, latitude and longitude are loaded but appear in neither the grid nor the print
    // columns; only exportColumns reads them.
    return {
        .gridColumns = {{"Time (s)", cTime, "%6.1f "},      {"Pres (mb)", cPres, "%6.1f "},
                        {"Tdry (C)", cTdry, "%6.1f "},      {"RH (%)", cRH, "%6.0f "},
                        {"Spd (m/s)", cWspd, "%6.1f "},     {"Dir (deg)", cWdir, "%6.0f "},
                        {"Dz/Dt (m/s)", cDz, "%6.1f "},     {"Sats (n)", cSats, "%6.0f "},
                        {"Status", cStatus, "%4.0f "}},
        .printColumns = {{"Time", cTime, 6, "%6.1f"}, {"Pres", cPres, 6, "%6.1f"},
                         {"TDry", cTdry, 6, "%6.1f"}, {"RH", cRH, 6, "%6.1f"},
                         {"Wspd", cWspd, 6, "%6.1f"}, {"Wdir", cWdir, 6, "%6.1f"},
                         {"DZ", cDz, 6, "%6.1f"},     {"Sats", cSats, 6, "%6.0f"},
                         {"Status", cStatus, 6, "%6.0f"}},
        .printTitlePrefix = "Raw Data ",
        .columnWidthFactor = 1.0 / 9.1,
        .centreFirstHeading = true,
        .resetRowsFirst = false,
        .saveDirOption = OptionName::RawSaveDir,
        .saveNameSuffix = "RAW",
        .saveTitle = "Choose the name of the raw data file",
        .appendOptionList = false,
    };
}

} // namespace

TabRawGrid::TabRawGrid() : DataGridPage(rawSettings()) {}

TabRawGrid::~TabRawGrid() = default;

RunChanges::Part TabRawGrid::shownPart() const
{
    return RunChanges::RawSeries;
}

int TabRawGrid::currentGeneration() const
{
    return doc_->processingRun()->rhSensorGeneration();
}

bool TabRawGrid::ready() const
{
    return true;
}

std::vector<const DataSeries*> TabRawGrid::tableSeries() const
{
    std::vector<const DataSeries*> list;
    const ProcessingRun* run = doc_->processingRun();
    for (const char* name : kSeries) list.push_back(run->series(name));
    return list;
}

void TabRawGrid::exportColumns(const double* columns[13],
                               std::vector<std::vector<double>>& scratch) const
{
    const int rows = rowCount();
    const double* speed = tableColumn(cWspd);
    const double* direction = tableColumn(cWdir);
    // Wind components where both speed and direction are present.
    scratch.assign(2, std::vector<double>(rows > 0 ? rows : 0, kMissing));
    if (speed && direction) {
        for (int r = 0; r < rows; ++r) {
            // Only values above kMissing count as present, so the sentinel itself, and anything
            // below it, leaves both components missing.
            if (speed[r] > kMissing && direction[r] > kMissing) {
                windComponents(speed[r], direction[r], scratch[0][r], scratch[1][r]);
            }
        }
    }
    // With no rows the scratch vectors are empty, so the component columns are handed out as null
    // rather than as pointers into empty storage.
    const bool haveRows = rows > 0;
    columns[0] = tableColumn(cTime);
    columns[1] = tableColumn(cPres);
    columns[2] = tableColumn(cTdry);
    columns[3] = tableColumn(cRH);
    columns[4] = speed;
    columns[5] = direction;
    // These pointers point into scratch, so they stay valid only while the caller leaves scratch
    // unchanged.
    columns[6] = haveRows ? scratch[0].data() : nullptr;
    columns[7] = haveRows ? scratch[1].data() : nullptr;
    columns[8] = tableColumn(cLat);
    columns[9] = tableColumn(cLon);
    columns[10] = nullptr;   // the raw data have no integrated altitude
    columns[11] = tableColumn(cGpsAlt);
    columns[12] = tableColumn(cDz);
}
