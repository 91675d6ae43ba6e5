/*
 * Assembles clock, store, service, routes and HTTP server in one process and serves them from a
 * background thread, while the test calls in over real loopback HTTP. The members are built in
 * their declared order, which the constructor relies on.
 */
#include "TestServer.h"

#include "server/SqliteRankStore.h"

namespace server::test {

namespace {

RankStore& StoreOf(const TestServer::Options& options, std::unique_ptr<RankStore>& own,
                   const TempDir& dir) {
    if (options.store)
        return *options.store;
    // The caller's own pointer keeps this store alive; a store passed in the options stays the
    // test's.
    own = std::make_unique<SqliteRankStore>(dir.Path() + "/leaderboard.sqlite");
    return *own;
}

}  // namespace

// The comma expression registers the service's routes before http_ receives them; routes_ is
// declared between service_ and http_, so it already exists by then.
TestServer::TestServer(Options options)
    : clock_(options.startSeconds),
      periods_(clock_, TimeZone::Load(options.zone)),
      service_(StoreOf(options, ownStore_, dir_), periods_, log_,
               LeaderboardService::Settings{"/id/", {"PLINDO"}, 50, options.rateLimit}),
      http_((service_.Register(routes_), routes_), log_, HttpSettings{.loops = 2}) {
    // Binding before the thread starts makes the port known once the constructor returns.
    port_ = http_.Bind("127.0.0.1", 0);
    runner_ = std::thread([this] { http_.Run(); });
}

TestServer::~TestServer() {
    Stop();
}

void TestServer::Stop() {
    http_.Stop();
    // A second Stop, such as the destructor's, finds nothing left to join.
    if (runner_.joinable())
        runner_.join();
}

std::string TestServer::StopAndReadLog() {
    // Joining the server thread first means it no longer writes to the log being read.
    Stop();
    return logText_.str();
}

httplib::Client TestServer::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_url_encode(false);
    client.set_read_timeout(10, 0);
    return client;
}

httplib::Result TestServer::Get(const std::string& endpoint, const std::string& query) const {
    return Client().Get("/id/leaderboard/" + endpoint + "?" + query);
}

httplib::Result TestServer::Post(const std::string& endpoint, const std::string& body) const {
    return Client().Post("/id/leaderboard/" + endpoint, body, "application/x-www-form-urlencoded");
}

nlohmann::json TestServer::Board(const std::string& deviceId) const {
    auto result = Get("get_top", "device_id=" + deviceId + "&game_name=PLINDO");
    if (!result || result->status != 200)
        return {};
    return nlohmann::json::parse(result->body)["DATA"];
}

}  // namespace server::test
