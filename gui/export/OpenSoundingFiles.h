#pragma once
// The files of the soundings open in the program. No save replaces one of
// them (SaveTarget refuses it, SaveFileDialog does not propose it): they
// are the data the open windows came from.

#include <string>
#include <vector>

class OutputFile;

class OpenSoundingFiles {
public:
    // A sounding window opened path; each add is undone by one remove (the
    // same file may be open in two windows).
    static void add(const std::string& path);
    static void remove(const std::string& path);

    // True when the output's target is the file of an open sounding, by
    // device and inode whatever the names (as the console program compares
    // an output with its input).
    static bool holds(const OutputFile& output);
    // The same for a path.
    static bool holds(const std::string& path);

private:
    static std::vector<std::string>& paths();
};
