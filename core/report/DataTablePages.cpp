/*
 * Splits a table into pages of rowsPerPage rows and builds each page's text: a header line of
 * right-aligned names, a one-space line, then one line per row. Each row line joins every column's
 * cell text in column order. Each page is allocated here and handed to the PrintPageList base,
 * which owns and later deletes it.
 */
#include "report/DataTablePages.h"

#include <algorithm>
#include <cstdio>

#include "data/DataConstants.h"

DataTablePages::DataTablePages(const std::vector<PrintColumn>& columns, int rows,
                               const std::string& title, const std::string& footer)
{
    // Example: 120 rows give pages starting at rows 0, 56 and 112, holding 56, 56 and 8 rows. Zero
    // or negative rows give no page.
    for (int start = 0; start < rows; start += rowsPerPage) {
        buildPage(columns, start, std::min(rowsPerPage, rows - start), title, footer);
    }
}

DataTablePages::~DataTablePages() = default;

std::string DataTablePages::headerLine(const std::vector<PrintColumn>& columns)
{
    std::string line;
    for (const PrintColumn& c : columns) {
        const int pad = c.width() - static_cast<int>(c.name().size());
        // A name at least as wide as its column gets no padding and pushes the rest of the header
        // line to the right.
        if (pad > 0) {
            line.append(static_cast<size_t>(pad), ' ');
        }
        line += c.name();
        line += ' ';
    }
    return line;
}

std::string DataTablePages::cellText(const PrintColumn& column, int row)
{
    const double* values = column.values();
    if (values == nullptr || values[row] == kMissingValue) {
        // An empty cell keeps the columns aligned: the width and the
        // separating blank, at most 19 characters.
        const int n = std::clamp(column.width(), 0, 18) + 1;
        return std::string(static_cast<size_t>(n), ' ');
    }
    char buf[512];
    // The format is the column's own (a program constant, one conversion).
    const int len = std::snprintf(buf, sizeof buf, column.format().c_str(), values[row]);
    std::string text;
    if (len > 0) {
        text.assign(buf, static_cast<size_t>(std::min<int>(len, sizeof buf - 1)));
    }
    return text + ' ';
}

void DataTablePages::buildPage(const std::vector<PrintColumn>& columns, int start, int count,
                               const std::string& title, const std::string& footer)
{
    PrintPage* page = new PrintPage;
    page->setTitle(title);
    page->setFooter(footer);
    page->lines.push_back(headerLine(columns));
    page->lines.push_back(" ");
    for (int r = start; r < start + count; ++r) {
        std::string line;
        for (const PrintColumn& c : columns) {
            line += cellText(c, r);
        }
        page->lines.push_back(line);
    }
    append(page);
}
