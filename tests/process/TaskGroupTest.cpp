/*
 * Tests TaskGroup, which collects callables with add and runs them all with run. The first piece
 * always runs on the calling thread. With together set, the other pieces run on other threads, and
 * without it they run on the caller in the order they were added. run returns only after every
 * piece has ended, and when pieces throw, the exception of the earlier one, "second", is the one
 * rethrown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "process/TaskGroup.h"

TEST(TaskGroup, PiecesRunTogetherOrOneAfterAnotherAndAllEnd)
{
    for (const bool together : {true, false}) {
        // A default thread id marks a piece that did not run.
        std::vector<std::thread::id> ranOn(4);
        std::vector<int> order;
        TaskGroup group;
        for (int k = 0; k < 4; ++k)
            group.add([&ranOn, &order, k, together] {
                ranOn[k] = std::this_thread::get_id();
                if (!together) order.push_back(k);
            });
        group.run(together);
        const std::thread::id caller = std::this_thread::get_id();
        EXPECT_EQ(ranOn[0], caller);
        for (int k = 1; k < 4; ++k) {
            EXPECT_NE(ranOn[k], std::thread::id()) << "piece " << k << " did not run";
            if (together) {
                EXPECT_NE(ranOn[k], caller) << k;
            } else {
                EXPECT_EQ(ranOn[k], caller) << k;
            }
        }
        if (!together) { EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})); }
    }
}

TEST(TaskGroup, TheFirstFailureIsThrownAfterEveryPieceEnded)
{
    std::atomic<int> ended = 0;
    TaskGroup group;
    group.add([&] { ++ended; });
    group.add([] { throw std::runtime_error("second"); });
    group.add([] { throw std::logic_error("third"); });
    group.add([&] { ++ended; });
    try {
        group.run();
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    // Both non-throwing pieces finished before run threw.
    EXPECT_EQ(ended, 2);
}
