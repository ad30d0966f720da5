#include <gtest/gtest.h>

#include <string>

#include "data/Outcome.h"

TEST(Outcome, SuccessHasNoReasonAndAFailureKeepsItsOwn)
{
    const Outcome good = Outcome::success();
    EXPECT_TRUE(good.ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_TRUE(good.reason().empty());

    const Outcome bad = Outcome::failure("No space left on device (x.cls)");
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(static_cast<bool>(bad));
    EXPECT_EQ(bad.reason(), "No space left on device (x.cls)");

    // A copy tells the same; a failure without words is still a failure.
    const Outcome copy = bad;
    EXPECT_FALSE(copy.ok());
    EXPECT_EQ(copy.reason(), bad.reason());
    EXPECT_FALSE(Outcome::failure(std::string()).ok());
}
