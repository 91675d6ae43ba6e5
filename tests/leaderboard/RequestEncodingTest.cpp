/*
 * Runs a table of parameter sets through APIManager::GetStringBodyByObject and compares each
 * result with the exact text expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "leaderboard/APIManager.h"

namespace leaderboard_test {
namespace {

using GAME::APIManager;
using GAME::RequestParams;

// A space becomes %20, not +, and names are encoded as values are. Nothing is sorted, so adding b
// and then a gives b=1&a=2. An empty value keeps its equals sign, and an empty set gives an empty
// string. The lowest 32-bit integer checks that the sign and all ten digits survive.
TEST(RequestEncoding, PercentEncodesEveryByteButTheUnreservedOnesInTheOrderGiven) {
    const struct {
        RequestParams parameters;
        const char* encoded;
    } cases[] = {
        {RequestParams().Add("new_nickname", "C\xC3\xA1 Voi"), "new_nickname=C%C3%A1%20Voi"},
        {RequestParams().Add("new_nickname", "a&b=c"), "new_nickname=a%26b%3Dc"},
        {RequestParams().Add("new_nickname", "   "), "new_nickname=%20%20%20"},
        {RequestParams().Add("k", "AZaz09-._~"), "k=AZaz09-._~"},
        {RequestParams().Add("k", "+/?#%\x7F\xFF"), "k=%2B%2F%3F%23%25%7F%FF"},
        {RequestParams().Add("a key", "").Add("k", ""), "a%20key=&k="},
        {RequestParams().Add("score", 1200).Add("device_id", "D").Add("game_name", "PLINDO"),
         "score=1200&device_id=D&game_name=PLINDO"},
        {RequestParams().Add("b", 1).Add("a", 2), "b=1&a=2"},
        {RequestParams().Add("score", std::numeric_limits<std::int32_t>::min()),
         "score=-2147483648"},
        {RequestParams(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(APIManager::GetStringBodyByObject(c.parameters), c.encoded);
}

}  // namespace
}  // namespace leaderboard_test
