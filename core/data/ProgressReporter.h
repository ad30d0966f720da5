#pragma once

#include <string>

// The channel through which the processing core tells a front end what it
// is doing. The base is silent; front ends derive from it.
class ProgressReporter {
public:
    ProgressReporter() = default;
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;
    virtual ~ProgressReporter() = default;

    // An activity text ("Loading Data...", "QC processing...", "Ready").
    virtual void status(std::string /*text*/) {}
    // The name of the processing step about to run ("initializing",
    // "buddy check", "tropopause").
    virtual void progress(std::string /*text*/) {}

protected:
    // Kept by subclasses: the last activity text and the last step name.
    std::string statusText;
    std::string stepText;
};
