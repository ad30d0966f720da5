/*
 * Checks the two result types: Outcome tells success or failure and keeps a reason text only for a
 * failure, while OutcomeOf adds a value that a success carries and a failure reads back as null
 * for a pointer type. outcome() drops the value but keeps the verdict and the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Outcome.h"
#include "data/OutcomeOf.h"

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

TEST(OutcomeOf, ASuccessCarriesItsValueAndAFailureOnlyItsReason)
{
    int made = 7;
    // The value is the address of a local, so value() is compared by address, not by what it
    // points to.
    const OutcomeOf<int*> found = OutcomeOf<int*>::success(&made);
    EXPECT_TRUE(found.ok());
    EXPECT_TRUE(static_cast<bool>(found));
    EXPECT_EQ(found.value(), &made);
    EXPECT_TRUE(found.reason().empty());
    EXPECT_TRUE(found.outcome().ok());

    const OutcomeOf<int*> missing =
        OutcomeOf<int*>::failure("the module m.so has no entry e: undefined symbol: e");
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(static_cast<bool>(missing));
    EXPECT_EQ(missing.value(), nullptr);
    EXPECT_EQ(missing.reason(), "the module m.so has no entry e: undefined symbol: e");
    // The outcome without the value tells the same failure.
    const Outcome told = missing.outcome();
    EXPECT_FALSE(told.ok());
    EXPECT_EQ(told.reason(), missing.reason());
}
