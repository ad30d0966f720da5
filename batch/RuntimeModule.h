#pragma once

#include <string>
#include <thread>

// A shared module of this program's own that only some runs need (the
// netCDF output, the XML configuration parser), loaded with dlopen on first
// use: a run that does not need it does not pay at start-up for loading it
// and the libraries it depends on. The module file is looked for beside the
// running program (the build tree, or any directory the program was copied
// to with its modules), then in <prefix>/lib/tresk beside <prefix>/bin (an
// installation). A loaded module stays loaded until the process ends.
//
// A run that knows early that it will need a module may start loading it
// on a thread of its own (loadInBackground), so that the loading, which
// for the netCDF module means mapping and relocating a few dozen libraries,
// overlaps the reading and the QC of the sounding; symbol() then waits for
// it. Only one thread uses a RuntimeModule; the loader thread touches
// nothing but the module's own state, which is read after joining it.
class RuntimeModule
{
public:
    // fileName: the module's file name, e.g. "libtresk_netcdf.so".
    explicit RuntimeModule(std::string fileName);
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;
    // Waits for a load still in progress.
    ~RuntimeModule();

    // Finds the module's file (it is not loaded yet); false with the places
    // looked in in why when there is none.
    bool locate(std::string& why);

    // Starts loading the module on a thread of its own; nothing when it is
    // loaded, being loaded or failed to load, or when no thread can be had
    // (symbol() then loads it).
    void loadInBackground();

    // The address of the named symbol of the module, loading the module
    // first; nullptr when the module or the symbol cannot be had, and why
    // then says what was tried and what went wrong.
    void* symbol(const char* name, std::string& why);

private:
    bool load(std::string& why);

    std::string fileName_;
    std::string path_;      // the module's file, once found
    void* handle_ = nullptr;
    std::string failure_;   // why the first load failed (not tried again)
    std::thread loader_;    // a load in progress, joined before any use
};
