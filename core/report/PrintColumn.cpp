/*
 * Stores the values pointer, format, width and name exactly as given.
 */
#include "report/PrintColumn.h"

PrintColumn::PrintColumn(const double* values, const std::string& format, int width,
                         const std::string& name)
    : values_(values), format_(format), width_(width), name_(name)
{
}

PrintColumn::~PrintColumn() = default;
