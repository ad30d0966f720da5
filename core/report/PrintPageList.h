#pragma once
// A text report: an ordered list of pages, owned by the list.

#include "report/PrintPage.h"

#include <vector>

class PrintPageList {
public:
    PrintPageList() = default;
    virtual ~PrintPageList();
    PrintPageList(const PrintPageList&) = delete;
    PrintPageList& operator=(const PrintPageList&) = delete;

    // Appends a page and takes ownership of it.
    PrintPage* append(PrintPage* page);
    int size() const { return static_cast<int>(pages.size()); }

    std::vector<PrintPage*> pages;
};
