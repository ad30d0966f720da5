/*
 * Checks the iterator over a counted array: curr reads without moving, fetch reads then advances,
 * and next and index follow the same position. A null element, a non-positive count or a null
 * array ends the walk.
 */
#include "batch/ArgvIterator.h"

#include <gtest/gtest.h>

namespace {

TEST(ArgvIterator, WalksFetchesAndRewinds)
{
    const char* args[] = {"a", "b"};
    ArgvIterator it(2, args);
    EXPECT_STREQ(it.curr(), "a");
    EXPECT_STREQ(it.fetch(), "a");
    EXPECT_STREQ(it.curr(), "b");
    it.next();
    EXPECT_EQ(it.curr(), nullptr);
    EXPECT_EQ(it.fetch(), nullptr);
    it.next();
    EXPECT_EQ(it.index(), 2);
    it.rewind();
    EXPECT_STREQ(it.fetch(), "a");
}

TEST(ArgvIterator, NullElementStopsTheWalk)
{
    const char* args[] = {"a", nullptr, "c"};
    ArgvIterator it(3, args);
    EXPECT_STREQ(it.fetch(), "a");
    EXPECT_EQ(it.fetch(), nullptr);
    it.next();
    EXPECT_EQ(it.index(), 1);
    EXPECT_EQ(it.curr(), nullptr);
}

TEST(ArgvIterator, NoArguments)
{
    const char* args[] = {"a"};
    // Zero count, negative count and null array each give an empty walk whose index stays 0 after
    // next.
    for (ArgvIterator it : {ArgvIterator(0, args), ArgvIterator(-3, args), ArgvIterator(5, nullptr)}) {
        EXPECT_EQ(it.curr(), nullptr);
        EXPECT_EQ(it.fetch(), nullptr);
        it.next();
        EXPECT_EQ(it.index(), 0);
    }
}

}  // namespace
