#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/Outcome.h"

// One output file, written whole or not at all: each output of a console
// run, and each file the interactive program saves. The content goes to a
// temporary file; commit() puts it in place of the target, and an output
// that is never committed leaves the target as it was and removes its
// temporary file (in the destructor).
//
// The temporary file lies in the target's own directory, so that the
// commit is one atomic rename; the replacement gets the old file's mode
// and, where the process may, its owner and group. Two kinds of target
// cannot be renamed over and are written into at commit instead, from a
// temporary file in the system's temporary directory: an existing file
// that is not a regular file (a device such as /dev/null, a FIFO), and a
// writable regular file in a directory the user may not write or, in a
// sticky directory such as /tmp, one that belongs to another user.
//
// A symbolic link is followed, along a chain of links, to the file it
// names, and that file is replaced or, when it does not exist yet, made;
// the links stay as they are. A link of /proc that names an open file
// (/dev/stdout, /proc/self/fd/N) leads to that file, which is written into
// at commit, as a device is, also when it has no path (a pipe).
//
// Error texts are the system's reasons (strerror), such as "No such file
// or directory", "Is a directory" or "Permission denied"; for a link they
// begin with the path of the file the link names ("dir/file: ...").
//
// The temporary file is removed when the process is ended by one of the
// signals of SignalCleanup (it is recorded there while it exists), once
// the program has installed its handlers.
class OutputFile {
public:
    // name: the output's file name as given; a symbolic link is followed
    // (see above). Nothing is touched yet.
    explicit OutputFile(std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& name() const { return name_; }

    // True when both name the same file: the same device and inode when
    // both exist, the same path when neither does yet.
    bool sameFileAs(const OutputFile& other) const;
    // True when the target exists and is the file of that device and inode.
    bool isFile(dev_t device, ino_t inode) const;
    // True when the target is the file read as input, whatever the names
    // (by device and inode): input is that file's status. A regular file,
    // or a FIFO or pipe (the output would go back into it); a terminal or
    // another device may be both.
    bool isInput(const struct stat& input) const;
    // True when the target exists and is not a regular file (a device such
    // as /dev/null, a FIFO, a directory).
    bool isSpecialFile() const { return exists_ && !regular_; }

    // Checks the target and creates the temporary file, with a stream open
    // on it; truncates nothing. An existing target must be writable and
    // neither a directory nor a socket; a new one must have a name that its
    // directory can hold (NAME_MAX and PATH_MAX of that directory) and a
    // directory where the user may create it. A failure with the reason
    // ("File name too long", "Is a directory", ...) otherwise.
    Outcome create();
    // The stream on the temporary file. Valid after create.
    std::ostream& stream() { return *stream_; }
    // The name by which a writer that opens its file by name writes the
    // temporary file (the stream is then left unused): a name of the open
    // descriptor (/proc/self/fd/N) where the system has one, so that the
    // writer cannot make the file anew once it has been removed; else the
    // temporary file's own name. Valid after create.
    std::string writerPath() const;
    // True when commit writes the content into the target rather than
    // renaming it into place (a device, a FIFO, a file in a directory the
    // user may not write).
    bool writtenInto() const { return copyAtCommit_; }

    // Closes the stream and makes the content durable, with the target's
    // mode; a failure with the reason otherwise.
    Outcome finish();
    // Puts the finished content in place of the target; a failure with the
    // reason otherwise: a renamed target is then as it was; one written
    // into may be incomplete. A rename is made durable by syncing the
    // target's directory, unless syncDirectory is false: the caller that
    // puts several files in place then syncs each of their directories once
    // (syncDirectory below, for every renamedInto()).
    Outcome commit(bool syncDirectory = true);
    // After a commit that renamed the content into place: the target's
    // directory; empty otherwise.
    std::string renamedInto() const;
    // Makes the renames into that directory durable.
    static void syncDirectory(const std::string& directory);

private:
    Outcome copyIntoTarget() const;
    // Takes the existing file's kind, identity, mode and owner from its
    // status.
    void describeExisting(const struct stat& st);

    // Links followed in one name, as many as Linux follows in one path.
    static constexpr int kMostLinks = 40;

    std::string name_;
    std::string target_;   // the path that is replaced (name_ or a link's target)
    std::string pathKey_;  // target_ as an absolute path with its directory resolved
    bool linked_ = false;  // name_ is a symbolic link
    int linkError_ = 0;    // the link cannot be followed (errno value)
    bool byDescriptorLink_ = false;  // name_ leads to an open file by a /proc link
    bool exists_ = false;
    bool regular_ = false;
    bool directory_ = false;
    bool socket_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    bool copyAtCommit_ = false;  // written into the target rather than renamed
    std::string tempPath_;
    int fd_ = -1;               // open on the temporary file from create on
    int cleanupSlot_ = -1;      // its SignalCleanup slot
    std::unique_ptr<std::ofstream> stream_;
    bool committed_ = false;
    bool renamed_ = false;
};
