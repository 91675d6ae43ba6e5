#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Outcome.h"
#include "engine/CurlHttpClient.h"
#include "leaderboard/APIInitialization.h"
#include "leaderboard/RequestParams.h"
#include "support/HeadlessRuntime.h"

namespace leaderboard_test {

// The leaderboard client as the game scene holds it: a headless runtime whose HTTP is the real
// curl client, HOST set to the server under test, and an APIInitialization on a node.
class ClientHarness {
  public:
    using Operation = void (GAME::APIInitialization::*)(const GAME::RequestParams&,
                                                        GAME::APIInitialization::Callback,
                                                        GAME::APIInitialization::Callback);

    explicit ClientHarness(const std::string& host,
                           std::unique_ptr<engine::PrefStore> prefs = nullptr);

    engine::Runtime& Runtime() { return headless_.Runtime(); }
    engine::CurlHttpClient& Http() { return *http_; }
    GAME::APIInitialization& Api() { return *api_; }
    // Another host component, on a node of its own.
    GAME::APIInitialization& AddApi(const std::string& nodeName);
    const std::vector<std::string>& LogLines() const { return logLines_; }

    // Runs frames a couple of milliseconds apart (the server is real) until done() holds;
    // false when it still does not after ten seconds.
    bool RunUntil(const std::function<bool()>& done);
    // Starts the operation on Api() and runs frames until it has answered.
    Outcome Call(Operation operation, const GAME::RequestParams& parameters);

    // The parameters given, then the stored device id and the game's name, as the screens send.
    static GAME::RequestParams WithDevice(GAME::RequestParams parameters = {});

  private:
    testing_support::HeadlessRuntime headless_;
    engine::CurlHttpClient* http_ = nullptr;
    GAME::APIInitialization* api_ = nullptr;
    std::vector<std::string> logLines_;
};

}  // namespace leaderboard_test
