// plindo-server: the game's backend server: leaderboard, remote configuration, analytics, push.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "server/AnalyticsService.h"
#include "server/HttpRoutes.h"
#include "server/HttpServer.h"
#include "server/LeaderboardService.h"
#include "server/LineLog.h"
#include "server/PeriodClock.h"
#include "server/PushService.h"
#include "server/RemoteConfigService.h"
#include "server/ServerOptions.h"
#include "server/StoreError.h"
#include "server/SystemClock.h"

namespace {

constexpr const char* PROGRAM = "plindo-server";
// Threads that wait on the store for the analytics and push endpoints.
constexpr std::size_t STORE_WORKERS = 4;

// Each connection is a file descriptor: raise the soft limit as far as the hard one allows, and
// keep the cap below it with room for the store's own files and sockets.
std::size_t MaxConnections(std::size_t wanted, server::LineLog& log) {
    constexpr rlim_t SPARE_DESCRIPTORS = 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted + SPARE_DESCRIPTORS)
        return wanted;
    std::size_t possible =
        limit.rlim_cur > SPARE_DESCRIPTORS * 2 ? limit.rlim_cur - SPARE_DESCRIPTORS : 64;
    log.Write(std::string(PROGRAM) + ": the file descriptor limit allows " +
              std::to_string(possible) + " connections at most");
    return possible;
}

// --analytics-report: the day's summary as a table on standard output.
int Report(const server::ServerOptions& options) {
    if (!server::AnalyticsService::IsDay(options.analyticsReport)) {
        std::cerr << PROGRAM << ": --analytics-report needs a day YYYY-MM-DD; see --help\n";
        return 2;
    }
    try {
        const auto store = options.store.OpenEvents();
        std::cout << server::AnalyticsService::SummaryTable(
            options.analyticsReport, store->Summarize(options.analyticsReport));
        return 0;
    } catch (const server::StoreError& error) {
        std::cerr << PROGRAM << ": " << error.what() << "\n";
        return 1;
    }
}

// The flag wins over the environment; the token itself is never written anywhere.
std::string PushToken(const server::ServerOptions& options) {
    if (!options.pushToken.empty())
        return options.pushToken;
    const char* fromEnvironment = std::getenv("PLINDO_PUSH_TOKEN");
    return fromEnvironment ? fromEnvironment : "";
}

// Answers of tens of kilobytes are made and freed all the time on every loop; glibc would hand
// the freed memory back to the system and fault it in again, with a TLB shootdown across the
// loops each time. Keeping it costs at most the trim threshold per loop.
void KeepFreedMemory() {
    constexpr int TRIM_THRESHOLD = 32 << 20;
    constexpr int MMAP_THRESHOLD = 4 << 20;
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
}

int Serve(const server::ServerOptions& options) {
    KeepFreedMemory();
    // Blocked before any thread starts, so only the waiting thread below ever sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    server::LineLog log(std::cerr);
    std::unique_ptr<server::RankStore> store;
    std::unique_ptr<server::EventStore> events;
    try {
        store = options.store.Open(
            [&log](const std::string& line) { log.Write(std::string(PROGRAM) + ": " + line); });
        events = options.store.OpenEvents();
    } catch (const server::StoreError& error) {
        log.Write(std::string(PROGRAM) + ": " + error.what());
        return 1;
    }
    server::SystemClock clock;
    server::PeriodClock periods(clock, options.zone);
    server::LeaderboardService service(*store, periods, log,
                                       {options.basePath, options.games, options.topSize,
                                        options.rateLimit, options.topCacheMilliseconds});
    server::HttpRoutes routes;
    service.Register(routes);
    server::RemoteConfigService remoteConfig(options.remoteConfig, log);
    remoteConfig.Register(routes, options.basePath);
    server::AnalyticsService analytics(*events, clock, log, {options.rateLimit});
    const std::string pushToken = PushToken(options);
    server::PushService push(*events, clock, log, pushToken);
    // Declared after the services, so it finishes their work before they go.
    server::StoreWorkers workers(STORE_WORKERS);
    analytics.Register(routes, options.basePath, workers);
    push.Register(routes, options.basePath, workers);
    if (pushToken.empty())
        log.Write(std::string(PROGRAM) +
                  ": no operator token (--push-token, PLINDO_PUSH_TOKEN): push/send is off");
    server::HttpSettings settings;
    settings.loops = options.threads;
    settings.maxConnections = MaxConnections(options.maxConnections, log);
    settings.maxBodyBytes = options.maxBodyBytes;
    server::HttpServer http(routes, log, settings);
    int port = 0;
    try {
        port = http.Bind(options.host, options.port);
    } catch (const std::runtime_error& error) {
        log.Write(std::string(PROGRAM) + ": " + error.what());
        return 1;
    }
    std::string shownHost =
        options.host.find(':') == std::string::npos ? options.host : "[" + options.host + "]";
    log.Write(std::string(PROGRAM) + " " PLINDO_VERSION " listening on http://" + shownHost + ":" +
              std::to_string(port) + options.basePath + " (store " + options.store.Text() +
              ", day starts at midnight " + options.zone.Name() + ")");

    std::atomic<bool> signalled = false;
    std::thread waiter([&] {
        int number = 0;
        sigwait(&stopSignals, &number);
        signalled = true;
        log.Write(std::string(PROGRAM) + ": stopping on " +
                  (number == SIGINT ? "SIGINT" : "SIGTERM") + ", finishing requests in flight");
        http.Stop();
    });
    http.Run();
    bool clean = signalled;
    // Run ended by itself: wake the waiting thread so it can be joined.
    if (!clean)
        pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    log.Write(std::string(PROGRAM) + (clean ? ": stopped" : ": the server stopped unexpectedly"));
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    try {
        options = server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << PROGRAM << ": " << error.what() << "; see --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << server::ServerOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << PROGRAM << " " << PLINDO_VERSION << "\n";
        return 0;
    }
    if (!options.analyticsReport.empty())
        return Report(options);
    return Serve(options);
}
