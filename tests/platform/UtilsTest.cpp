/*
 * Checks small helpers for number grouping, random integers, time stamps and positions. The
 * grouping and distance checks need no runtime, while those that draw random numbers, read the
 * clock or place nodes build a HeadlessRuntime first.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/Helper.h"
#include "platform/PositionUtils.h"
#include "platform/Utils.h"
#include "support/HeadlessRuntime.h"

using TROX::Utils;

TEST(Utils, NumberWithCommasGroupsThousandsWithDots) {
    const std::pair<long long, const char*> numbers[] = {
        {1234567, "1.234.567"}, {999, "999"},
        {-1234, "-1.234"},      {0, "0"},
        {1000, "1.000"},        {2147483647, "2.147.483.647"},
        {2147483648LL, "0"},  // beyond 32 bits
    };
    for (const auto& [n, text] : numbers)
        EXPECT_EQ(Utils::NumberWithCommas(n), text) << n;
    EXPECT_EQ(Utils::NumberWithCommas(std::nullopt), "0");
    // Text must be a number as a whole: "12ab" gives "0" rather than 12, and 99999999999 gives "0"
    // because it does not fit 32 bits.
    const std::pair<const char*, const char*> texts[] = {
        {"12345", "12.345"}, {"12ab", "0"}, {"", "0"}, {"99999999999", "0"}, {"-5000", "-5.000"}};
    for (const auto& [in, text] : texts)
        EXPECT_EQ(Utils::NumberWithCommas(std::string_view(in)), text) << in;
}

TEST(Helper, NumberWithCommasGroupsOnlyBeforeTheFirstDot) {
    EXPECT_EQ(TROX::Helper::NumberWithCommas(1234567), "1.234.567");
    EXPECT_EQ(TROX::Helper::NumberWithCommas("1234567.891"), "1.234.567.891");
}

TEST(Utils, GetRandomIntIncludesBothBoundsAndRejectsAnEmptyRange) {
    testing_support::HeadlessRuntime rt;
    std::set<int> seen;
    // If 0 and 1 are equally likely, 200 draws practically never miss one of them.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Utils::GetRandomInt(3, 3), 3);
        seen.insert(Utils::GetRandomInt(0, 1));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    try {
        Utils::GetRandomInt(5, 4);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "min must be less than or equal to max");
    }
}

TEST(Utils, TimeStampsFollowTheLocalWallClock) {
    testing_support::HeadlessRuntime rt(nullptr, 1, 1'798'016'400);
    // 0.75 is exact in binary, so the millisecond stamp can be compared exactly: 1798016400 * 1000
    // + 750. The stamp in seconds drops the fraction.
    rt.Frames(1, 0.75f);
    EXPECT_EQ(Utils::GetCurrentTimeStamp(), 1'798'016'400);
    EXPECT_DOUBLE_EQ(Utils::GetCurrentTimeStampMilisecond(), 1'798'016'400'750.0);
    EXPECT_EQ(TROX::Helper::GetCurrentTimeStamp(), Utils::GetCurrentTimeStamp());
}

TEST(PositionUtils, DistanceAndNodeConversions) {
    EXPECT_FLOAT_EQ(TROX::PositionUtils::GetDistanceTwoPosition({0, 0, 0}, {3, 4, 12}), 13);
    testing_support::HeadlessRuntime rt;
    engine::Node* a = rt.Scene().CreateNode("a");
    a->SetLocalPosition({100, -200, 0});
    engine::Node* b = rt.Scene().CreateNode("b");
    b->SetLocalPosition({130, -150, 0});
    // Both nodes are roots, so the result is b minus a: 130 - 100 = 30 and -150 - (-200) = 50.
    const engine::Vec3 inA = TROX::PositionUtils::GetLocalPositionOfBInA(*b, *a);
    EXPECT_FLOAT_EQ(inA.x, 30);
    EXPECT_FLOAT_EQ(inA.y, 50);
    // 720 x 1280 screen: the world origin is the screen's centre, y up.
    const engine::Vec3 screen = TROX::PositionUtils::GetScreenPositionFromWorld(*a);
    // From the centre, 720 / 2 + 100 = 460 and 1280 / 2 - 200 = 440.
    EXPECT_FLOAT_EQ(screen.x, 460);
    EXPECT_FLOAT_EQ(screen.y, 440);
    const engine::Vec3 local = TROX::PositionUtils::GetLocalPositionFromScreen(*a, screen);
    EXPECT_NEAR(local.x, 0, 1e-4);
}
