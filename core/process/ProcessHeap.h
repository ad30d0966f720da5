#pragma once

// How the programs set up their heap at start-up. Not part of the
// processing: each program's main decides whether to call it, first thing.
//
// What it does: memory freed by a step is kept for the next one instead of
// going back to the system and being faulted in afresh (blocks of up to
// 32 MB come from the heap, whose free top goes back to the system only
// beyond 256 MB), and the
// first 32 MB of the heap are offered for transparent huge pages where the
// system gives them on request (madvise mode), so that the working memory
// of a run of some 10^4 records is faulted in 2 MB at a time instead of
// 4 KB. Pages never touched are not taken either way: the peak memory is
// the same.
//
// Why: on a virtual machine a page fault is dear (the hypervisor's nested
// page tables), and a run of TreskQC touches most of its memory once.
// Measured on an 8-core virtual machine (transparent huge pages in madvise
// mode), TreskQC writing -w, -c, -n and -e of a synthetic Lofta dropsonde
// (bench/process_synthetic), minor page faults and elapsed time of the
// whole process, median of 11 runs, with and without this set-up:
//   10^4 records:   2,000 against  4,400 faults;  57 against  59 ms
//   10^5 records:   3,600 against 18,500 faults; 222 against 239 ms
//   10^6 records:  30,000 against 69,000 faults; 946 against 943 ms
// So it saves about 3 % at 10^4 records, 7 % at 10^5 and nothing at 10^6
// (where the run's own work dwarfs the faults). On a machine whose page
// faults are cheap, or without huge pages, even that goes: measure again
// before relying on it.
class ProcessHeap {
public:
    // Sets the heap up as above; changes nothing where the system refuses
    // (no error is reported: the program works the same, only slower).
    static void prepare();
};
