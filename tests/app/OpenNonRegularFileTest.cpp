// Files that are no regular files, opened from the recent-file list of the
// shown window with the keyboard (a file that has been replaced by a FIFO,
// say): each is refused with what it is, before anything reads it, and the
// window goes on. A FIFO without a
// writer would otherwise hold the window until something writes to it; a
// guard thread plays that writer when the window has not answered, so
// that the test ends either way.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ShownSounding.h"

namespace {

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
    // The active main window, as the one a person types into.
    void activate()
    {
        frame()->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != frame(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(QApplication::activeWindow(), frame());
    }

    // The path put first on the recent-file list, then opened from it with
    // the keyboard: Alt+F, F for Recent Files, 1 for its first entry.
    void openFromRecentList(const std::string& path)
    {
        application->addRecentFile(path);
        activate();
        QMenu* file = nullptr;
        for (QAction* a : frame()->menuBar()->actions())
            if (a->text() == "&File") file = a->menu();
        ASSERT_NE(file, nullptr);
        QTest::keyClick(frame(), Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 5000));
        QMenu* recent = nullptr;
        for (QMenu* m : file->findChildren<QMenu*>())
            if (m->title() == "Recent &Files") recent = m;
        ASSERT_NE(recent, nullptr);
        QTest::keyClick(file, Qt::Key_F);
        ASSERT_TRUE(QTest::qWaitFor([recent] { return recent->isVisible(); }, 5000));
        ASSERT_TRUE(recent->actions().front()->text().endsWith(QString::fromStdString(path)));
        QTest::keyClick(recent, Qt::Key_1);
        QCoreApplication::processEvents();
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
        {"FIFO", fifo, "a FIFO (named pipe)"},
        {"character device", "/dev/zero", "a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdApp& a = start();
        a.mainFrame()->show();
        QCoreApplication::processEvents();
        std::unique_ptr<FifoGuard> guard;
        if (c.path == fifo) guard = std::make_unique<FifoGuard>(fifo);
        DialogScript::clearMessages();
        openFromRecentList(c.path);
        if (guard) guard->release();
        QCoreApplication::processEvents();
        if (guard) { EXPECT_FALSE(guard->wroteToEndAWait()) << "the window waited for a writer"; }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], c.path + "\nThe file cannot be opened: it is " + c.said +
                                     ", not a regular file.");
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
