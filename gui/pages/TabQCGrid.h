#pragma once
// The "QC" tab page: the quality-controlled series as a table.

#include "DataGridPage.h"

class TabQCGrid : public DataGridPage {
    Q_OBJECT
public:
    TabQCGrid();
    ~TabQCGrid() override;

protected:
    int currentGeneration() const override;
    bool ready() const override;
    std::vector<const DataSeries*> tableSeries() const override;
    const std::vector<GridColumn>& gridColumns() const override;
    const std::vector<PrintCol>& printColumns() const override;
    std::string printTitlePrefix() const override;
    double columnWidthFactor() const override;
    bool centreFirstHeading() const override;
    bool resetRowsFirst() const override;
    const char* saveDirOption() const override;
    const char* saveNameSuffix() const override;
    const char* saveTitle() const override;
    bool appendOptionList() const override;
    void exportColumns(const double* columns[13],
                       std::vector<std::vector<double>>& scratch) const override;
};
