#pragma once

#include <initializer_list>
#include <string>

// Puts an assignment "NAME=value" into the process environment (any
// length) and re-reads the time zone, so "TZ=GMT0" puts the process at UTC
// for every later local-time conversion. False when the text is not of the
// form NAME=value or the environment refused it.
bool setEnvironment(const std::string& assignment);

// Sets up the heap of a program that processes one or a few soundings and
// ends: memory freed by a step is kept for the next one instead of going
// back to the system and being faulted in afresh (blocks of up to 32 MB
// come from the heap, which is not trimmed), and the first 32 MB of the
// heap are offered for transparent huge pages where the system gives them
// on request, so that the working memory of a run of some 10^4 records is
// faulted in 2 MB at a time instead of 4 KB (on a virtual machine a large
// part of a run's time). Pages never touched are not taken either way: the
// peak memory is the same. Call first thing in main.
void prepareProcessHeap();

// Looks for a readable file: first "./" + name; then, when the environment
// variable named by variable (TRESKCONFIG when variable is empty) is set,
// its value + "/" + name. path receives the last candidate tried.
bool findConfigFile(std::string& path, const std::string& name,
                    const std::string& variable = "");

// When the environment variable is not set, sets it for this process to the
// first of the running program's directory + relative (e.g. "/../share/tresk")
// that holds a regular file tresk.xml; so an installed program finds the
// configuration files installed beside it. Returns whether it set it.
bool defaultConfigDirectory(const std::string& variable,
                            std::initializer_list<const char*> relatives);
