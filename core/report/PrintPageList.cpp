/*
 * Deletes every page appended, when the list is destroyed.
 */
#include "report/PrintPageList.h"

PrintPageList::~PrintPageList()
{
    for (PrintPage* p : pages) {
        delete p;
    }
}

PrintPage* PrintPageList::append(PrintPage* page)
{
    pages.push_back(page);
    return page;
}
