// What the client makes of answers and non-answers, against a stub server in the test.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ClientHarness.h"
#include "StubServer.h"
#include "leaderboard/APIManager.h"

namespace leaderboard_test {
namespace {

using GAME::APIInitialization;
using GAME::RequestParams;

// {"STATUS":1,"MSG":"packed"}, compressed as gzip and as zlib ("deflate" in HTTP).
constexpr char PACKED_TEXT[] = R"({"STATUS":1,"MSG":"packed"})";
constexpr unsigned char GZIPPED[] = {
    0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xab, 0x56, 0x0a, 0x0e, 0x71, 0x0c,
    0x09, 0x0d, 0x56, 0xb2, 0x32, 0xd4, 0x51, 0xf2, 0x0d, 0x76, 0x57, 0xb2, 0x52, 0x2a, 0x48, 0x4c,
    0xce, 0x4e, 0x4d, 0x51, 0xaa, 0x05, 0x00, 0xef, 0x5a, 0x0c, 0x83, 0x1b, 0x00, 0x00, 0x00};
constexpr unsigned char DEFLATED[] = {0x78, 0x9c, 0xab, 0x56, 0x0a, 0x0e, 0x71, 0x0c, 0x09,
                                      0x0d, 0x56, 0xb2, 0x32, 0xd4, 0x51, 0xf2, 0x0d, 0x76,
                                      0x57, 0xb2, 0x52, 0x2a, 0x48, 0x4c, 0xce, 0x4e, 0x4d,
                                      0x51, 0xaa, 0x05, 0x00, 0x68, 0x5e, 0x07, 0xc9};

// Sent with every numeric status, 200 included: a STATUS of 0 inside a successful answer shows
// that the client does not look into the JSON.
constexpr char REJECTED[] = R"({"STATUS":0,"MSG_CODE":7,"MSG":"rejected"})";
// Longer than the one-second timeout the timeout case sets.
constexpr auto SLOW_ANSWER = std::chrono::milliseconds(1600);

// N comes from the array type, so zero bytes inside the data are kept. A string built from the
// pointer alone would end at the first of them.
template <std::size_t N>
std::string Bytes(const unsigned char (&bytes)[N]) {
    return std::string(reinterpret_cast<const char*>(bytes), N);
}

// Answers by the first segment after /id/ (the test's HOST carries it): a status number, "slow",
// "gzip", "deflate", or "size-N" (N bytes of JSON text, which the stub gzips on the way).
void Answer(const httplib::Request& request, httplib::Response& response) {
    // "/id/" is four characters long, so the segment starts at index 4. For
    // /id/404/leaderboard/get_top the next slash is at 7, and 7 - 4 = 3 characters give "404".
    const std::string kind = request.path.substr(4, request.path.find('/', 4) - 4);
    if (kind.starts_with("size-")) {
        // Spaces between brackets are valid JSON of any length from 2 up, and they compress to
        // very little. N must not be 0, because front() and back() need a character to write to.
        std::string text(std::stoul(kind.substr(5)), ' ');
        text.front() = '[';
        text.back() = ']';
        response.set_content(text, "application/json");
    } else if (kind == "slow") {
        // Holds back the whole answer, headers included, so the client sees silence and not a slow
        // trickle.
        std::this_thread::sleep_for(SLOW_ANSWER);
        response.set_content(PACKED_TEXT, "application/json");
    } else if (kind == "gzip" || kind == "deflate") {
        // Octet-stream, so that the stub does not compress it a second time.
        response.set_content(kind == "gzip" ? Bytes(GZIPPED) : Bytes(DEFLATED),
                             "application/octet-stream");
        // Names the compression to the client; without this header the packed bytes would arrive
        // as if they were the text itself.
        response.set_header("Content-Encoding", kind);
    } else {
        // Whatever matched no word above has to be a number here, since std::stoi throws on other
        // text.
        response.status = std::stoi(kind);
        response.set_content(REJECTED, "application/json");
    }
}

// The border lies between 399 and 400. Below it the caller gets the body as it came; from 400 on
// it gets the HTTP status line as the failure text, and the body is not passed on.
TEST(Transport, JudgesAnAnswerByItsHttpStatusAndNeverByItsJson) {
    StubServer stub(Answer);
    const struct {
        const char* status;
        std::optional<std::string> failure;  // none: a success with the body
    } cases[] = {
        {"200", std::nullopt},
        {"201", std::nullopt},
        {"399", std::nullopt},
        {"400", "HTTP/1.1 400 Bad Request"},
        {"404", "HTTP/1.1 404 Not Found"},
        {"500", "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The status becomes a path segment of the host, so the stub can tell the cases apart
        // while the client builds its paths as usual.
        ClientHarness client(stub.BaseUrl() + c.status + "/");
        for (auto operation : {&APIInitialization::GetTop, &APIInitialization::UpdateScore}) {
            const Outcome outcome = client.Call(operation, RequestParams().Add("score", 1));
            // Together the two counts must be 1: a call that reports both ways, twice or not at
            // all fails here, before the text is compared.
            EXPECT_EQ(outcome.Successes() + outcome.Failures(), 1);
            // With no failure given, value_or falls back to REJECTED, the body expected from a
            // success.
            EXPECT_EQ(outcome.Text(), c.failure.value_or(REJECTED));
            EXPECT_EQ(outcome.Failures(), c.failure ? 1 : 0);
        }
    }
}

TEST(Transport, NoServerAtAllIsAFailureWithCurlsReason) {
    std::string host;
    {
        // The inner scope matters: the destructor stops the server and joins its thread, so the
        // port is closed before the client is even built.
        StubServer gone(Answer);
        host = gone.BaseUrl();  // a port nobody listens on once the stub has stopped
    }
    ClientHarness client(host);
    const Outcome outcome = client.Call(&APIInitialization::GetTop, RequestParams());
    EXPECT_EQ(outcome.Failures(), 1);
    // The first letter is left out so that both "Connection" and "connect" match, whichever
    // wording the installed curl uses.
    EXPECT_NE(outcome.Text().find("onnect"), std::string::npos) << outcome.Text();
}

TEST(Transport, GivesUpOnASilentServerAfterTheTimeout) {
    StubServer stub(Answer);
    ClientHarness client(stub.BaseUrl() + "slow/");
    // Set before the call, and shorter than the stub's 1.6 s delay, so the timeout is reached
    // before any answer can arrive.
    client.Api().Manager().TIMEOUT_REQUEST_SECOND = 1;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = client.Call(&APIInitialization::GetTop, RequestParams());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.Failures(), 1);
    EXPECT_NE(outcome.Text().find("timed out"), std::string::npos) << outcome.Text();
    // The 1 s setting, not the 30 s default; the upper bound leaves room for a loaded machine.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(Transport, AsksForCompressedAnswersAndInflatesThem) {
    StubServer stub(Answer);
    for (const char* encoding : {"gzip", "deflate"}) {
        SCOPED_TRACE(encoding);
        ClientHarness client(stub.BaseUrl() + encoding + "/");
        // One operation goes out as GET and the other as POST, so both ways of sending have to ask
        // for compression and undo it.
        for (auto operation : {&APIInitialization::GetTop, &APIInitialization::UpdateNickname}) {
            const Outcome outcome =
                client.Call(operation, RequestParams().Add("new_nickname", "C\xC3\xA1 Voi"));
            EXPECT_EQ(outcome.Successes(), 1);
            EXPECT_EQ(outcome.Text(), PACKED_TEXT);
        }
    }
    const auto seen = stub.Requests();
    // Two encodings times two operations. It is an ASSERT because the indexed reads below would
    // run past the end of a shorter list.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& request : seen) {
        SCOPED_TRACE(request.method);
        ASSERT_EQ(request.headers.count("Accept-Encoding"), 1u);
        EXPECT_EQ(request.headers.find("Accept-Encoding")->second, "gzip,deflate");
    }
    // The calls run one after another, so entries 0 and 1 are the gzip pair, GET first. The same
    // encoded parameters travel in the query of the GET, whose body stays empty, and in the body
    // of the POST, whose target has no query.
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/id/gzip/leaderboard/get_top?new_nickname=C%C3%A1%20Voi");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].target, "/id/gzip/leaderboard/update_nickname");
    EXPECT_EQ(seen[1].body, "new_nickname=C%C3%A1%20Voi");
    ASSERT_EQ(seen[1].headers.count("Content-Type"), 1u);
    EXPECT_EQ(seen[1].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
}

TEST(Transport, AnAnswerThatInflatesPastTheCapFailsAsANetworkFailure) {
    StubServer stub(Answer);
    const std::size_t cap = engine::CurlHttpClient::MAX_ANSWER_BYTES;
    // Tests both sides of the limit: an answer of exactly the cap passes whole, and one byte more
    // fails. The text is nearly all spaces and shrinks to a fraction on the wire, so a limit that
    // counted the compressed bytes would let both through.
    for (const std::size_t size : {cap, cap + 1}) {
        SCOPED_TRACE(size);
        ClientHarness client(stub.BaseUrl() + "size-" + std::to_string(size) + "/");
        const Outcome outcome = client.Call(&APIInitialization::GetTop, RequestParams());
        if (size == cap) {
            EXPECT_EQ(outcome.Successes(), 1);
            EXPECT_EQ(outcome.Text().size(), cap);
        } else {
            EXPECT_EQ(outcome.Failures(), 1);
            EXPECT_NE(outcome.Text().find("larger than"), std::string::npos) << outcome.Text();
        }
    }
}

// Destroying the node that owns an API must drop its request in flight, so that neither callback
// runs afterwards.
TEST(Transport, ARequestWhoseHostIsDestroyedNeverCallsBack) {
    StubServer stub(Answer);
    ClientHarness client(stub.BaseUrl() + "slow/");
    APIInitialization& doomed = client.AddApi("Doomed");
    const Outcome orphan;
    doomed.GetTop(RequestParams(), orphan.OnSuccess(), orphan.OnFailure());
    // Gone while the server is still working on its answer.
    ASSERT_TRUE(client.RunUntil([&] { return stub.Requests().size() == 1; }));
    doomed.GetNode().Destroy();
    // Asks the same slow path after the orphan did, so by the time this call has finished, the
    // orphan's answer has had its chance to arrive.
    const Outcome survivor = client.Call(&APIInitialization::GetTop, RequestParams());
    EXPECT_EQ(survivor.Successes(), 1);
    // The orphan's answer came first, if it was ever going to come.
    EXPECT_FALSE(orphan.Done());
    // The abandoned request must also leave the HTTP client's own count, not just stay silent.
    EXPECT_EQ(client.Http().InFlight(), 0u);
}

}  // namespace
}  // namespace leaderboard_test
