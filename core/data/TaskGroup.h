#pragma once
// A few independent pieces of work run at the same time: the first on the
// calling thread, each other on a thread of its own (one after another when
// no thread can be had, or when the caller asks for it: pieces that each
// hold large working copies raise the peak memory by all of them together).
// run() returns when every piece has ended, and then throws again the first
// exception a piece threw (in the order they were added). The pieces must
// not share anything they write.

#include <functional>
#include <vector>

class TaskGroup {
public:
    void add(std::function<void()> task) { tasks_.push_back(std::move(task)); }
    void run(bool together = true);

private:
    std::vector<std::function<void()>> tasks_;
};
