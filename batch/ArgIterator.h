#pragma once

// A source of command-line arguments, read one at a time. "None" is a null
// pointer. The texts handed out must stay valid while an OptionParser uses
// the source (they are the process's argument texts in the program).
class ArgIterator {
public:
    virtual ~ArgIterator();
    // The current argument, or none.
    virtual const char* curr() const = 0;
    // Moves past the current argument.
    virtual void next() = 0;
    // The current argument, moving past it; this version is curr() then
    // next().
    virtual const char* fetch();
};
