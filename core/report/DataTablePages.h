#pragma once
// A column table printed as pages of at most 56 rows, each page with a
// header line of the column names and a blank line above its rows.

#include "report/PrintColumn.h"
#include "report/PrintPageList.h"

#include <string>
#include <vector>

class DataTablePages : public PrintPageList {
public:
    static constexpr int rowsPerPage = 56;

    // One page for every 56 rows (none for zero rows), each with the title
    // and the footer.
    DataTablePages(const std::vector<PrintColumn>& columns, int rows,
                   const std::string& title, const std::string& footer);
    ~DataTablePages() override;

    // The column names, each padded on the left to its width (a longer
    // name stays whole) and followed by one blank.
    static std::string headerLine(const std::vector<PrintColumn>& columns);
    // A cell: the value in the column's format followed by one blank; for
    // -999 (or no values) width + 1 blanks (at most 19).
    static std::string cellText(const PrintColumn& column, int row);

protected:
    void buildPage(const std::vector<PrintColumn>& columns, int start, int count,
                   const std::string& title, const std::string& footer);
};
