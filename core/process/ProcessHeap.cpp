#include "process/ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void ProcessHeap::prepare()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // The heap is extended by 32 MB at once and that part is offered for
    // huge pages; nothing happens where the system refuses.
    const std::uintptr_t huge = 2 * 1024 * 1024;
    mallopt(M_TOP_PAD, 32 * 1024 * 1024);
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // (volatile: the allocation must happen, it is what grows the heap)
    void* volatile block = std::malloc(1024 * 1024);
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    std::free(block);
    const std::uintptr_t first = (before + huge - 1) / huge * huge;
    const std::uintptr_t last = after / huge * huge;
    if (before != std::uintptr_t(-1) && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
