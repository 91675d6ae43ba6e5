/*
 * Keeps the ad switches, intervals and gameplay values in stored settings with defaults, and
 * decides whether enough time has passed to show an ad again. The getters and setters only pass
 * values to and from these settings. The checks for Inter, Reward and the native form each combine
 * a switch, an interval and a stamp held in memory. The order they need is check, show, then the
 * matching Update call, which restarts the interval. The stamps are not stored, so a new run
 * begins with no wait.
 */
#include "ads/Common.h"

#include <string>

#include "ads/Constants.h"
#include "ads/StoredSetting.h"
#include "platform/Logger.h"
#include "platform/Utils.h"

namespace TROX {

namespace {

// The gameplay defaults are the rules' constants of the same names (a test holds them equal).

StoredSetting<bool> _isShowAdsAOA(Constants::SAVE_LOCAL_IS_SHOW_ADS_AOA, true);
// The key says INTEREST where this file says Inter. Saved values are found by the key, so its
// spelling has to stay.
StoredSetting<bool> _isShowAdsInter(Constants::SAVE_LOCAL_IS_SHOW_ADS_INTEREST, true);
StoredSetting<bool> _isShowAdsReward(Constants::SAVE_LOCAL_IS_SHOW_ADS_REWARD, true);
StoredSetting<bool> _isShowAdsBanner(Constants::SAVE_LOCAL_IS_SHOW_ADS_BANNER, true);
StoredSetting<bool> _isShowAdsBreakgame(Constants::SAVE_LOCAL_IS_SHOW_ADS_BREAK_GAME, true);
StoredSetting<bool> _isShowAdsMerc(Constants::SAVE_LOCAL_IS_SHOW_ADS_MERC, true);
// Separate from the native form switch below: GoogleAdsNaiveItem reads this one, while
// IsEndTimeDelayNativeForm reads the other.
StoredSetting<bool> _isShowAdsNative(Constants::SAVE_LOCAL_IS_SHOW_ADS_NATIVE, true);
StoredSetting<bool> _isShowFormAdsNative(Constants::SAVE_LOCAL_IS_SHOW_ADS_NATIVE_FORM, true);
// From here on the switches default to off and read false until true is stored.
StoredSetting<bool> _isShowAdsFormRivive(Constants::SAVE_LOCAL_IS_SHOW_ADS_FORM_RIVIVE, false);
StoredSetting<bool> _isShowAdsFormUpdateNickname(
    Constants::SAVE_LOCAL_IS_SHOW_ADS_FORM_UPDATE_NICKNAME, false);
StoredSetting<bool> _isShowAdsFormGameOver(Constants::SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_OVER, false);
StoredSetting<bool> _isShowAdsFormGamePause(Constants::SAVE_LOCAL_IS_SHOW_ADS_FORM_GAME_PAUSE,
                                            false);
StoredSetting<bool> _isShowAdsLanding(Constants::SAVE_LOCAL_IS_SHOW_ADS_LANDING, false);
StoredSetting<bool> _isShowAdsLoadingMenu(Constants::SAVE_LOCAL_SHOW_ADS_LOADING_MENU, false);
StoredSetting<bool> _isShowAdsLoadingStartGame(Constants::SAVE_LOCAL_SHOW_ADS_LOADING_START_GAME,
                                               false);
// Seconds, compared with the elapsed time in IsEndTimeDelay. With 120, an ad shown at second 1000
// is held back until 1120.
StoredSetting<int> _timeDelayAdsInter(Constants::SAVE_LOCAL_TIME_DELAY_SHOW_INTEREST, 120);
StoredSetting<int> _timeDelayAdsReward(Constants::SAVE_LOCAL_TIME_DELAY_SHOW_REWARD, 120);
StoredSetting<int> _timeDelayAdsNativeForm(Constants::SAVE_LOCAL_TIME_DELAY_SHOW_ADS_NATIVE_FORM,
                                           120);
StoredSetting<int> _ballReviveTarget(Constants::BALL_REVIVE_TARGET, 0);
StoredSetting<int> _reviveTime(Constants::REVIVE_TIME, 0);
StoredSetting<int> _reviveTimeWaitting(Constants::REVIVE_TIME_WAITTING, 10);
StoredSetting<int> _ballShootSpeed(Constants::BALL_SHOOT_SPEED, 65);
StoredSetting<int> _ballNewDefaultSpeed(Constants::BALL_NEW_DEFAULT_SPEED, 100);
StoredSetting<int> _ballNewAddSpeed(Constants::BALL_NEW_ADD_SPEED, 100);
StoredSetting<int> _ballNewMaxSpeed(Constants::BALL_NEW_MAX_SPEED, 500);
StoredSetting<int> _ballNewScore(Constants::BALL_NEW_SCORE, 250);
StoredSetting<int> _timeShowGiftForm(Constants::TIME_SHOW_GIFT_FORM, 40);
StoredSetting<int> _levelShowGiftForm(Constants::LEVEL_SHOW_GIFT_FORM, 1);
StoredSetting<int> _ballSpeed(Constants::BALL_SPEED, 1);
// The one fractional setting, hence the float type; as an int, 0.25 would become 0.
StoredSetting<float> _ballShootTime(Constants::BALL_SHOOT_TIME, 0.25f);
}  // namespace

bool Common::IsShowAdsAOA() {
    return _isShowAdsAOA.Get();
}
void Common::SetIsShowAdsAOA(bool value) {
    _isShowAdsAOA.Set(value);
}
bool Common::IsShowAdsInter() {
    return _isShowAdsInter.Get();
}
void Common::SetIsShowAdsInter(bool value) {
    _isShowAdsInter.Set(value);
}
bool Common::IsShowAdsReward() {
    return _isShowAdsReward.Get();
}
void Common::SetIsShowAdsReward(bool value) {
    _isShowAdsReward.Set(value);
}
// GoogleAdsNaiveItem::LoadAds reads this before it brings the banner back. GoogleAdsManager does
// not check it, so that is up to its callers.
bool Common::IsShowAdsBanner() {
    return _isShowAdsBanner.Get();
}
void Common::SetIsShowAdsBanner(bool value) {
    _isShowAdsBanner.Set(value);
}
bool Common::IsShowAdsBreakGame() {
    return _isShowAdsBreakgame.Get();
}
void Common::SetIsShowAdsBreakGame(bool value) {
    _isShowAdsBreakgame.Set(value);
}
// GoogleAdsNaiveItem shows the medium rectangle only if this is on and native ads are off, but its
// LoadAds reads this switch in both cases.
bool Common::IsShowAdsMerc() {
    return _isShowAdsMerc.Get();
}
void Common::SetIsShowAdsMerc(bool value) {
    _isShowAdsMerc.Set(value);
}
bool Common::IsShowAdsNative() {
    return _isShowAdsNative.Get();
}
void Common::SetIsShowAdsNative(bool value) {
    _isShowAdsNative.Set(value);
}
bool Common::IsShowAdsNativeForm() {
    return _isShowFormAdsNative.Get();
}
void Common::SetIsShowAdsNativeForm(bool value) {
    _isShowFormAdsNative.Set(value);
}
bool Common::IsShowAdsFormRivive() {
    return _isShowAdsFormRivive.Get();
}
void Common::SetIsShowAdsFormRivive(bool value) {
    _isShowAdsFormRivive.Set(value);
}
bool Common::IsShowAdsFormUpdateNickname() {
    return _isShowAdsFormUpdateNickname.Get();
}
void Common::SetIsShowAdsFormUpdateNickname(bool value) {
    _isShowAdsFormUpdateNickname.Set(value);
}
bool Common::IsShowAdsFormGameOver() {
    return _isShowAdsFormGameOver.Get();
}
void Common::SetIsShowAdsFormGameOver(bool value) {
    _isShowAdsFormGameOver.Set(value);
}
bool Common::IsShowAdsFormGamePause() {
    return _isShowAdsFormGamePause.Get();
}
void Common::SetIsShowAdsFormGamePause(bool value) {
    _isShowAdsFormGamePause.Set(value);
}
bool Common::IsShowAdsLanding() {
    return _isShowAdsLanding.Get();
}
void Common::SetIsShowAdsLanding(bool value) {
    _isShowAdsLanding.Set(value);
}
bool Common::IsShowAdsLoadingMenu() {
    return _isShowAdsLoadingMenu.Get();
}
void Common::SetIsShowAdsLoadingMenu(bool value) {
    _isShowAdsLoadingMenu.Set(value);
}
bool Common::IsShowAdsLoadingStartGame() {
    return _isShowAdsLoadingStartGame.Get();
}
void Common::SetIsShowAdsLoadingStartGame(bool value) {
    _isShowAdsLoadingStartGame.Set(value);
}
int Common::TimeDelayAdsInter() {
    return _timeDelayAdsInter.Get();
}
// Takes effect at the next check, because IsEndTimeDelayInter reads the interval on each call and
// keeps no deadline. Zero lifts the wait unless the clock has gone back.
void Common::SetTimeDelayAdsInter(int value) {
    _timeDelayAdsInter.Set(value);
}
int Common::TimeDelayAdsReward() {
    return _timeDelayAdsReward.Get();
}
void Common::SetTimeDelayAdsReward(int value) {
    _timeDelayAdsReward.Set(value);
}
int Common::TimeDelayAdsNativeForm() {
    return _timeDelayAdsNativeForm.Get();
}
void Common::SetTimeDelayAdsNativeForm(int value) {
    _timeDelayAdsNativeForm.Set(value);
}
int Common::BallReviveTarget() {
    return _ballReviveTarget.Get();
}
void Common::SetBallReviveTarget(int value) {
    _ballReviveTarget.Set(value);
}
int Common::ReviveTime() {
    return _reviveTime.Get();
}
void Common::SetReviveTime(int value) {
    _reviveTime.Set(value);
}
int Common::ReviveTimeWaitting() {
    return _reviveTimeWaitting.Get();
}
void Common::SetReviveTimeWaitting(int value) {
    _reviveTimeWaitting.Set(value);
}
int Common::BallShootSpeed() {
    return _ballShootSpeed.Get();
}
void Common::SetBallShootSpeed(int value) {
    _ballShootSpeed.Set(value);
}
int Common::BallNewDefaultSpeed() {
    return _ballNewDefaultSpeed.Get();
}
void Common::SetBallNewDefaultSpeed(int value) {
    _ballNewDefaultSpeed.Set(value);
}
int Common::BallNewAddSpeed() {
    return _ballNewAddSpeed.Get();
}
void Common::SetBallNewAddSpeed(int value) {
    _ballNewAddSpeed.Set(value);
}
int Common::BallNewMaxSpeed() {
    return _ballNewMaxSpeed.Get();
}
void Common::SetBallNewMaxSpeed(int value) {
    _ballNewMaxSpeed.Set(value);
}
int Common::BallNewScore() {
    return _ballNewScore.Get();
}
void Common::SetBallNewScore(int value) {
    _ballNewScore.Set(value);
}
int Common::TimeShowGiftForm() {
    return _timeShowGiftForm.Get();
}
void Common::SetTimeShowGiftForm(int value) {
    _timeShowGiftForm.Set(value);
}
int Common::LevelShowGiftForm() {
    return _levelShowGiftForm.Get();
}
void Common::SetLevelShowGiftForm(int value) {
    _levelShowGiftForm.Set(value);
}
int Common::BallSpeed() {
    return _ballSpeed.Get();
}
void Common::SetBallSpeed(int value) {
    _ballSpeed.Set(value);
}
float Common::BallShootTime() {
    return _ballShootTime.Get();
}
void Common::SetBallShootTime(float value) {
    _ballShootTime.Set(value);
}

// Shared by the three public checks, which pass in their own switch, stamp, interval and name. It
// changes no stamp, so asking repeatedly does not restart the wait.
bool Common::IsEndTimeDelay(bool switchedOn, std::int32_t stamp, int delay, const char* name,
                            const std::source_location& where) {
    // A format that is switched off returns before the clock is read and without a log line.
    if (!switchedOn)
        return false;
    const std::int32_t now = Utils::GetCurrentTimeStamp();
    // 32-bit signed arithmetic: a clock set back makes the elapsed time negative.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                   static_cast<std::uint32_t>(stamp));
    // Reaching the interval exactly counts as passed: with a delay of 120, 119 gives False and 120
    // gives True. A stamp of 0, for not shown yet, makes elapsed the whole time since 1970, far
    // above an ordinary interval.
    const bool result = elapsed >= delay;
    // The logged number is the seconds elapsed, not the seconds left; a negative one means the
    // clock went back.
    Logger::Info(
        std::string(name) + ": " + std::to_string(elapsed) + " - " + (result ? "True" : "False"),
        where);
    return result;
}

// The source location is taken here and not in the helper, so the log entry points to this check
// instead of the shared code.
bool Common::IsEndTimeDelayInter() {
    return IsEndTimeDelay(IsShowAdsInter(), firstTimeShowInter, TimeDelayAdsInter(),
                          "IsEndTimeDelayInter", std::source_location::current());
}

// Has its own stamp and interval, so showing an Inter ad does not delay a Reward ad.
bool Common::IsEndTimeDelayReward() {
    return IsEndTimeDelay(IsShowAdsReward(), firstTimeShowReward, TimeDelayAdsReward(),
                          "IsEndTimeDelayReward", std::source_location::current());
}

// Says nothing about whether an ad is loaded; GoogleAdsNativeForm::IsAdsAvaliable answers that.
bool Common::IsEndTimeDelayNativeForm() {
    return IsEndTimeDelay(IsShowAdsNativeForm(), firstTimeShowNativeForm, TimeDelayAdsNativeForm(),
                          "IsEndTimeDelayNativeForm", std::source_location::current());
}

// Despite the name, each call overwrites the stamp, so it holds the latest showing and the next
// check measures from there.
void Common::UpdateFirstTimeShowInter() {
    firstTimeShowInter = Utils::GetCurrentTimeStamp();
}

// Must read the same clock as IsEndTimeDelay, or the difference between the two would mean
// nothing.
void Common::UpdateFirstTimeShowReward() {
    firstTimeShowReward = Utils::GetCurrentTimeStamp();
}

// Without this call the stamp keeps its old value, and a check that has passed goes on passing
// right after a showing.
void Common::UpdateFirstTimeShowAdsNativeForm() {
    firstTimeShowNativeForm = Utils::GetCurrentTimeStamp();
}

}  // namespace TROX
