#pragma once

#include <string>
#include <thread>

#include "data/Outcome.h"
#include "data/OutcomeOf.h"

// A shared module of the programs' own that only some runs need (the
// netCDF output, the XML configuration parser; their entries are declared
// in ModuleEntries.h), loaded with dlopen on first use: a run that does not
// need it does not pay at start-up for loading it and the libraries it
// depends on. Both TreskQC and Tresk load their modules through this class.
// The module file is looked for beside the
// running program (the build tree, or any directory the program was copied
// to with its modules), then in <prefix>/lib/tresk beside <prefix>/bin (an
// installation). A loaded module stays loaded until the process ends.
//
// A run that knows early that it will need a module may start loading it
// on a thread of its own (loadInBackground), so that the loading, which
// for the netCDF module means mapping and relocating a few dozen libraries,
// overlaps other work (TreskQC: the reading and the QC of the sounding;
// Tresk: building its first window); symbol() then waits for it. This is
// the one way either program loads a module in the background. Only one
// thread uses a RuntimeModule; the loader thread touches nothing but the
// module's own state (and the start entry it is given), which is read after
// joining it.
class RuntimeModule
{
public:
    // A module's start-up entry (see loadInBackground); false when the
    // start failed, which its first real use then reports.
    using StartEntry = bool (*)();

    // fileName: the module's file name, e.g. "libtresk_netcdf.so".
    explicit RuntimeModule(std::string fileName);
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;
    // Waits for a load still in progress.
    ~RuntimeModule();

    // Finds the module's file (it is not loaded yet); a failure naming the
    // places looked in when there is none.
    Outcome locate();

    // Starts loading the module on a thread of its own; nothing when it is
    // loaded, being loaded or failed to load, or when no thread can be had
    // (symbol() then loads it). When startEntry is given and the module has
    // that entry (a StartEntry), the same thread calls it once the module is
    // loaded: a library's own start-up, done ahead of its first use.
    void loadInBackground(const char* startEntry = nullptr);

    // The address of the named symbol of the module, loading the module
    // first; a failure that says what was tried and what went wrong when
    // the module or the symbol cannot be had.
    OutcomeOf<void*> symbol(const char* name);
    // The named entry of the module as the function type Entry (one of
    // ModuleEntries.h), as symbol() finds it.
    template <typename Entry>
    OutcomeOf<Entry> entry(const char* name)
    {
        const OutcomeOf<void*> found = symbol(name);
        if (!found) return OutcomeOf<Entry>::failure(found.reason());
        return OutcomeOf<Entry>::success(reinterpret_cast<Entry>(found.value()));
    }

private:
    Outcome load();

    std::string fileName_;
    std::string path_;      // the module's file, once found
    void* handle_ = nullptr;
    std::string failure_;   // why the first load failed (not tried again)
    std::thread loader_;    // a load in progress, joined before any use
};
