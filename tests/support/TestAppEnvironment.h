#pragma once
// Deletes the test program's application object after the last test.
// Registered once per program however many files include this header.

#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

QApplication*& appInstance();

class TestAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete appInstance();
        appInstance() = nullptr;
        // Qt's painting runs parts of large image operations on its global
        // pool. The pool joins its threads when the application goes, but a
        // joined thread gives up its thread data only as its system thread
        // exits, a moment later; a program that ends within that moment
        // still holds the data, and the leak checker of the sanitizer build
        // reports it. So the last test waits until no pool thread is left
        // (at most two seconds). The application's end has joined the pool
        // already; a pool made after it is joined here.
        if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
        for (int i = 0; i < 200 && poolThreadRuns(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    // True while a thread of Qt's pool (named "Thread (pooled)") is listed.
    static bool poolThreadRuns()
    {
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            if (std::getline(comm, name) && name.rfind("Thread (pooled", 0) == 0) return true;
        }
        return false;
    }
};

inline const ::testing::Environment* const testAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);
