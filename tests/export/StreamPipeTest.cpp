// The pipe through which a writer that opens its file by name writes into
// a stream: everything reaches the stream, also what the writer leaves in
// the pipe without closing its end, and a write into the stream that fails
// gives the system's reason while the writer still finishes.

#include "export/StreamPipe.h"
#include "ExportTestSupport.h"
#include "../support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Writes text by name as a writer of its own would (open, write, close);
// keepOpen leaves its descriptor open (returned) instead.
int writeByName(const std::string& path, const std::string& text, bool keepOpen)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT, 0600);
    if (fd < 0) return -1;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (keepOpen) return fd;
    ::close(fd);
    return -1;
}

// Four megabytes: more than a pipe holds, so the copy runs while the
// writer writes.
std::string bigText()
{
    std::string text;
    for (int i = 0; text.size() < (4u << 20); ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(StreamPipe, EverythingWrittenReachesTheStream)
{
    const std::string text = bigText();
    for (bool keepOpen : {false, true}) {
        SCOPED_TRACE(keepOpen ? "writer keeps its end open" : "writer closes");
        std::ostringstream out;
        StreamPipe pipe(out);
        std::string reason;
        ASSERT_TRUE(pipe.open(reason)) << reason;
        const int left = writeByName(pipe.path(), text, keepOpen);
        EXPECT_EQ(pipe.finish(), "");
        if (left >= 0) ::close(left);
        EXPECT_EQ(out.str().size(), text.size());
        EXPECT_TRUE(out.str() == text);
    }
}

TEST(StreamPipe, AFailedWriteGivesItsReason)
{
    ScratchDir dir;
    std::ofstream file(dir.file("out"), std::ios::binary);
    const std::string text = bigText();
    std::string reason;
    {
        // Beyond the file size limit a write fails with EFBIG.
        const FileSizeLimit limit(1 << 16);
        StreamPipe pipe(file);
        ASSERT_TRUE(pipe.open(reason)) << reason;
        writeByName(pipe.path(), text, false);
        reason = pipe.finish();
    }
    EXPECT_EQ(reason, "File too large");
}

}  // namespace
