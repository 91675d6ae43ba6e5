#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/ApiError.h"
#include "server/Board.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/HttpRoutes.h"
#include "server/LineLog.h"
#include "server/PeriodClock.h"
#include "server/RankStore.h"
#include "server/RequestParams.h"
#include "server/TokenBucketLimiter.h"
#include "server/TopListCache.h"

namespace server {

// The leaderboard protocol on the HTTP server's route table: validates a request, applies the
// write rate limit and answers a RankAPI envelope. Thread-safe.
class LeaderboardService {
  public:
    struct Settings {
        std::string basePath = "/id/";
        std::set<std::string> games{"PLINDO"};
        std::size_t topSize = 50;
        double rateLimit = 5;  // writes a second per device and per client address; 0: off
        // How long top lists are served from memory; 0: always read from the store.
        std::int64_t topCacheMilliseconds = 1000;
    };

    LeaderboardService(RankStore& store, const PeriodClock& clock, LineLog& log, Settings settings);

    // Adds the four endpoints below the base path, and makes every refusal of the table (404,
    // 405, the transport's own) an envelope too.
    void Register(HttpRoutes& routes);

  private:
    using Answer = HttpResponse;

    struct Endpoint {
        const char* name;
        bool write;
        void (LeaderboardService::*run)(const RequestParams&, const HttpRequest&,
                                        const HttpResponder&);
    };

    // Runs answer, or answers the failure it (or a store before it) threw.
    void Reply(const HttpResponder& responder, std::exception_ptr failure,
               const std::function<void()>& answer);
    void Route(const Endpoint& endpoint, const HttpRequest& request,
               const HttpResponder& responder);
    Answer ErrorPage(int status, const std::string& allow) const;
    void GetTop(const RequestParams& params, const HttpRequest& request,
                const HttpResponder& responder);
    void GetTop1(const RequestParams& params, const HttpRequest& request,
                 const HttpResponder& responder);
    void UpdateScore(const RequestParams& params, const HttpRequest& request,
                     const HttpResponder& responder);
    void UpdateNickname(const RequestParams& params, const HttpRequest& request,
                        const HttpResponder& responder);

    void ReadTop(const RequestParams& params, std::size_t topSize, const HttpResponder& responder);
    Answer StandingsAnswer(const std::string& deviceId, Board board,
                           const TopListCache::Tops& tops);
    // Hands the top lists to ready: the cached ones at once, else those of the store when they
    // come (on a loop, without waiting), or what failed. On a loop, callers that find no lists
    // while one of its reads of them is out wait for that read.
    using TopsReady = std::function<void(std::exception_ptr failure, TopListCache::Tops tops)>;
    void WithTops(const std::string& game, std::size_t topSize, const PeriodWindows& windows,
                  TopsReady ready);
    struct TopsWaiting;
    static bool Changed(const Board& after, std::int64_t score);
    void LimitWrites(const std::string& deviceId, const HttpRequest& request);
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
