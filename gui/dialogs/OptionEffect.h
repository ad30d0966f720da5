#pragma once
// When a change of an option made in Tools > Options reaches what the
// sounding window shows, as the option pages say it in their third
// column. The processing options (and the Main page's switches) are read
// by the processing steps, so Tools > Recompute applies them; the plot
// sizes, the message's end line, the mail address and the save
// directories are read by the command that uses them; the Comm page reads
// its settings when its window opens; "DataDir" is the next File Open's
// directory and "AutoFile" is read at start-up.

#include <string>

class OptionEffect {
public:
    static const char* const kRecompute;   // "Recompute"
    static const char* const kNextUse;     // "next use"
    static const char* const kNewWindow;   // "new window"
    static const char* const kNextOpen;    // "next File Open"
    static const char* const kNextStart;   // "next start"

    // One of the texts above for an option name; kRecompute for every
    // option not named otherwise.
    static const char* when(const std::string& name);
    // The sentence that explains one of the texts above (a cell's tip);
    // empty for any other text.
    static const char* explanation(const char* when);
};
