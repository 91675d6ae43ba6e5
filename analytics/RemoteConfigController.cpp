/*
 * Runs the start-up chain that brings remote values into Common, and turns the service's text
 * values into typed ones. Setup registers the defaults, then starts each further step from the
 * answer of the one before, ending in ApplyValues. ApplyValues reads each key through the typed
 * getters, which share GetValue and fall back to the caller's default when the text is empty.
 * Numbers go through a strict whole-text parse, while booleans are compared as they stand. The
 * service pointer and Initialized are the state involved; the values themselves are held by the
 * service and by Common.
 */
#include "analytics/RemoteConfigController.h"

#include <charconv>
#include <cstdint>

#include "ads/Common.h"
#include "analytics/RemoteConfigService.h"
#include "engine/Runtime.h"
#include "platform/Logger.h"

namespace TROX {

namespace {

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(BLANKS);
    // Text of nothing but blanks ends here; substr would throw for a start of npos.
    if (first == std::string_view::npos)
        return {};
    // For " 42 " the first and last kept positions are 1 and 2, so two characters are taken from
    // position 1.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// The number of the whole text, after blanks and one leading '+' are taken off.
template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
    // from_chars skips no blanks and accepts a leading minus but no plus, so both are taken off
    // before it runs.
    text = TrimBlanks(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    // A lone "+" leaves nothing to read, and "++5" still starts with a plus; both are refused.
    if (text.empty() || text.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses leftovers: from "12abc" the number 12 is read, but the result is
    // false. By then out has been written, so a caller may use it only after true.
    return error == std::errc() && end == text.data() + text.size();
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Gives 0.25 as "0.25", where std::to_string would give "0.250000".
std::string FloatText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The registered defaults: each remote key once, typed, with its default.
RemoteConfigService::Defaults RegisteredDefaults() {
    // The service keeps these as text, so 120 becomes "120" and true becomes "true", and the
    // getters parse them like server values. A new key needs a line here and a read in
    // ApplyValues; without the line here, a key the server does not send gets the fallback written
    // at its read.
    return {{"ads_is_show_banner", true},
            {"ads_is_show_aoa", true},
            {"ads_is_show_native_form", true},
            {"ads_is_show_inter", true},
            {"ads_is_show_reward", true},
            {"ads_is_show_break_game", true},
            {"ads_is_show_merc", false},
            {"ads_is_show_native", true},
            {"ads_time_delay_inter", std::int32_t(120)},
            {"ads_time_delay_reward", std::int32_t(120)},
            {"ads_time_delay_native_form", std::int32_t(10)},
            {"is_show_ads_native_landing", false},
            {"is_show_ads_native_form_rivive", false},
            {"is_show_ads_native_form_game_pause", false},
            {"is_show_ads_native_form_game_over", false},
            {"is_show_ads_native_form_update_nickname", false},
            {"is_show_ads_loading_menu", false},
            {"is_show_ads_loading_start_game", false},
            {"BALL_REVIVE_TARGET", std::int32_t(0)},
            {"REVIVE_TIME", std::int32_t(0)},
            {"REVIVE_TIME_WAITTING", std::int32_t(10)},
            {"BALL_SHOOT_SPEED", std::int32_t(65)},
            {"BALL_NEW_DEFAULT_SPEED", std::int32_t(100)},
            {"BALL_NEW_ADD_SPEED", std::int32_t(100)},
            {"BALL_NEW_MAX_SPEED", std::int32_t(500)},
            {"BALL_NEW_SCORE", std::int32_t(250)},
            {"TIME_SHOW_GIFT_FORM", std::int32_t(40)},
            {"LEVEL_SHOW_GIFT_FORM", std::int32_t(1)},
            {"BALL_SPEED", std::int32_t(1)},
            {"BALL_SHOOT_TIME", 0.25f}};
}

}  // namespace

void RemoteConfigController::Setup() {
    // Set before the service is looked up, so it says that Setup has run, not that remote values
    // have arrived or that there is a service.
    Initialized = true;
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.GetLog().Info("REMOTE CONFIG");
    RemoteConfigService* service = RemoteConfigService::DefaultInstance();
    if (!service)
        return;  // no service in this build: the persisted values stay
    // The service runs these answers from its own Tick, so the captured pointer is the object
    // making the call. Each answer waits for a later Tick, which puts ApplyValues in the third one
    // at the earliest: defaults, fetch, activate.
    service->SetDefaults(RegisteredDefaults(), [service] {
        service->Fetch([service](RemoteConfigService::FetchOutcome) {
            // A failed fetch completes the step all the same: what is held gets applied.
            engine::Runtime::Current().GetLog().Info(
                "REMOTE CONFIG ContinueWithOnMainThread: True");
            // The flag for a change is ignored on purpose of the chain: the values are applied
            // even when activation changed nothing, so Common is written in a run whose fetch
            // failed or found nothing new.
            service->Activate([](bool) { ApplyValues(); });
        });
    });
}

std::string RemoteConfigController::GetValue(std::string_view key) {
    const RemoteConfigService* service = RemoteConfigService::DefaultInstance();
    // A missing service looks the same as a key without a value, so the typed getters need no
    // check of their own and give their fallback.
    return service ? service->GetValue(key) : std::string();
}

bool RemoteConfigController::GetBooleanValue(std::string_view key, bool defaultValue) {
    const std::string text = GetValue(key);
    if (text.empty())
        return defaultValue;
    // Unlike the numbers, the text is not trimmed, and an unknown word means false, not the
    // fallback: "TRUE", "1" and " true" all give false even when defaultValue is true.
    return text == "true" || text == "True";
}

int RemoteConfigController::GetIntValue(std::string_view key, int defaultValue) {
    const std::string text = GetValue(key);
    std::int32_t value = 0;
    // " +42 " gives 42. "120.0" gives the fallback because of the leftover ".0", and so does
    // "3000000000", which is beyond 32 bits. The local value is returned only after a full parse.
    if (text.empty() || !ParseWhole(text, value))
        return defaultValue;
    return value;
}

double RemoteConfigController::GetDoubleValue(std::string_view key, double defaultValue) {
    const std::string text = GetValue(key);
    double value = 0;
    // Whole numbers and exponents are accepted too: "2" gives 2.0 and "2.5e-1" gives 0.25.
    if (text.empty() || !ParseWhole(text, value))
        return defaultValue;
    return value;
}

void RemoteConfigController::ApplyValues() {
    // From here to ballShootTime there are only reads into locals; a new key belongs in this
    // block, with its setter in the block below, to keep reads ahead of writes.
    const bool isShowBanner = GetBooleanValue("ads_is_show_banner", true);
    const bool isShowAOA = GetBooleanValue("ads_is_show_aoa", true);
    const bool isShowNativeForm = GetBooleanValue("ads_is_show_native_form", true);
    const bool isShowInter = GetBooleanValue("ads_is_show_inter", true);
    const bool isShowReward = GetBooleanValue("ads_is_show_reward", true);
    const bool isShowAdsBreakGame = GetBooleanValue("ads_is_show_break_game", true);
    // The fallback counts only when GetValue gives empty text. For a key the server does not send,
    // the registered default comes first, so this one is false although true is passed here.
    const bool isShowAdsMerc = GetBooleanValue("ads_is_show_merc", true);
    const bool isShowNative = GetBooleanValue("ads_is_show_native", false);
    // The registered default does not stand in for text that fails to parse: an active value of
    // "abc" gives the 120 passed here.
    const int timeDelayShowInter = GetIntValue("ads_time_delay_inter", 120);
    const int timeDelayShowReward = GetIntValue("ads_time_delay_reward", 120);
    const int timeDelayShowNativeForm = GetIntValue("ads_time_delay_native_form", 10);
    const bool isShowAdsNativeLanding = GetBooleanValue("is_show_ads_native_landing", true);
    const bool isShowAdsNativeFormRivive = GetBooleanValue("is_show_ads_native_form_rivive", false);
    const bool isShowAdsNativeFormGamePause =
        GetBooleanValue("is_show_ads_native_form_game_pause", false);
    const bool isShowAdsNativeFormGameOver =
        GetBooleanValue("is_show_ads_native_form_game_over", false);
    const bool isShowAdsNativeFormUpdateNickname =
        GetBooleanValue("is_show_ads_native_form_update_nickname", false);
    const bool isShowAdsLoadingMenu = GetBooleanValue("is_show_ads_loading_menu", false);
    const bool isShowAdsLoadingStartGame = GetBooleanValue("is_show_ads_loading_start_game", false);
    const int ballReviveTarget = GetIntValue("BALL_REVIVE_TARGET", 0);
    const int reviveTime = GetIntValue("REVIVE_TIME", 0);
    const int reviveTimeWaitting = GetIntValue("REVIVE_TIME_WAITTING", 10);
    const int ballShootSpeed = GetIntValue("BALL_SHOOT_SPEED", 65);
    const int ballNewDefaultSpeed = GetIntValue("BALL_NEW_DEFAULT_SPEED", 100);
    const int ballNewAddSpeed = GetIntValue("BALL_NEW_ADD_SPEED", 100);
    const int ballNewMaxSpeed = GetIntValue("BALL_NEW_MAX_SPEED", 500);
    const int ballNewScore = GetIntValue("BALL_NEW_SCORE", 250);
    const int timeShowGiftForm = GetIntValue("TIME_SHOW_GIFT_FORM", 40);
    const int levelShowGiftForm = GetIntValue("LEVEL_SHOW_GIFT_FORM", 1);
    const int ballSpeed = GetIntValue("BALL_SPEED", 1);
    // Read as a double and narrowed, since there is no float getter; the registered 0.25 passes
    // through text and both types unchanged.
    const float ballShootTime = float(GetDoubleValue("BALL_SHOOT_TIME", 0.25));

    // Values are handed over as parsed, with no range applied here: "-5" for ads_time_delay_inter
    // arrives at its setter as -5.
    Common::SetIsShowAdsBanner(isShowBanner);
    Common::SetIsShowAdsAOA(isShowAOA);
    Common::SetIsShowAdsNativeForm(isShowNativeForm);
    Common::SetIsShowAdsNative(isShowNative);
    Common::SetIsShowAdsInter(isShowInter);
    Common::SetIsShowAdsReward(isShowReward);
    Common::SetIsShowAdsBreakGame(isShowAdsBreakGame);
    Common::SetIsShowAdsMerc(isShowAdsMerc);
    Common::SetTimeDelayAdsInter(timeDelayShowInter);
    Common::SetTimeDelayAdsReward(timeDelayShowReward);
    Common::SetTimeDelayAdsNativeForm(timeDelayShowNativeForm);
    // The setters from here drop "native" from the key's name: this one takes
    // is_show_ads_native_landing, while SetIsShowAdsNative above takes ads_is_show_native.
    Common::SetIsShowAdsLanding(isShowAdsNativeLanding);
    Common::SetIsShowAdsFormRivive(isShowAdsNativeFormRivive);
    Common::SetIsShowAdsFormGamePause(isShowAdsNativeFormGamePause);
    Common::SetIsShowAdsFormGameOver(isShowAdsNativeFormGameOver);
    Common::SetIsShowAdsFormUpdateNickname(isShowAdsNativeFormUpdateNickname);
    Common::SetIsShowAdsLoadingMenu(isShowAdsLoadingMenu);
    Common::SetIsShowAdsLoadingStartGame(isShowAdsLoadingStartGame);

    // Each gameplay value is logged right after its setter; the line shows the local that was
    // handed over, not a value read back from Common.
    Common::SetBallReviveTarget(ballReviveTarget);
    Logger::Info("BallReviveTarget: " + std::to_string(ballReviveTarget));
    Common::SetReviveTime(reviveTime);
    Logger::Info("ReviveTime: " + std::to_string(reviveTime));
    Common::SetReviveTimeWaitting(reviveTimeWaitting);
    Logger::Info("ReviveTimeWaitting: " + std::to_string(reviveTimeWaitting));
    Common::SetBallShootSpeed(ballShootSpeed);
    Logger::Info("BallShootSpeed: " + std::to_string(ballShootSpeed));
    Common::SetBallNewDefaultSpeed(ballNewDefaultSpeed);
    Logger::Info("BallNewDefaultSpeed: " + std::to_string(ballNewDefaultSpeed));
    Common::SetBallNewAddSpeed(ballNewAddSpeed);
    Logger::Info("BallNewAddSpeed: " + std::to_string(ballNewAddSpeed));
    Common::SetBallNewMaxSpeed(ballNewMaxSpeed);
    Logger::Info("BallNewMaxSpeed: " + std::to_string(ballNewMaxSpeed));
    Common::SetBallNewScore(ballNewScore);
    Logger::Info("BallNewScore: " + std::to_string(ballNewScore));
    Common::SetTimeShowGiftForm(timeShowGiftForm);
    Logger::Info("TimeShowGiftForm: " + std::to_string(timeShowGiftForm));
    Common::SetLevelShowGiftForm(levelShowGiftForm);
    Logger::Info("LevelShowGiftForm: " + std::to_string(levelShowGiftForm));
    Common::SetBallSpeed(ballSpeed);
    Logger::Info("BallSpeed: " + std::to_string(ballSpeed));
    Common::SetBallShootTime(ballShootTime);
    Logger::Info("BallShootTime: " + FloatText(ballShootTime));

    // The ad values are logged after the last write, again from the locals.
    Logger::Info(std::string("isShowBanner: ") + TrueFalse(isShowBanner));
    Logger::Info(std::string("isShowAOA: ") + TrueFalse(isShowAOA));
    Logger::Info(std::string("isShowNativeForm: ") + TrueFalse(isShowNativeForm));
    Logger::Info(std::string("isShowNative: ") + TrueFalse(isShowNative));
    Logger::Info(std::string("isShowInter: ") + TrueFalse(isShowInter));
    Logger::Info(std::string("isShowReward: ") + TrueFalse(isShowReward));
    Logger::Info(std::string("isShowAdsBreakGame: ") + TrueFalse(isShowAdsBreakGame));
    Logger::Info(std::string("isShowAdsMerc: ") + TrueFalse(isShowAdsMerc));
    Logger::Info("timeDelayShowInter: " + std::to_string(timeDelayShowInter));
    Logger::Info("timeDelayShowReward: " + std::to_string(timeDelayShowReward));
    Logger::Info("timeDelayShowNativeForm: " + std::to_string(timeDelayShowNativeForm));
    Logger::Info(std::string("isShowAdsNativeLanding: ") + TrueFalse(isShowAdsNativeLanding));
    Logger::Info(std::string("isShowAdsNativeFormRivive: ") + TrueFalse(isShowAdsNativeFormRivive));
    Logger::Info(std::string("isShowAdsNativeFormGamePause: ") +
                 TrueFalse(isShowAdsNativeFormGamePause));
    Logger::Info(std::string("isShowAdsNativeFormGameOver: ") +
                 TrueFalse(isShowAdsNativeFormGameOver));
    Logger::Info(std::string("IsShowAdsLoadingMenu: ") + TrueFalse(isShowAdsLoadingMenu));
    Logger::Info(std::string("isShowAdsLoadingStartGame: ") + TrueFalse(isShowAdsLoadingStartGame));
}

}  // namespace TROX
