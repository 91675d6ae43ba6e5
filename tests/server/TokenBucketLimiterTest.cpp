/*
 * Exercises the limiter with times in milliseconds passed in by the test, so refills are exact and
 * nothing sleeps. The constructor's number is both the burst and the tokens refilled per second.
 */
#include <gtest/gtest.h>

#include "server/TokenBucketLimiter.h"

namespace server::test {
namespace {

TEST(TokenBucketLimiter, AllowsABurstOfNThenNASecond) {
    TokenBucketLimiter limiter(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.TryTake({"a"}, 1000)) << i;
    EXPECT_FALSE(limiter.TryTake({"a"}, 1000));
    // At 3 a second, 332 ms refill 0.996 of a token and 334 ms refill 1.002.
    EXPECT_FALSE(limiter.TryTake({"a"}, 1332));
    EXPECT_TRUE(limiter.TryTake({"a"}, 1334));  // a third of a second refills one token
    EXPECT_FALSE(limiter.TryTake({"a"}, 1334));
    // A long pause refills only up to the burst.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.TryTake({"a"}, 60000)) << i;
    // Uncapped, the pause of 58.666 seconds would have refilled nearly 176 tokens.
    EXPECT_FALSE(limiter.TryTake({"a"}, 60000));
}

TEST(TokenBucketLimiter, TakesFromAllNamedBucketsOrFromNone) {
    TokenBucketLimiter limiter(1);
    EXPECT_TRUE(limiter.TryTake({"device 1", "address"}, 0));
    EXPECT_FALSE(limiter.TryTake({"device 2", "address"}, 0));
    // Device 2 lost nothing when the address refused it.
    EXPECT_TRUE(limiter.TryTake({"device 2"}, 0));
    // Its only token went with the first call.
    EXPECT_FALSE(limiter.TryTake({"device 1"}, 0));
}

TEST(TokenBucketLimiter, AClockSetBackDoesNotDrainABucket) {
    TokenBucketLimiter limiter(2);
    EXPECT_TRUE(limiter.TryTake({"a"}, 50000));
    EXPECT_TRUE(limiter.TryTake({"a"}, 10000));
    EXPECT_FALSE(limiter.TryTake({"a"}, 10000));
    // Refilling goes on from the earlier time: 500 ms at 2 a second is one token.
    EXPECT_TRUE(limiter.TryTake({"a"}, 10500));
}

TEST(TokenBucketLimiter, RateZeroLetsEverythingThrough) {
    TokenBucketLimiter limiter(0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(limiter.TryTake({"a"}, 0));
}

}  // namespace
}  // namespace server::test
