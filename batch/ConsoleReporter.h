#pragma once

#include <iostream>
#include <string>

#include "data/ProgressReporter.h"

// The progress reporter of the console program's verbose mode: status and
// step texts go to standard output (or the stream given), each status on a
// new line of its own, each step after the current status text.
class ConsoleReporter : public ProgressReporter {
public:
    explicit ConsoleReporter(std::ostream& out = std::cout);
    ~ConsoleReporter() override;

    // Keeps the text as the current status; writes a line end (flushed) and
    // the text, with no line end after it.
    void status(std::string text) override;
    // Writes a line end (flushed), the current status, the text and a line
    // end (flushed).
    void progress(std::string text) override;

private:
    std::ostream& out_;
};
