/*
 * Turns HTTP requests into store operations and their results into JSON envelopes. A handler set
 * up by Register enters Reply, which runs Route; Route parses the parameters and calls the
 * endpoint's method. That method validates its input and queues work on the store, and the store's
 * callback goes through Reply again, so exceptions on either side of the wait become answers in
 * one place. Reads fetch the top lists through the cache and then the device's own standing;
 * writes pass the rate limiter first and report to the cache before they answer.
 */
#include "server/LeaderboardService.h"

#include <map>
#include <memory>
#include <vector>

#include "server/DefaultNickname.h"
#include "server/FormData.h"
#include "server/HttpLoop.h"
#include "server/RankApiFormat.h"
#include "server/StoreError.h"

namespace server {

namespace {

// One row of the table below. Statuses may share a code, as 414 and 431 do, and then the message
// tells them apart.
struct Generic {
    int status;
    MsgCode code;
    const char* message;
};

// Answers that need no detail, also for errors the HTTP server finds on its own.
constexpr Generic GENERIC[] = {
    {404, MsgCode::NOT_FOUND, "no such endpoint"},
    {413, MsgCode::BODY_TOO_LARGE, "request body too large"},
    {414, MsgCode::BAD_REQUEST, "request URI too long"},
    {431, MsgCode::BAD_REQUEST, "request headers too large"},
    {500, MsgCode::INTERNAL_ERROR, "internal error"},
};

constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded";
constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// A status without a row, such as 400, keeps its number and gets BAD_REQUEST with "bad request".
ApiError GenericError(int status) {
    for (const Generic& generic : GENERIC) {
        if (generic.status == status)
            return ApiError(status, generic.code, generic.message);
    }
    return ApiError(status, MsgCode::BAD_REQUEST, "bad request");
}

}  // namespace

// The write flag decides three things: POST or GET, whether the parameters come from the body or
// the query, and whether Content-Type is checked. The handlers keep references to these rows,
// which works because the array is static.
const LeaderboardService::Endpoint LeaderboardService::ENDPOINTS[] = {
    {"leaderboard/get_top", false, &LeaderboardService::GetTop},
    {"leaderboard/get_top1", false, &LeaderboardService::GetTop1},
    {"leaderboard/update_score", true, &LeaderboardService::UpdateScore},
    {"leaderboard/update_nickname", true, &LeaderboardService::UpdateNickname},
};

// The limiter and the cache are built from settings_, not from the parameter, which has been moved
// from by then. Members are initialised in the order of their declaration, so settings_ must stay
// declared before both.
LeaderboardService::LeaderboardService(RankStore& store, const PeriodClock& clock, LineLog& log,
                                       Settings settings)
    : store_(store),
      clock_(clock),
      log_(log),
      settings_(std::move(settings)),
      limiter_(settings_.rateLimit),
      topCache_(settings_.topCacheMilliseconds) {}

LeaderboardService::Answer LeaderboardService::Error(int status, MsgCode code,
                                                     const std::string& message) const {
    // The two null pointers stand for the board and the top lists, which an error does not carry.
    return {status,
            {{"Content-Type", JSON_TYPE}},
            RankApiFormat::Answer(status, code, message, clock_.NowSeconds(), nullptr, nullptr)};
}

LeaderboardService::Answer LeaderboardService::ErrorPage(int status,
                                                         const std::string& allow) const {
    // Only 405 has a list of methods to show, so it is handled apart, with the list in both the
    // message and the Allow header.
    if (status == 405) {
        Answer answer = Error(405, MsgCode::METHOD_NOT_ALLOWED, "method not allowed; use " + allow);
        answer.headers.emplace_back("Allow", allow);
        return answer;
    }
    ApiError error = GenericError(status);
    return Error(status, error.Code(), error.what());
}

void LeaderboardService::Register(HttpRoutes& routes) {
    for (const Endpoint& endpoint : ENDPOINTS) {
        // The handler captures this, so the service must outlive the dispatching of requests
        // through the table.
        routes.Add(endpoint.write ? "POST" : "GET", settings_.basePath + endpoint.name,
                   [this, &endpoint](HttpRequest& request, HttpResponder responder) {
                       Reply(responder, nullptr, [&] { Route(endpoint, request, responder); });
                   });
    }
    routes.SetErrorPage(
        [this](int status, const std::string& allow) { return ErrorPage(status, allow); });
}

// A stored failure is rethrown here so that the same catch clauses sort it as sort what answer
// throws. With a failure set, answer does not run. It is called before Reply returns, so callers
// may pass lambdas that capture locals by reference.
void LeaderboardService::Reply(const HttpResponder& responder, std::exception_ptr failure,
                               const std::function<void()>& answer) {
    try {
        if (failure)
            std::rethrow_exception(failure);
        answer();
    } catch (const ApiError& error) {
        Answer refusal = Error(error.Status(), error.Code(), error.what());
        if (error.Status() == 429)
            refusal.headers.emplace_back("Retry-After", "1");
        responder.Send(std::move(refusal));
    } catch (const StoreError& error) {
        // The store's own text goes to the log only; the client gets a fixed message. Other
        // exceptions are treated likewise below.
        log_.Write(std::string("store error: ") + error.what());
        responder.Send(
            Error(503, MsgCode::STORE_UNAVAILABLE, "the leaderboard store is unavailable"));
    } catch (const std::exception& error) {
        log_.Write(std::string("internal error: ") + error.what());
        responder.Send(ErrorPage(500, ""));
    }
}

void LeaderboardService::Route(const Endpoint& endpoint, const HttpRequest& request,
                               const HttpResponder& responder) {
    if (endpoint.write) {
        std::string_view type = request.Header("Content-Type");
        // Parameters of the type are cut off: "application/x-www-form-urlencoded ; charset=utf-8"
        // is compared without the semicolon, what follows it and the space before it. Without a
        // semicolon find gives npos and substr keeps the whole text.
        type = type.substr(0, type.find(';'));
        while (type.ends_with(' '))
            type.remove_suffix(1);
        // A request that names no type is let through and its body read as a form.
        if (!type.empty() && type != FORM_TYPE) {
            throw ApiError(400, MsgCode::MALFORMED_PARAMETERS,
                           std::string("the body must be ") + FORM_TYPE);
        }
    }
    // Reads take the query, writes the form body; each ignores the other.
    FormData form = endpoint.write ? FormData::Parse(request.body, FormData::Plus::SPACE)
                                   : FormData::Parse(request.query, FormData::Plus::LITERAL);
    RequestParams params(std::move(form), settings_.games);
    (this->*endpoint.run)(params, request, responder);
}

// Asks for both buckets in one call. The prefixes keep a device id that reads like an address from
// sharing that address's bucket. The throw reaches the client through Reply, which adds
// Retry-After.
void LeaderboardService::LimitWrites(const std::string& deviceId, const HttpRequest& request) {
    if (!limiter_.TryTake({"device " + deviceId, "address " + request.remoteAddress},
                          clock_.NowMilliseconds())) {
        throw ApiError(429, MsgCode::RATE_LIMITED, "too many writes; try again in a second");
    }
}

// Per loop, the callers waiting for each read of top lists that is out. Held by each read, as
// a loop may drop it before its Redis connection, whose end answers the reads still out.
struct LeaderboardService::TopsWaiting : std::enable_shared_from_this<TopsWaiting> {
    // An entry lives from the first caller's miss until the callback of its read; its vector holds
    // that caller and those who joined since.
    std::map<std::string, std::vector<TopsReady>> byLists;
};

void LeaderboardService::WithTops(const std::string& game, std::size_t topSize,
                                  const PeriodWindows& windows, TopsReady ready) {
    std::string windowKeys;
    // The window keys are part of what is looked up, so lists of other periods are not taken for
    // the current ones.
    for (const PeriodWindow& window : windows)
        windowKeys += window.key + " ";
    std::uint64_t writesSeen = 0;
    // Taken before the read and given to Keep with its result, so the cache is told when the read
    // began, not when its reply came.
    std::int64_t now = clock_.NowMilliseconds();
    TopListCache::Tops tops = topCache_.Find(game, windowKeys, topSize, now, writesSeen);
    if (tops) {
        ready(nullptr, std::move(tops));
        return;
    }
    // A write that changed the lists leaves none to show meanwhile: one read serves the loop.
    std::string key = game + " " + windowKeys + std::to_string(topSize);
    // Off a loop the object is new on each call, so the list below has one entry and the caller
    // does its own read.
    std::shared_ptr<TopsWaiting> readers =
        HttpLoop::Current()
            ? HttpLoop::Current()
                  ->Keep<TopsWaiting>(this, [] { return std::make_shared<TopsWaiting>(); })
                  .shared_from_this()
            : std::make_shared<TopsWaiting>();
    std::vector<TopsReady>& waiting = readers->byLists[key];
    waiting.push_back(std::move(ready));
    // Only the first caller goes on to the store; the callback of its read also answers those who
    // joined later.
    if (waiting.size() > 1)
        return;
    store_.QueueReadTops(game, windows, topSize,
                         [this, game, windowKeys, topSize, now, writesSeen, key, readers](
                             std::exception_ptr failure, const Board::Tops& read) {
                             TopListCache::Tops lists;
                             // After a failure lists stays null and nothing is cached; every
                             // waiting caller gets the failure.
                             if (!failure) {
                                 // The lists are turned into JSON once per read, and answers share
                                 // that text.
                                 std::string json = RankApiFormat::TopLists(read);
                                 lists = std::make_shared<const TopListCache::Lists>(
                                     TopListCache::Lists{read, std::move(json)});
                                 topCache_.Keep(game, windowKeys, topSize, lists, now, writesSeen);
                             }
                             // The callers are moved out and the entry erased before the first one
                             // is called, so a caller that asks for the same lists again starts a
                             // new read instead of joining one that has finished.
                             auto found = readers->byLists.find(key);
                             std::vector<TopsReady> waited = std::move(found->second);
                             readers->byLists.erase(found);
                             for (const TopsReady& reader : waited)
                                 reader(failure, lists);
                         });
}

// Takes the board by value because it may fill in a default nickname. With lists, the body comes
// in three parts: the head with the board, the lists' JSON, and the closing text. The pointer to
// the JSON shares ownership of the whole lists object, so the text outlives its place in the cache
// until it is sent.
LeaderboardService::Answer LeaderboardService::StandingsAnswer(const std::string& deviceId,
                                                               Board board,
                                                               const TopListCache::Tops& tops) {
    if (board.nickname.empty())
        board.nickname = DefaultNickname::For(deviceId);
    if (!tops) {
        return {
            200,
            {{"Content-Type", JSON_TYPE}},
            RankApiFormat::Answer(200, MsgCode::OK, "OK", clock_.NowSeconds(), &board, nullptr)};
    }
    // The lists' text is shared by every answer that shows them, not copied into each.
    return {200,
            {{"Content-Type", JSON_TYPE}},
            RankApiFormat::AnswerHead(200, MsgCode::OK, "OK", clock_.NowSeconds(), board, 0),
            std::shared_ptr<const std::string>(tops, &tops->json),
            RankApiFormat::ANSWER_END};
}

// Returns before the answer is ready, so the callbacks hold copies of the responder, the ids and
// the windows rather than references to the request's data.
void LeaderboardService::ReadTop(const RequestParams& params, std::size_t topSize,
                                 const HttpResponder& responder) {
    std::string deviceId = params.DeviceId();
    std::string game = params.Game();
    // Read once and used for both steps, so the lists and the device's standing cover the same
    // periods even if one ends between the two reads.
    PeriodWindows windows = clock_.Current();
    // A store that reads without waiting answers when its replies come.
    WithTops(game, topSize, windows,
             [this, responder, game, deviceId, windows](std::exception_ptr failure,
                                                        TopListCache::Tops tops) {
                 if (failure) {
                     // The empty function is not run, as Reply rethrows the failure first.
                     Reply(responder, failure, [] {});
                     return;
                 }
                 // The device's standing is read from the store for each request, even when the
                 // lists came from memory.
                 store_.QueueReadOwn(game, deviceId, windows,
                                     [this, responder, deviceId, tops](std::exception_ptr failure,
                                                                       const Board& board) {
                                         Reply(responder, failure, [&] {
                                             responder.Send(StandingsAnswer(deviceId, board, tops));
                                         });
                                     });
             });
}

void LeaderboardService::GetTop(const RequestParams& params, const HttpRequest&,
                                const HttpResponder& responder) {
    ReadTop(params, settings_.topSize, responder);
}

// The same answer with top lists of one entry each.
void LeaderboardService::GetTop1(const RequestParams& params, const HttpRequest&,
                                 const HttpResponder& responder) {
    // The size is part of the lookup in WithTops, so these lists are read and kept apart from
    // those of get_top.
    ReadTop(params, 1, responder);
}

void LeaderboardService::UpdateScore(const RequestParams& params, const HttpRequest& request,
                                     const HttpResponder& responder) {
    std::string deviceId = params.DeviceId();
    std::string game = params.Game();
    std::int64_t score = params.Score();
    // Limited only after the parameters have been read, so a request refused for a bad one takes
    // nothing from the buckets.
    LimitWrites(deviceId, request);
    PeriodWindows windows = clock_.Current();
    // Answered once the store has the score for good.
    store_.QueueScore(
        game, deviceId, score, windows,
        [this, responder, game, deviceId, score](std::exception_ptr failure, const Board& board) {
            Reply(responder, failure, [&] {
                // The cache hears of the write before the answer goes out, so it already knows of
                // it when the client can next ask.
                if (Changed(board, score))
                    topCache_.Written(game, deviceId, score);
                // Where the score placed the device; the top lists are left out.
                responder.Send(StandingsAnswer(deviceId, board, nullptr));
            });
        });
}

// A score the device had already beaten in every period changed no list; one that set a
// period's score (or equals it) may have.
bool LeaderboardService::Changed(const Board& after, std::int64_t score) {
    // The standings are those after the write. A score of 500 against 500 and 900 gives true, as
    // it equals the first; against 700 and 900 it gives false, and the cached lists are left
    // alone.
    for (const Board::Standing& standing : after.standings) {
        if (standing.score <= score)
            return true;
    }
    return false;
}

void LeaderboardService::UpdateNickname(const RequestParams& params, const HttpRequest& request,
                                        const HttpResponder& responder) {
    std::string deviceId = params.DeviceId();
    std::string game = params.Game();
    std::string nickname = params.Nickname();
    LimitWrites(deviceId, request);
    store_.QueueNickname(
        game, deviceId, nickname, clock_.Current(),
        [this, responder, game, deviceId](std::exception_ptr failure, const Board& board) {
            Reply(responder, failure, [&] {
                // There is no score to compare here, so each nickname the store accepted is
                // reported, with nullopt in the score's place.
                topCache_.Written(game, deviceId, std::nullopt);
                responder.Send(StandingsAnswer(deviceId, board, nullptr));
            });
        });
}

}  // namespace server
