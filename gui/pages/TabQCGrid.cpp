/*
 * Sets up a DataGridPage for the quality-controlled series. qcSettings gives the grid and print
 * columns, formats, title prefix and save options. The overrides tell the base which run change to
 * follow, which QC generation is current, whether the run has data, which series fill the table
 * and how they map to thirteen export columns. tableSeries picks observed or QC positions by the
 * ReportObservedPos option and trims raw series that run past the QC result, keeping the trimmed
 * copies alive in cut_.
 */
#include "pages/TabQCGrid.h"

#include "config/ConfigSet.h"
#include "data/DataSeries.h"
#include "doc/CLoftaEdDoc.h"
#include "run/ProcessingRun.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"


namespace {

// Table columns, in the order the series are added.
enum {
    // Each value indexes the vector tableSeries returns and names a column in qcSettings, so the
    // order of series there must follow this enum. U, V and GPS altitude have no grid column; they
    // are only exported.
    cTime, cPres, cTdry, cRH, cWspd, cWdir, cAlt, cLat, cLon, cDz, cU, cV, cGpsAlt
};

DataGridPage::Settings qcSettings()
{
    return {
        .gridColumns = {{"Time (s)", cTime, "%6.1f "},     {"Pres (mb)", cPres, "%6.1f "},
                        {"Tdry (C)", cTdry, "%6.1f "},     {"RH (%)", cRH, "%6.0f "},
                        {"Spd (m/s)", cWspd, "%6.1f "},    {"Dir (deg)", cWdir, "%6.0f "},
                        {"Alt (m)", cAlt, "%6.0f "},       {"dz/dt (m/s)", cDz, "%6.1f "},
                        {"Lat (deg)", cLat, "%11.4f "},    {"Lon (deg)", cLon, "%11.4f "}},
        .printColumns = {{"Time", cTime, 6, "%6.1f"}, {"Pres", cPres, 6, "%6.1f"},
                         {"TDry", cTdry, 6, "%6.1f"}, {"RH", cRH, 6, "%6.1f"},
                         {"Wspd", cWspd, 6, "%6.1f"}, {"Wdir", cWdir, 6, "%6.1f"},
                         {"Alt", cAlt, 6, "%6.1f"},   {"Dz/Dt", cDz, 6, "%6.1f"},
                         {"Lat", cLat, 11, "%11.1f"}, {"Lon", cLon, 11, "%11.1f"}},
        .printTitlePrefix = "QC Data ",
        .columnWidthFactor = 1.0 / 10.1,
        .centreFirstHeading = false,
        .resetRowsFirst = true,
        .saveDirOption = OptionName::QCSaveDir,
        .saveNameSuffix = "QC",
        .saveTitle = "Choose the name of the QC data file",
        .appendOptionList = true,
    };
}

} // namespace

TabQCGrid::TabQCGrid() : DataGridPage(qcSettings()) {}

TabQCGrid::~TabQCGrid() = default;

RunChanges::Part TabQCGrid::shownPart() const
{
    return RunChanges::QCSeries;
}

int TabQCGrid::currentGeneration() const
{
    return doc_->processingRun()->qcGeneration();
}

bool TabQCGrid::ready() const
{
    return doc_->processingRun()->hasData();
}

std::vector<const DataSeries*> TabQCGrid::tableSeries() const
{
    const ProcessingRun* run = doc_->processingRun();
    // Without a configuration set observed stays false, and the table uses the QC positions.
    bool observed = false;
    if (ConfigSet* config = doc_->configSet())
        config->getBool(OptionName::ReportObservedPos, observed);
    std::vector<const DataSeries*> series = {run->series(SeriesName::QCTime),
                                             run->series(SeriesName::QCPres),
                                             run->series(SeriesName::QCTdry),
                                             run->series(SeriesName::QCRH),
                                             run->series(SeriesName::QCWspd),
                                             run->series(SeriesName::QCWdir),
                                             run->altitudeSeries(),
                                             run->series(observed ? SeriesName::RawLat
                                                                  : SeriesName::QCLat),
                                             run->series(observed ? SeriesName::RawLon
                                                                  : SeriesName::QCLon),
                                             run->series(SeriesName::QCDz),
                                             run->series(SeriesName::QCU),
                                             run->series(SeriesName::QCV),
                                             run->series(SeriesName::RawGpsAlt)};

    // The raw series (GPS altitude, the observed position) run on to the
    // end of the file; the QC series end earlier when the end of the drop
    // was set on the Main page. The table keeps to the result: the raw
    // series are cut where the QC series were, so no rows of the sounding
    // beyond it remain.
    cut_.clear();
    // Clearing cut_ frees the copies made by the previous call, so series pointers from that call
    // must not be used after this one. A negative qcLastTime means no end is set, and the series
    // are returned uncut.
    const double end = run->qcLastTime();
    if (end < 0.0) return series;
    std::vector<int> raw = {cGpsAlt};
    if (observed) raw.insert(raw.end(), {cLat, cLon});
    for (int c : raw) {
        const DataSeries* s = series[c];
        // A series is copied only when it exists, is not empty and goes on past the end. For
        // example, QC ending at 600 s and GPS altitude running to 720 s gives a copy with the
        // points after 600 s removed.
        if (!s || s->empty() || s->x(s->lastIndex()) <= end) continue;
        auto cut = std::make_unique<DataSeries>(*s);
        cut->removeAfter(end);
        // The table slot points at the copy, and cut_ owns the copy until the next call.
        series[c] = cut.get();
        cut_.push_back(std::move(cut));
    }
    return series;
}

// The export order differs from the table order: U and V follow direction, position comes next,
// then both altitudes, with dz/dt last. The scratch buffer is not needed here, because each slot
// takes a table column directly.
void TabQCGrid::exportColumns(const double* columns[13],
                              std::vector<std::vector<double>>& /*scratch*/) const
{
    columns[0] = tableColumn(cTime);
    columns[1] = tableColumn(cPres);
    columns[2] = tableColumn(cTdry);
    columns[3] = tableColumn(cRH);
    columns[4] = tableColumn(cWspd);
    columns[5] = tableColumn(cWdir);
    columns[6] = tableColumn(cU);
    columns[7] = tableColumn(cV);
    columns[8] = tableColumn(cLat);
    columns[9] = tableColumn(cLon);
    columns[10] = tableColumn(cAlt);
    columns[11] = tableColumn(cGpsAlt);
    columns[12] = tableColumn(cDz);
}
