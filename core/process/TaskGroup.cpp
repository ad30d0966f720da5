/*
 * Runs the added tasks and catches each task's exception into its own slot, so one failure neither
 * stops the other tasks nor leaves a thread unjoined.
 */
#include "process/TaskGroup.h"

#include <exception>
#include <system_error>
#include <thread>

void TaskGroup::run(bool together)
{
    const std::size_t n = tasks_.size();
    std::vector<std::exception_ptr> errors(n);
    auto runOne = [this, &errors](std::size_t k) {
        try {
            tasks_[k]();
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Task 0 always runs on this thread; with no tasks n is 0, and the k < n test below keeps it
    // from running.
    std::vector<std::size_t> here{0};
    for (std::size_t k = 1; k < n; ++k) {
        if (!together) {
            here.push_back(k);
            continue;
        }
        try {
            threads.emplace_back(runOne, k);
        } catch (const std::system_error&) {
            here.push_back(k);   // no thread: on this one, after the first
        }
    }
    for (std::size_t k : here)
        if (k < n) runOne(k);
    for (std::thread& t : threads) t.join();
    // The tasks are cleared before any rethrow, so the group is empty afterwards whether or not a
    // task threw.
    tasks_.clear();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}
