#pragma once
// One column of a printed table: the values (not owned), the printf format
// of a cell, the field width in characters and the column name.

#include <string>

class PrintColumn {
public:
    // values: row-count doubles, -999 marks an empty cell; the array must
    // outlive every use of the column. width: characters of a cell, without
    // the blank that separates the columns.
    PrintColumn(const double* values, const std::string& format, int width,
                const std::string& name);
    PrintColumn(const PrintColumn&) = default;
    PrintColumn& operator=(const PrintColumn&) = default;
    virtual ~PrintColumn();

    const double* values() const { return values_; }
    const std::string& format() const { return format_; }
    int width() const { return width_; }
    const std::string& name() const { return name_; }

private:
    const double* values_;
    std::string format_;
    int width_;
    std::string name_;
};
