#pragma once

namespace testing_support {

// A leaderboard base URL where nothing listens: a test talks to a leaderboard it started itself,
// or to none, never to whatever listens on the default port.
inline constexpr const char* NO_LEADERBOARD_SETTING = "HOST=http://127.0.0.1:9/id/";

}  // namespace testing_support
