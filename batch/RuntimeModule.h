#ifndef RUNTIMEMODULE_H
#define RUNTIMEMODULE_H

#include <string>

// A shared module of this program's own that only some runs need (the
// netCDF output, the XML configuration parser), loaded with dlopen on first
// use: a run that does not need it does not pay at start-up for loading it
// and the libraries it depends on. The module file is looked for beside the
// running program (the build tree, or any directory the program was copied
// to with its modules), then in <prefix>/lib/tresk beside <prefix>/bin (an
// installation). A loaded module stays loaded until the process ends.
class RuntimeModule
{
public:
    // fileName: the module's file name, e.g. "libtresk_netcdf.so".
    explicit RuntimeModule(std::string fileName);
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;

    // The address of the named symbol of the module, loading the module
    // first; nullptr when the module or the symbol cannot be had, and why
    // then says what was tried and what went wrong.
    void* symbol(const char* name, std::string& why);

private:
    bool load(std::string& why);

    std::string fileName_;
    void* handle_ = nullptr;
    std::string failure_;   // why the first load failed (not tried again)
};

#endif
