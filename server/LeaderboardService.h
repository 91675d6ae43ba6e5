#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/ApiError.h"
#include "server/Board.h"
#include "server/LineLog.h"
#include "server/PeriodClock.h"
#include "server/RankStore.h"
#include "server/RequestParams.h"
#include "server/TokenBucketLimiter.h"
#include "server/TopListCache.h"

namespace server {

// The leaderboard protocol without the HTTP transport: routes a request by path and method,
// validates it, applies the write rate limit and answers a RankAPI envelope. Thread-safe.
class LeaderboardService {
  public:
    struct Settings {
        std::string basePath = "/id/";
        std::set<std::string> games{"PLINDO"};
        std::size_t topSize = 50;
        double rateLimit = 5;  // writes a second per device and per client address; 0: off
        std::size_t maxBodyBytes = 4096;
        // How long top lists are served from memory; 0: always read from the store.
        std::int64_t topCacheMilliseconds = 1000;
    };

    struct Call {
        std::string method;
        std::string path;   // decoded, without the query
        std::string query;  // raw, after '?'
        std::string body;
        std::string remoteAddress;
    };

    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    LeaderboardService(RankStore& store, const PeriodClock& clock, LineLog& log, Settings settings);

    Answer Handle(const Call& call);

    // The envelope for an error the transport found before a request reached Handle.
    std::string ErrorBody(int status) const;

  private:
    struct Endpoint {
        const char* name;
        bool write;
        Answer (LeaderboardService::*run)(const RequestParams&, const Call&);
    };

    Answer Route(const Call& call);
    Answer GetTop(const RequestParams& params, const Call& call);
    Answer GetTop1(const RequestParams& params, const Call& call);
    Answer UpdateScore(const RequestParams& params, const Call& call);
    Answer UpdateNickname(const RequestParams& params, const Call& call);

    Answer ReadTop(const RequestParams& params, std::size_t topSize);
    Answer BoardAnswer(const std::string& game, const std::string& deviceId, std::size_t topSize,
                       const PeriodWindows& windows);
    TopListCache::Tops Tops(const std::string& game, std::size_t topSize,
                            const PeriodWindows& windows);
    void LimitWrites(const std::string& deviceId, const Call& call);
    Answer Error(int status, MsgCode code, const std::string& message) const;

    static const Endpoint ENDPOINTS[];

    RankStore& store_;
    const PeriodClock& clock_;
    LineLog& log_;
    Settings settings_;
    TokenBucketLimiter limiter_;
    TopListCache topCache_;
};

}  // namespace server
