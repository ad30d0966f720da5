/*
 * Stores the job's printer, which is not owned, and its preview flag.
 */
#include "export/PrintInfo.h"

PrintInfo::PrintInfo(QPrinter* printer, bool preview) : printer_(printer), preview_(preview) {}

PrintInfo::~PrintInfo() = default;
