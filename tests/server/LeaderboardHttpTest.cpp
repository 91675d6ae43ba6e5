// The protocol end to end, over real HTTP on loopback.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "RawConnection.h"
#include "TestServer.h"
#include "server/StoreError.h"
#include "server/Utf8.h"

namespace server::test {
namespace {

using nlohmann::json;

// Both ids have the 8-4-4-4-12 hex layout the server accepts. Several rows of BAD_REQUESTS are
// this one with a digit cut off, a non-hex letter put in or a hyphen moved.
constexpr const char* ALICE = "3f2b8c1e-7a4d-4e9b-9c2a-1b2c3d4e5f60";
constexpr const char* BOB = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

// The parts are joined without percent-encoding, which works because digits, hex letters and
// hyphens stand for themselves in a form body.
std::string ScoreBody(std::int64_t score, const std::string& device) {
    return "score=" + std::to_string(score) + "&device_id=" + device + "&game_name=PLINDO";
}

// Takes ordered_json because it keeps members in the order of the document. Plain json sorts them
// by name, so a check of the declaration order would mean nothing there.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

TEST(LeaderboardHttp, AnswersGetTopWithTheRecordsFieldsInDeclarationOrder) {
    TestServer server;
    // The write comes first so that the lists have an entry to look at. It is an ASSERT because
    // the checks below index the first element of TOP_TODAY.
    ASSERT_EQ(server.Post("update_score", ScoreBody(1200, ALICE))->status, 200);
    auto result = server.Get("get_top", std::string("device_id=") + ALICE + "&game_name=PLINDO");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");

    auto answer = nlohmann::ordered_json::parse(result->body);
    EXPECT_EQ(Keys(answer),
              (std::vector<std::string>{"STATUS", "TIME", "MSG", "TOKEN", "MSG_CODE", "DATA"}));
    EXPECT_EQ(answer["STATUS"], 200);
    EXPECT_EQ(answer["MSG_CODE"], 0);
    EXPECT_EQ(answer["MSG"], "OK");
    EXPECT_EQ(answer["TOKEN"], "");
    // 2024-05-20 10:00:00 UTC. A fixed number can be expected here because the server runs on the
    // test's clock, which stands still until a test advances it.
    EXPECT_EQ(answer["TIME"], 1716199200);
    const auto& data = answer["DATA"];
    EXPECT_EQ(Keys(data), (std::vector<std::string>{
                              "AVATAR_ID", "NICKNAME", "USER_RANK_ALL_TIME", "USER_RANK_MONTH",
                              "USER_RANK_TODAY", "USER_RANK_WEEK", "USER_SCORE_ALL_TIME",
                              "USER_SCORE_MONTH", "USER_SCORE_TODAY", "USER_SCORE_WEEK",
                              "TOP_ALL_TIME", "TOP_MONTH", "TOP_TODAY", "TOP_WEEK"}));
    EXPECT_EQ(Keys(data["TOP_TODAY"][0]),
              (std::vector<std::string>{"NICKNAME", "TODAY", "WEEK", "MONTH", "ALL_TIME",
                                        "AVATAR_ID", "rank"}));
    // Scores and avatar ids inside list entries are JSON strings, while rank and the caller's own
    // USER_ fields are numbers. The comparisons are type-sensitive: 1200 would not equal "1200".
    EXPECT_EQ(data["TOP_TODAY"][0]["TODAY"], "1200");
    EXPECT_EQ(data["TOP_TODAY"][0]["AVATAR_ID"], "0");
    EXPECT_EQ(data["TOP_TODAY"][0]["rank"], 1);
    EXPECT_EQ(data["USER_RANK_WEEK"], 1);
    EXPECT_EQ(data["USER_SCORE_ALL_TIME"], 1200);
}

TEST(LeaderboardHttp, RanksDevicesAndKeepsTheBestScoreOfEach) {
    TestServer server;
    server.Post("update_score", ScoreBody(300, ALICE));
    server.Post("update_score", ScoreBody(900, BOB));
    server.Post("update_score", ScoreBody(100, ALICE));  // lower: changes nothing

    json data = server.Board(ALICE);
    // BOB's 900 stands ahead of ALICE's 300. Had her later 100 replaced the 300, the score below
    // would read 100.
    EXPECT_EQ(data["USER_RANK_TODAY"], 2);
    EXPECT_EQ(data["USER_SCORE_TODAY"], 300);
    // All the posts fall in the same day, so the four periods must hold the same two entries in
    // the same order.
    for (const char* top : {"TOP_TODAY", "TOP_WEEK", "TOP_MONTH", "TOP_ALL_TIME"}) {
        ASSERT_EQ(data[top].size(), 2u) << top;
        EXPECT_EQ(data[top][0]["ALL_TIME"], "900");
        EXPECT_EQ(data[top][1]["ALL_TIME"], "300");
        EXPECT_EQ(data[top][1]["rank"], 2);
    }
    // get_top1: the same record with one entry per list.
    auto one = server.Get("get_top1", std::string("device_id=") + ALICE + "&game_name=PLINDO");
    json top1 = json::parse(one->body)["DATA"];
    EXPECT_EQ(top1["TOP_WEEK"].size(), 1u);
    EXPECT_EQ(top1["TOP_WEEK"][0]["WEEK"], "900");
    // The caller's rank is still 2 although the list was cut to one entry, so it can't be looked
    // up in the returned list.
    EXPECT_EQ(top1["USER_RANK_WEEK"], 2);
}

TEST(LeaderboardHttp, TakesTheNicknameEncodedAsTheGameSendsIt) {
    TestServer server;
    server.Post("update_score", ScoreBody(10, ALICE));
    json fresh = server.Board(ALICE);
    // A new device shows a readable default name, the same on every read.
    std::string defaultName = fresh["NICKNAME"];
    EXPECT_FALSE(defaultName.empty());
    // size() counts bytes, which is stricter than the limit of 20 code points that nicknames are
    // held to.
    EXPECT_LE(defaultName.size(), 20u);
    EXPECT_EQ(server.Board(ALICE)["TOP_TODAY"][0]["NICKNAME"], defaultName);

    // %C3%A1 is the two-byte UTF-8 form of á and %20 is a space, so the name decodes to "Cá Voi".
    // Both the answer to the write and a later read must show it.
    auto result =
        server.Post("update_nickname", std::string("new_nickname=C%C3%A1%20Voi&device_id=") +
                                           ALICE + "&game_name=PLINDO");
    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(json::parse(result->body)["DATA"]["NICKNAME"], "Cá Voi");
    EXPECT_EQ(server.Board(ALICE)["TOP_TODAY"][0]["NICKNAME"], "Cá Voi");

    // Form bodies may also spell a space '+'; surrounding spaces are trimmed; 20 code points fit.
    server.Post("update_nickname",
                std::string("new_nickname=%20%20C%C3%A1+Voi+%26+Co%3D%20&device_id=") + ALICE +
                    "&game_name=PLINDO");
    // Traced through: the two leading and the one trailing %20 are trimmed, each '+' becomes a
    // space, and %26 and %3D become '&' and '='. The body has to be split into pairs before it is
    // decoded, or the decoded '&' would end the nickname early.
    EXPECT_EQ(server.Board(ALICE)["NICKNAME"], "Cá Voi & Co=");
    // Twenty times á is 120 characters as sent and 40 bytes decoded, but 20 code points. A limit
    // counted in bytes would refuse it.
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "%C3%A1";
    server.Post("update_nickname",
                "new_nickname=" + twenty + "&device_id=" + ALICE + "&game_name=PLINDO");
    EXPECT_EQ(Utf8::Length(server.Board(ALICE)["NICKNAME"].get<std::string>()), 20u);
}

// One request that must be refused, with the answer expected for it.
struct BadRequest {
    const char* method;
    const char* endpoint;
    // Sent as the query string of a GET or as the form body of a POST. A DELETE ignores it.
    std::string parameters;
    int status;
    MsgCode code;
    // A fragment that MSG has to contain, not the whole text, so the wording around it may change.
    const char* message;
};

// GoogleTest finds this overload through the namespace of the parameter type, so it must stay
// beside BadRequest. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadRequest& bad, std::ostream* out) {
    *out << bad.method << " " << bad.endpoint << " -> " << bad.status;
}

class LeaderboardHttpBadInput : public testing::TestWithParam<BadRequest> {};

// The nickname goes in exactly as given, so callers encode it themselves. That is what lets the
// table send broken escapes such as %G1.
std::string Nick(const std::string& encoded) {
    return "new_nickname=" + encoded + "&device_id=" + ALICE + "&game_name=PLINDO";
}

// Takes text where ScoreBody takes a number, so that scores which are no number, or too large for
// any integer type, can be sent.
std::string Score(const std::string& text) {
    return "score=" + text + "&device_id=" + ALICE + "&game_name=PLINDO";
}

// 2147483648 is one more than the largest signed 32-bit integer, and %2B5 decodes to "+5", whose
// sign is refused. The 21 letters from a to u are one over the nickname limit. %E2%80%AE is the
// right-to-left override U+202E, valid UTF-8 but refused as a control character. In contrast
// %C3%28 is a broken sequence, %ED%A0%80 a surrogate and %C0%AF an overlong form, so these fail as
// encoding. The empty update_score body lacks every parameter and shows that device_id is reported
// before the score.
const BadRequest BAD_REQUESTS[] = {
    {"GET", "get_top", "game_name=PLINDO", 400, MsgCode::BAD_DEVICE_ID, "device_id is missing"},
    {"GET", "get_top", "device_id=3f2b8c1e-7a4d-4e9b-9c2a-1b2c3d4e5f6&game_name=PLINDO", 400,
     MsgCode::BAD_DEVICE_ID, "UUID"},
    {"GET", "get_top", "device_id=3f2b8c1e-7a4d-4e9b-9c2a-1b2c3d4e5fxz&game_name=PLINDO", 400,
     MsgCode::BAD_DEVICE_ID, "UUID"},
    {"GET", "get_top", "device_id=3f2b8c1e7-a4d-4e9b-9c2a-1b2c3d4e5f60&game_name=PLINDO", 400,
     MsgCode::BAD_DEVICE_ID, "UUID"},
    {"GET", "get_top", std::string("device_id=") + ALICE, 400, MsgCode::UNKNOWN_GAME,
     "game_name is missing"},
    {"GET", "get_top1", std::string("device_id=") + ALICE + "&game_name=plindo", 400,
     MsgCode::UNKNOWN_GAME, "not a game"},
    {"GET", "get_top",
     std::string("device_id=") + ALICE + "&device_id=" + BOB + "&game_name=PLINDO", 400,
     MsgCode::MALFORMED_PARAMETERS, "more than once"},
    {"GET", "get_top", std::string("device_id=") + ALICE + "&game_name=PLINDO%", 400,
     MsgCode::MALFORMED_PARAMETERS, "percent-encoding"},
    {"POST", "update_score", Score("-1"), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", Score("2147483648"), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", Score("99999999999999999999999999999"), 400, MsgCode::BAD_SCORE,
     "whole number"},
    {"POST", "update_score", Score("12a"), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", Score(""), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", Score("%2B5"), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", Score("1e3"), 400, MsgCode::BAD_SCORE, "whole number"},
    {"POST", "update_score", std::string("device_id=") + ALICE + "&game_name=PLINDO", 400,
     MsgCode::BAD_SCORE, "score is missing"},
    {"POST", "update_score", "", 400, MsgCode::BAD_DEVICE_ID, "device_id is missing"},
    {"POST", "update_nickname", Nick("%20%20%20"), 400, MsgCode::BAD_NICKNAME, "empty"},
    {"POST", "update_nickname", Nick(""), 400, MsgCode::BAD_NICKNAME, "empty"},
    {"POST", "update_nickname", Nick("abcdefghijklmnopqrstu"), 400, MsgCode::BAD_NICKNAME,
     "longer than 20"},
    {"POST", "update_nickname", Nick("Ca%0AVoi"), 400, MsgCode::BAD_NICKNAME, "control"},
    {"POST", "update_nickname", Nick("Ca%00Voi"), 400, MsgCode::BAD_NICKNAME, "control"},
    {"POST", "update_nickname", Nick("%E2%80%AEioV"), 400, MsgCode::BAD_NICKNAME, "control"},
    {"POST", "update_nickname", Nick("C%C3%28"), 400, MsgCode::MALFORMED_PARAMETERS, "UTF-8"},
    {"POST", "update_nickname", Nick("%ED%A0%80"), 400, MsgCode::MALFORMED_PARAMETERS, "UTF-8"},
    {"POST", "update_nickname", Nick("%C0%AF"), 400, MsgCode::MALFORMED_PARAMETERS, "UTF-8"},
    {"POST", "update_nickname", Nick("%G1"), 400, MsgCode::MALFORMED_PARAMETERS,
     "percent-encoding"},
    {"GET", "update_score", Score("5"), 405, MsgCode::METHOD_NOT_ALLOWED, "use POST"},
    {"POST", "get_top", std::string("device_id=") + ALICE + "&game_name=PLINDO", 405,
     MsgCode::METHOD_NOT_ALLOWED, "use GET"},
    {"DELETE", "update_nickname", "", 405, MsgCode::METHOD_NOT_ALLOWED, "use POST"},
    {"GET", "get_top2", std::string("device_id=") + ALICE + "&game_name=PLINDO", 404,
     MsgCode::NOT_FOUND, "no such endpoint"},
    {"POST", "update_score", Score(std::string(5000, '1')), 413, MsgCode::BODY_TOO_LARGE, "large"},
};

// Runs once for each row of BAD_REQUESTS, with a new server each time, so no case sees the rate
// limits or data of another.
TEST_P(LeaderboardHttpBadInput, IsRefusedWithAClearEnvelopeAndChangesNothing) {
    const BadRequest& bad = GetParam();
    TestServer server;
    httplib::Client client = server.Client();
    std::string path = std::string("/id/leaderboard/") + bad.endpoint;
    const std::string method = bad.method;
    // The client is used directly because the table also needs methods that don't fit the
    // endpoint.
    httplib::Result result =
        method == "GET"    ? client.Get(path + "?" + bad.parameters)
        : method == "POST" ? client.Post(path, bad.parameters, "application/x-www-form-urlencoded")
                           : client.Delete(path);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, bad.status);
    json answer = json::parse(result->body);
    EXPECT_EQ(answer["STATUS"], bad.status);
    // Several rows share a status, so the code is what tells one kind of refusal from another: a
    // bad score and a bad nickname are both 400.
    EXPECT_EQ(answer["MSG_CODE"], static_cast<int>(bad.code));
    EXPECT_NE(answer["MSG"].get<std::string>().find(bad.message), std::string::npos)
        << answer["MSG"];
    // A refusal still carries DATA with its lists as arrays, so a client can read every answer
    // with the same parser.
    EXPECT_TRUE(answer["DATA"]["TOP_TODAY"].is_array());

    // Read after the refusal, with the id that most of the rows use: a score that slipped through
    // would show up as a total or a list entry.
    json data = server.Board(ALICE);
    EXPECT_EQ(data["USER_SCORE_ALL_TIME"], 0);
    EXPECT_TRUE(data["TOP_ALL_TIME"].empty());
    EXPECT_EQ(data["NICKNAME"], server.Board(ALICE)["NICKNAME"]);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaderboardHttpBadInput, testing::ValuesIn(BAD_REQUESTS),
                         [](const testing::TestParamInfo<BadRequest>& info) {
                             // GoogleTest requires unique names made of letters, digits and
                             // underscores. Endpoint and status repeat between rows, so the index
                             // sets them apart; the first row becomes get_top_400_0.
                             return std::string(info.param.endpoint) + "_" +
                                    std::to_string(info.param.status) + "_" +
                                    std::to_string(info.index);
                         });

// The near misses matter most: a slash after a valid endpoint, a base path with its separator left
// out, and an encoded NUL must all end in the same JSON envelope with status 404.
TEST(LeaderboardHttp, RefusesAnyPathOutsideTheBaseWithNotFound) {
    TestServer server;
    httplib::Client client = server.Client();
    for (const char* path : {"/", "/leaderboard/get_top", "/id/leaderboard/get_top/",
                             "/idleaderboard/get_top", "/id/%00"}) {
        auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(json::parse(result->body)["MSG_CODE"], static_cast<int>(MsgCode::NOT_FOUND));
    }
}

// Sends raw bytes and returns the status line of the answer, or "" when the server closed
// without one.
std::string RawExchange(int port, const std::string& bytes) {
    // A plain socket is used because an HTTP client library would not send requests as malformed
    // as these.
    RawConnection connection(port);
    connection.Send(bytes);
    std::string reply = connection.ReadUntil("\r\n");
    // Cuts off whatever was read beyond the first line. If no line end arrived, find returns npos
    // and substr keeps all there is, which is "" for an empty reply.
    return reply.substr(0, reply.find("\r\n"));
}

TEST(LeaderboardHttp, AnswersHostileRequestsWithoutAServerError) {
    TestServer server;
    // A valid score form. The multipart case sends it under the wrong content type, so if it were
    // accepted, ALICE's total would be 5 at the end of the test.
    const std::string body = std::string("score=5&device_id=") + ALICE + "&game_name=PLINDO";
    // "zz" is not a hexadecimal chunk size. The Content-Length of twenty nines does not fit in 64
    // bits and must be answered as too large, not wrap around to a small number. In the last case
    // 1400 is hexadecimal for 5120, the number of letters that follow, so the chunk is well formed
    // and refused for its size. That holds the body limit for requests that announce no length.
    const std::pair<std::string, std::string> cases[] = {
        {"GARBAGE\r\n\r\n", "HTTP/1.1 400"},
        {"GET /id/leaderboard/get_top?" + std::string(10000, 'a') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 414"},
        {"GET /id/leaderboard/get_top?device_id=%FF%FE&game_name=%C0 HTTP/1.1\r\n\r\n",
         "HTTP/1.1 400"},
        {"POST /id/leaderboard/update_score HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
         "zz\r\n",
         "HTTP/1.1 400"},
        {"POST /id/leaderboard/update_score HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n"
         "\r\n",
         "HTTP/1.1 413"},
        {"POST /id/leaderboard/update_score HTTP/1.1\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\nContent-Type: multipart/form-data\r\n\r\n" + body,
         "HTTP/1.1 400"},
        {"POST /id/leaderboard/update_score HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
             std::string("1400\r\n") + std::string(5120, 'a') + "\r\n0\r\n\r\n",
         "HTTP/1.1 413"},
    };
    for (const auto& [request, expected] : cases) {
        std::string status = RawExchange(server.Port(), request);
        // Compares just the version and the status code, so the reason phrase is free. An empty
        // status, from a connection closed without an answer, fails here too.
        EXPECT_EQ(status.substr(0, expected.size()), expected) << request.substr(0, 80);
    }
    // Still serving, and nothing was written.
    EXPECT_EQ(server.Board(ALICE)["USER_SCORE_ALL_TIME"], 0);
}

TEST(LeaderboardHttp, LimitsWritesPerDeviceAndPerAddress) {
    // The clock stands still between the posts, so nothing refills and the third write must meet
    // an empty bucket however slowly the test runs.
    TestServer server({.rateLimit = 2});
    EXPECT_EQ(server.Post("update_score", ScoreBody(1, ALICE))->status, 200);
    EXPECT_EQ(server.Post("update_score", ScoreBody(2, ALICE))->status, 200);
    auto refused = server.Post("update_score", ScoreBody(3, ALICE));
    EXPECT_EQ(refused->status, 429);
    // The header counts whole seconds, so the shortest useful wait is given as 1 although half a
    // second is enough below.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
    EXPECT_EQ(json::parse(refused->body)["MSG_CODE"], static_cast<int>(MsgCode::RATE_LIMITED));
    // Another device from the same address meets the address's empty bucket; reads go on.
    EXPECT_EQ(server.Post("update_score", ScoreBody(4, BOB))->status, 429);
    // The total is 2, not 3, so the refused write left no trace.
    EXPECT_EQ(server.Board(ALICE)["USER_SCORE_TODAY"], 2);

    // At 2 writes a second, 500 ms give back one. The next post spends it, and the one after is
    // refused again.
    server.Clock().AdvanceMilliseconds(500);
    EXPECT_EQ(server.Post("update_score", ScoreBody(5, ALICE))->status, 200);
    EXPECT_EQ(server.Post("update_score", ScoreBody(6, ALICE))->status, 429);
}

// A last second before local midnight, and which periods besides the day end with it.
struct Rollover {
    // An IANA zone name or a fixed offset such as +07:00.
    const char* zone;
    std::int64_t lastSecond;  // UTC seconds of 23:59:59 in the zone
    bool weekEnds;
    bool monthEnds;
};

void PrintTo(const Rollover& rollover, std::ostream* out) {
    *out << rollover.zone;
}

// Each case runs the same steps around one midnight, in its own zone.
class LeaderboardHttpRollover : public testing::TestWithParam<Rollover> {};

TEST_P(LeaderboardHttpRollover, StartsTheNewPeriodsAtMidnightInTheConfiguredZone) {
    const Rollover& rollover = GetParam();
    // The server starts inside the last second of the day, so the score below is written to the
    // old day.
    TestServer server({.zone = rollover.zone, .startSeconds = rollover.lastSecond});
    server.Post("update_score", ScoreBody(500, ALICE));
    EXPECT_EQ(server.Board(ALICE)["USER_SCORE_TODAY"], 500);

    // The time is now 23:59:59.999. One more millisecond reaches midnight, which pins the boundary
    // from both sides.
    server.Clock().AdvanceMilliseconds(999);
    EXPECT_EQ(server.Board(ALICE)["USER_SCORE_TODAY"], 500) << "still the same day";
    server.Clock().AdvanceMilliseconds(1);
    json data = server.Board(ALICE);
    EXPECT_EQ(data["USER_SCORE_TODAY"], 0);
    // Rank 0 stands for no rank: without a score in the period the device is in no list.
    EXPECT_EQ(data["USER_RANK_TODAY"], 0);
    EXPECT_TRUE(data["TOP_TODAY"].empty());
    // The day ends in every case, the week and the month just where the case says so. New York's
    // Friday keeps the week at 500 and clears the month.
    EXPECT_EQ(data["USER_SCORE_WEEK"], rollover.weekEnds ? 0 : 500);
    EXPECT_EQ(data["USER_SCORE_MONTH"], rollover.monthEnds ? 0 : 500);
    EXPECT_EQ(data["USER_SCORE_ALL_TIME"], 500);
    // The entry stays in the all-time list, but its column for today is back to zero, written as a
    // string like the other scores in a list.
    EXPECT_EQ(data["TOP_ALL_TIME"][0]["TODAY"], "0");
    EXPECT_EQ(data["TOP_ALL_TIME"][0]["ALL_TIME"], "500");
}

INSTANTIATE_TEST_SUITE_P(Zones, LeaderboardHttpRollover,
                         testing::Values(
                             // Tuesday 2024-05-21 23:59:59 at +07: 16:59:59 UTC.
                             Rollover{"Asia/Ho_Chi_Minh", 1716310799, false, false},
                             // Sunday 2024-05-26 23:59:59 at +07:00 ends the ISO week.
                             Rollover{"+07:00", 1716742799, true, false},
                             // Friday 2024-05-31 23:59:59 in New York (EDT, -04) ends the month.
                             Rollover{"America/New_York", 1717214399, false, true},
                             // Sunday 2024-03-31 23:59:59 UTC ends both.
                             Rollover{"UTC", 1711929599, true, true}),
                         [](const testing::TestParamInfo<Rollover>& info) {
                             std::string name = info.param.zone;
                             for (char& c : name) {
                                 // Slashes, colons and signs are not allowed in test names:
                                 // "+07:00" becomes "_07_00". The cast is needed because isalnum
                                 // is undefined for negative char values.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// A store that holds a read until the test lets it go.
class GatedStore : public RankStore {
  public:
    // Reports success at once, before returning, with a null exception pointer.
    void QueueScore(const std::string&, const std::string&, std::int64_t, const PeriodWindows&,
                    Done done) override {
        done(nullptr, {});
    }
    // Fails every nickname change. The error is handed to the callback and not thrown, so the test
    // covers the path on which a queued write fails.
    void QueueNickname(const std::string&, const std::string&, const std::string&,
                       const PeriodWindows&, Done done) override {
        done(std::make_exception_ptr(StoreError("store down")), {});
    }
    // Doesn't wait, so a get_top request is held at one place, ReadOwn.
    Board::Tops ReadTops(const std::string&, const PeriodWindows&, std::size_t) override {
        return {};
    }
    // Announces that a request has arrived, then blocks the calling thread until Release. Neither
    // flag is ever reset, so once the gate is open later reads pass straight through.
    server::Board ReadOwn(const std::string&, const std::string&, const PeriodWindows&) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        // The wait gives up the mutex, which lets Release take it. The predicate guards against
        // spurious wakeups and against a Release that came first.
        changed_.wait(lock, [this] { return released_; });
        return {};
    }
    // Returns at once if a read is already inside, so it doesn't matter which thread gets there
    // first.
    void WaitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        // Both waits share one condition variable, so all waiters are woken and each checks its
        // own flag.
        changed_.notify_all();
    }

  private:
    // Guards both flags; they are read and written with it held.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

TEST(LeaderboardHttp, StoppingFinishesTheRequestsInFlight) {
    // Declared before the server so that it is destroyed after it: the server holds a pointer to
    // this store.
    GatedStore store;
    TestServer server({.store = &store});
    int status = 0;
    // Needs a thread of its own because the request can't finish before Release is called.
    std::thread request([&] {
        auto answer =
            server.Get("get_top", std::string("device_id=") + ALICE + "&game_name=PLINDO");
        // -1 marks a connection that ended without an answer, which is how a stop that drops
        // running requests would show.
        status = answer ? answer->status : -1;
    });
    // Without this the stop could come before the request reached the store, and the test would no
    // longer be about a request in flight.
    store.WaitUntilEntered();
    // Runs on a second thread because a stop that waits for the held request would keep this one
    // from ever reaching Release.
    std::thread stopper([&] { server.Stop(); });
    // Gives the stop time to begin while the read is still held.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    store.Release();
    stopper.join();
    // After the join, status can be read without a lock.
    request.join();
    EXPECT_EQ(status, 200);
}

TEST(LeaderboardHttp, AStoreFailureIsAServiceUnavailableEnvelope) {
    GatedStore store;
    TestServer server({.store = &store});
    // The nickname is valid, so the request passes the checks on its input and reaches the store,
    // which fails it.
    auto result = server.Post("update_nickname", Nick("Otter"));
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(json::parse(result->body)["MSG_CODE"], static_cast<int>(MsgCode::STORE_UNAVAILABLE));
    // The text of the exception goes to the log, where an operator can find the cause behind the
    // 503.
    EXPECT_NE(server.StopAndReadLog().find("store error: store down"), std::string::npos);
}

TEST(LeaderboardHttp, LogsOneLinePerRequestWithoutTheQueryOrTheBody) {
    TestServer server;
    server.Post("update_score", ScoreBody(42, ALICE));
    server.Get("get_top", std::string("device_id=") + ALICE + "&game_name=PLINDO");
    // %0A decodes to a line feed. It has to appear as '?' in the log, or a request could start a
    // line of its own that looks like a genuine entry.
    server.Client().Get("/id/leaderboard/%0Aforged");
    std::string log = server.StopAndReadLog();
    EXPECT_NE(log.find("POST /id/leaderboard/update_score 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /id/leaderboard/get_top 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /id/leaderboard/?forged 404 "), std::string::npos) << log;
    // Each line closes with how long the request took, so the exact text can't be expected, just
    // its unit.
    EXPECT_NE(log.find("ms\n"), std::string::npos);
    EXPECT_EQ(log.find(ALICE), std::string::npos) << "device ids stay out of the log";
    EXPECT_EQ(log.find("score="), std::string::npos) << "nor bodies";
}

}  // namespace
}  // namespace server::test
