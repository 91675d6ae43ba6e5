/*
 * Builds a leaderboard client that sends real HTTP requests from a headless runtime, and turns its
 * callback-based calls into blocking ones for tests. The constructor installs the curl client with
 * its journal on, sets the host and collects log lines. Call starts an operation, then RunUntil
 * runs frames until one of the two callbacks has reported.
 */
#include "ClientHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "leaderboard/APIConstant.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"

namespace leaderboard_test {

namespace {

constexpr auto FRAME_GAP = std::chrono::milliseconds(2);
constexpr auto RUN_LIMIT = std::chrono::seconds(10);

}  // namespace

ClientHarness::ClientHarness(const std::string& host, std::unique_ptr<engine::PrefStore> prefs)
    : headless_(std::move(prefs)) {
    auto http = std::make_unique<engine::CurlHttpClient>();
    http->SetJournalEnabled(true);
    // Ownership moves to the runtime below, so this plain pointer is kept for Http() to reach the
    // journal.
    http_ = http.get();
    Runtime().SetHttp(std::move(http));
    Runtime().GetSettings().Set(GAME::APIConstant::HOST_SETTING, host);
    Runtime().GetLog().AddListener(
        [this](engine::Log::Level, std::string_view line) { logLines_.emplace_back(line); });
    api_ = &AddApi("API");
}

GAME::APIInitialization& ClientHarness::AddApi(const std::string& nodeName) {
    return *headless_.Scene().CreateNode(nodeName)->AddComponent<GAME::APIInitialization>();
}

bool ClientHarness::RunUntil(const std::function<bool()>& done) {
    // The steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
    // A condition that already holds returns true without running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(FRAME_GAP);
        headless_.Frames(1);
    }
    return true;
}

Outcome ClientHarness::Call(Operation operation, const GAME::RequestParams& parameters) {
    Outcome outcome;
    (Api().*operation)(parameters, outcome.OnSuccess(), outcome.OnFailure());
    EXPECT_TRUE(RunUntil([&] { return outcome.Done(); })) << "no answer within the time limit";
    return outcome;
}

GAME::RequestParams ClientHarness::WithDevice(GAME::RequestParams parameters) {
    parameters.Add("device_id", GAME::SaveData::GetDeviceId());
    parameters.Add("game_name", GAME::Constant::GAME_NAME);
    return parameters;
}

}  // namespace leaderboard_test
