#pragma once
// How the interactive program's process treats signals, set up once at
// start-up, before any window or file exists (see SignalCleanup):
// SIGXFSZ is ignored, so that a save beyond the file size limit
// (ulimit -f) fails with "File too large" and leaves the old file as it
// was, instead of ending the program with the operator's work; a signal
// that ends the program (SIGTERM, SIGINT, SIGHUP, a fault's SIGSEGV,
// SIGABRT, ...) removes the hidden temporary file of a save in progress
// first, and then ends it by that same signal, at its default action (the
// exit status and any core dump are the signal's).
class ProgramSignals {
public:
    static void install();
};
