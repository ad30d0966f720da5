#pragma once
// The "Raw" tab page: the sounding's raw series as a table.

#include "pages/DataGridPage.h"

class TabRawGrid : public DataGridPage {
    Q_OBJECT
public:
    TabRawGrid();
    ~TabRawGrid() override;

protected:
    RunChanges::Part shownPart() const override;
    int currentGeneration() const override;
    bool ready() const override;
    std::vector<const DataSeries*> tableSeries() const override;
    void exportColumns(const double* columns[13],
                       std::vector<std::vector<double>>& scratch) const override;
};
