#pragma once
// The whole text of a file chosen to be opened as a sounding, read without
// ever blocking the window: only a regular file is read at all (a FIFO, a
// device, a socket or a directory is refused by what it is, before any
// read), and it is opened and read without waiting, so a file that would
// make a reader wait for data (a kernel log under /proc, say) is refused
// with the reason instead.
//
// Cost: one open, one fstat and reads of the whole file into memory.

#include <string>

class RegularFileText {
public:
    // The file's bytes into text; false with a reason that completes
    // "The file cannot be opened: ..." (no final full stop) otherwise.
    static bool read(const std::string& path, std::string& text, std::string& reason);

    // What a file of that st_mode is, for a reason ("a FIFO", "a
    // directory"); empty for a regular file.
    static std::string kindOf(unsigned mode);
};
