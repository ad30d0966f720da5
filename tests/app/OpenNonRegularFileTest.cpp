// Files that are no regular files, chosen in the real Open dialog of the
// shown window (the path typed, then Return): each is refused with what it
// is, before anything reads it, and the window goes on. A FIFO without a
// writer would otherwise hold the window until something writes to it; a
// guard thread plays that writer when the window has not answered, so
// that the test ends either way.

#include <QFileDialog>
#include <QLineEdit>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BoxAnswerer.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"

namespace {

constexpr int kFileOpen = 57601;

// Opens the FIFO for writing (and so ends a reader's wait) when not
// released within 20 s, and from then on until released.
class FifoGuard {
public:
    explicit FifoGuard(std::string path)
        : path_(std::move(path)), thread_([this] { run(); })
    {
    }
    ~FifoGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool wroteToEndAWait() const { return wrote_; }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) return;
        // From then on every reader that waits gets a writer (whose open
        // succeeds only while a reader is there), until released.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return released_; })) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                wrote_ = true;
                ::close(fd);
            }
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::atomic<bool> wrote_{false};
    std::thread thread_;
};

class OpenNonRegularFileTest : public ShownSounding {
protected:
    // File > Open with the real dialog, the path typed and Return pressed.
    void openTyped(const std::string& path)
    {
        DialogScript::disable();
        bool asked = false;
        onNextModal<QFileDialog>([&asked, path](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!edit) {
                dialog->reject();
                return;
            }
            asked = true;
            edit->clear();
            typeText(edit, path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        frame()->action(kFileOpen)->trigger();
        QCoreApplication::processEvents();
        DialogScript::enable();
        EXPECT_TRUE(asked);
    }
};

TEST_F(OpenNonRegularFileTest, RefusedWithWhatItIsAndTheWindowGoesOn)
{
    const std::string fifo = sandbox.workDir() + "/D20060501_120000.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {"FIFO", fifo, "a FIFO"},
        {"character device", "/dev/zero", "a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdApp& a = start();
        a.mainFrame()->show();
        QCoreApplication::processEvents();
        std::unique_ptr<FifoGuard> guard;
        if (c.path == fifo) guard = std::make_unique<FifoGuard>(fifo);
        {
            BoxAnswerer boxes(BoxAnswerer::Answer::Yes);
            openTyped(c.path);
            if (guard) guard->release();
            QCoreApplication::processEvents();
            if (guard) EXPECT_FALSE(guard->wroteToEndAWait()) << "the window waited for a writer";
            ASSERT_EQ(boxes.count, 1);
            EXPECT_EQ(boxes.texts[0], c.path + "\nThe file cannot be opened: it is " +
                                          std::string(c.said) +
                                          (c.path == fifo ? " (named pipe)" : "") +
                                          ", not a regular file.");
        }
        EXPECT_EQ(application->documentCount(), 0);
        // The window goes on: a sounding opens after it.
        EXPECT_NE(application->OpenDocumentFile(dropPath()), nullptr);
        EXPECT_EQ(application->documentCount(), 1);
        guard.reset();
        application.reset();
        flushDeletes();
    }
}

}  // namespace
