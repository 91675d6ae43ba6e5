// One analytics event put into the persistent queue, as every event of the game is in the frame
// that logs it: the commit to the file on disk. The frame budget at 60 fps is 16.7 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "analytics/AnalyticsEventQueue.h"
#include "engine/Log.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60;

void PushOneEvent(benchmark::State& state) {
    char folder[] = "/tmp/plindo-bench-XXXXXX";
    const std::string dir = mkdtemp(folder);
    engine::Log log;
    auto queue = TROX::AnalyticsEventQueue::Open(dir + "/queue.db", 10000, log);
    const std::string record =
        R"({"name":"game_end","device":"3f2b8c1e-7a4d-4e9b-9c2a-1b2c3d4e5f60","session":)"
        R"("9c1e5d0a77b2f314","time":"2026-12-24 10:15:02","params":[{"name":)"
        R"("session_duration","kind":"double","value":12.5}]})";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        queue->Push(record);
    const double perEventMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The share of a 60 fps frame one event takes, in percent.
    state.counters["frame_percent"] = perEventMs / FRAME_MS * 100;
    queue.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PushOneEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
