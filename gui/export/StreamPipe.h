#pragma once
// A pipe whose content a thread of its own copies into a stream, for a
// writer that opens its file by name and writes it from start to end
// (Qt's image writer and its PDF printer): such a writer does not tell
// why a write failed, and may not notice it at all. It writes into the
// pipe, which takes everything; the copy into the stream is what can
// fail, and it keeps the system's reason of the first write that did.

#include <ostream>
#include <string>
#include <thread>

class StreamPipe {
public:
    explicit StreamPipe(std::ostream& out);
    // Ends the copy (as finish) when it is still running.
    ~StreamPipe();
    StreamPipe(const StreamPipe&) = delete;
    StreamPipe& operator=(const StreamPipe&) = delete;

    // Makes the pipe and starts the copy. False with the system's reason.
    bool open(std::string& reason);
    // The name by which the writer opens the pipe (/proc/self/fd/N of its
    // writing end). Valid after open.
    const std::string& path() const { return path_; }
    // Once the writer has returned (everything it wrote is in the pipe):
    // copies what is left and ends the copy. The system's reason of the
    // first write into the stream that failed; empty when all was copied.
    std::string finish();

private:
    void copy();
    void closeAll();

    std::ostream& out_;
    int data_[2] = {-1, -1};  // the pipe: read end, write end
    int stop_[2] = {-1, -1};  // tells the copy that the writer is done
    std::string path_;
    std::thread thread_;
    int error_ = 0;           // errno of the first failed write (set by the copy)
};
