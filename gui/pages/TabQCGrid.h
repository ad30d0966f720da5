#pragma once
// The "QC" tab page: the quality-controlled series as a table.

#include "pages/DataGridPage.h"

#include <memory>
#include <vector>

class TabQCGrid : public DataGridPage {
    Q_OBJECT
public:
    TabQCGrid();
    ~TabQCGrid() override;

protected:
    RunChanges::Part shownPart() const override;
    int currentGeneration() const override;
    bool ready() const override;
    std::vector<const DataSeries*> tableSeries() const override;
    void exportColumns(const double* columns[13],
                       std::vector<std::vector<double>>& scratch) const override;

private:
    // The raw series of the table cut at the end of the QC result, made by
    // tableSeries for the table's build.
    mutable std::vector<std::unique_ptr<DataSeries>> cut_;
};
