#pragma once

namespace testing_support {

// The leaderboard HOST of every test that starts no server of its own: the discard port, which
// nothing listens on unless root opens it. The built-in host may be another engineer's running
// server, which a test must never reach.
inline constexpr const char* CLOSED_HOST = "http://127.0.0.1:9/id/";
inline constexpr const char* CLOSED_HOST_SETTING = "HOST=http://127.0.0.1:9/id/";

}  // namespace testing_support
