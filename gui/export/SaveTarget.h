#pragma once
// One file that the interactive program saves for the user (the message
// text, a data file, a graph image, a page printed into a file), written
// whole or not at all as the console program's outputs are (OutputFile):
// the content goes to a temporary file in the target's directory, renamed
// over the target once it is whole; the replaced file keeps its mode. On
// any failure the old file stays as it was and no file is left behind.
// The file of an open sounding is never replaced (OpenSoundingFiles), nor
// a configuration file the program uses (ConfigFileRegistry::filesInUse).
//
// Every reason is the system's for the call that failed (strerror, such
// as "No space left on device", "Permission denied", "Not a directory"),
// or the refusal of a sounding's file (kSoundingFileReason) or of the
// configuration file (kConfigFileReason).

#include "output/OutputFile.h"

#include <functional>
#include <ostream>
#include <string>

class SaveTarget {
public:
    // The reason a sounding's file is refused.
    static const char* const kSoundingFileReason;
    // The reason a configuration file in use is refused.
    static const char* const kConfigFileReason;

    // path: the file chosen. Nothing is touched yet.
    explicit SaveTarget(const std::string& path);

    // Refuses the file of an open sounding and the configuration file,
    // checks the target and creates the temporary file (nothing existing is
    // truncated). False with the reason.
    bool open(std::string& reason);
    // The temporary file's stream. Valid after open.
    std::ostream& stream() { return file_.stream(); }
    // The name by which a writer that opens its file by name and may move
    // about in it (the netCDF library) writes the temporary file.
    std::string writerPath() const { return file_.writerPath(); }
    // Runs write with the name of a pipe that is copied into the temporary
    // file, for a writer that opens its file by name and writes it from
    // start to end but does not tell why a write failed (Qt's image writer
    // and PDF printer): true when write returned true and all it wrote
    // reached the file; otherwise false, with the reason of the write that
    // failed (empty when write itself returned false without one).
    bool writeByName(const std::function<bool(const std::string& path)>& write,
                     std::string& reason);
    // After a writer on stream() has failed: closes the temporary file and
    // gives the system's reason of the write that failed (the writes that
    // the stream still holds are tried again, and fail again); empty when
    // none is known. The target is not touched.
    std::string failureReason();
    // Completes the temporary file and puts it in place of the target.
    // False with the reason; the target is then as it was.
    bool commit(std::string& reason);

    // The whole save of a writer that writes by name (writeByName): open,
    // write, commit. False with the reason of the step that failed.
    static bool saveByName(const std::string& path,
                           const std::function<bool(const std::string& path)>& write,
                           std::string& reason);

private:
    OutputFile file_;
};
