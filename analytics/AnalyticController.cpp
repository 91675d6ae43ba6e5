/*
 * Turns named moments of the game into analytics events and hands them to the default
 * AnalyticsService. All of them pass through Send, which drops an event while the shared
 * Initialized flag is false or when there is no service. Setup raises the flag and then reports
 * the app open and, if the preference store has no mark for it yet, the first open. OnCreated
 * lowers the flag, so Setup has to run again before events pass.
 */
#include "analytics/AnalyticController.h"

#include "analytics/AnalyticsService.h"
#include "analytics/FirebaseConstant.h"
#include "engine/Runtime.h"

namespace TROX {

namespace {

// Does nothing without a current runtime, so logging needs no check by the caller.
void DebugLine(std::string_view line) {
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
        runtime->GetLog().Info(line);
}

}  // namespace

void AnalyticController::Send(std::string_view eventName, std::vector<Parameter> parameters) {
    if (!Initialized)
        return;
    if (AnalyticsService* service = AnalyticsService::DefaultInstance())
        service->LogEvent(eventName, std::move(parameters));
}

void AnalyticController::OnCreated() {
    Singleton<AnalyticController>::OnCreated();
    // An instance whose node is already destroyed after the base call leaves the shared flag as it
    // is.
    if (!GetNode().IsDestroyed())
        Initialized = false;
}

void AnalyticController::Setup() {
    DebugLine("AnalyticController Initializing!");
    // Has to come before the two log calls: both depend on the flag and would lose their event.
    Initialized = true;
    LogAppOpen();
    LogFirstOpen();
}

void AnalyticController::LogEvent(std::string_view eventName) {
    // Send checks the flag too; this check also keeps the debug line out before Setup.
    if (!Initialized)
        return;
    DebugLine("Firebase -----> event name: " + std::string(eventName));
    Send(eventName, {});
}

void AnalyticController::LogEvent(std::string_view eventName, std::vector<Parameter> parameters) {
    Send(eventName, std::move(parameters));
}

void AnalyticController::LogTextEvent(std::string_view eventName, const std::vector<Pair>& pairs) {
    DebugLogEvent(eventName, pairs);
    std::vector<Parameter> parameters;
    for (const auto& [name, value] : pairs)
        parameters.push_back({name, value});
    Send(eventName, std::move(parameters));
}

// Event "a" with the pair (x, 1) gives "[Analytics] EventName:a => (x, 1)" and a line break;
// without pairs the arrow is left out as well.
void AnalyticController::DebugLogEvent(std::string_view eventName, const std::vector<Pair>& pairs) {
    std::string line = "[Analytics] EventName:" + std::string(eventName);
    if (!pairs.empty()) {
        line += " => ";
        for (const auto& [name, value] : pairs)
            line += "(" + name + ", " + value + ")\n";
    }
    DebugLine(line);
}

void AnalyticController::LogAppOpen() {
    Send(FirebaseConstant::EVENT_APP_OPEN, {});
}

void AnalyticController::LogFirstOpen() {
    // Checked before the store is touched: otherwise a call before Setup would set the mark while
    // Send drops the event, and no later run would report it.
    if (!Initialized)
        return;
    engine::PrefStore& prefs = engine::Runtime::Current().Prefs();
    if (prefs.GetInt(FIRST_OPEN_KEY, 0) != 0)
        return;
    prefs.SetInt(FIRST_OPEN_KEY, 1);
    Send(FirebaseConstant::EVENT_FIRST_OPEN, {});
}

void AnalyticController::LogShowBanner() {
    Send(FirebaseConstant::EVENT_SHOW_BANNER, {});
}
void AnalyticController::LogShowReward() {
    Send(FirebaseConstant::EVENT_SHOW_REWARD, {});
}
void AnalyticController::LogShowAppOpen() {
    Send(FirebaseConstant::EVENT_SHOW_APP_OPEN, {});
}
void AnalyticController::LogRewardSuccess() {
    Send(FirebaseConstant::EVENT_REWARD_SUCCESS, {});
}
void AnalyticController::LogRewardFailure() {
    Send(FirebaseConstant::EVENT_REWARD_FAILURE, {});
}
void AnalyticController::LogShowInterstitial() {
    Send(FirebaseConstant::EVENT_SHOW_INTERSTITIAL, {});
}
void AnalyticController::LogInterstitialSuccess() {
    Send(FirebaseConstant::EVENT_INTERSTITIAL_SUCCESS, {});
}
void AnalyticController::LogInterstitialFailure() {
    Send(FirebaseConstant::EVENT_INTERSTITIAL_FAILURE, {});
}
// The level becomes part of the event name, without a separator: level 12 sends
// "event_play_game12".
void AnalyticController::LogPlayGame(int level) {
    Send(std::string(FirebaseConstant::EVENT_PLAY_GAME) + std::to_string(level), {});
}
void AnalyticController::LogWinGame(int level) {
    Send(std::string(FirebaseConstant::EVENT_WIN_GAME) + std::to_string(level), {});
}
// Here an underscore goes between name and number: 5 sends "event_rating_5".
void AnalyticController::LogRating(int number) {
    Send(std::string(FirebaseConstant::EVENT_RATING) + "_" + std::to_string(number), {});
}

}  // namespace TROX
