#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/AnalyticsParameter.h"
#include "platform/Singleton.h"

namespace TROX {

// The analytics facade the ad managers and the forms log their events through. It drops every
// event until Setup has run (after the analytics service's dependency check succeeded); events
// asked for before that are lost, not queued.
class AnalyticController : public Singleton<AnalyticController> {
  public:
    using Parameter = AnalyticsParameter;
    using Pair = std::pair<std::string, std::string>;

    static inline bool Initialized = false;
    static constexpr std::string_view FIRST_OPEN_KEY = "event_first_open";

    // Sends "event_app_open", then "event_first_open" on the first run.
    static void Setup();

    // An event without parameters; also written to the debug log.
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::vector<Parameter> parameters);
    // Text parameters from (name, value) pairs; the debug line is written even when not set up.
    // A name of its own: as an overload of LogEvent, LogEvent(name, {}) would be ambiguous.
    static void LogTextEvent(std::string_view eventName, const std::vector<Pair>& pairs);
    static void DebugLogEvent(std::string_view eventName, const std::vector<Pair>& pairs);

    static void LogAppOpen();
    static void LogFirstOpen();
    static void LogShowBanner();
    static void LogShowReward();
    static void LogShowAppOpen();
    static void LogRewardSuccess();
    static void LogRewardFailure();
    static void LogShowInterstitial();
    static void LogInterstitialSuccess();
    static void LogInterstitialFailure();
    static void LogPlayGame(int level);
    static void LogWinGame(int level);
    static void LogRating(int number);

  protected:
    // A new run of the game starts silent again.
    void OnCreated() override;

  private:
    static void Send(std::string_view eventName, std::vector<Parameter> parameters);
};

}  // namespace TROX
