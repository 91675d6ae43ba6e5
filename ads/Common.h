#pragma once

#include <cstdint>
#include <source_location>

namespace TROX {

// The settings facade: ad switches and intervals, the pacing stamps of the formats shown in this
// run, and the gameplay values that remote configuration may tune. Every value lives in the
// preference store under its key (see Constants) with a built-in default; setters persist at
// once. Main thread only.
class Common {
  public:
    // Ad switches.
    static bool IsShowAdsAOA();
    static void SetIsShowAdsAOA(bool value);
    static bool IsShowAdsInter();
    static void SetIsShowAdsInter(bool value);
    static bool IsShowAdsReward();
    static void SetIsShowAdsReward(bool value);
    static bool IsShowAdsBanner();
    static void SetIsShowAdsBanner(bool value);
    static bool IsShowAdsBreakGame();
    static void SetIsShowAdsBreakGame(bool value);
    static bool IsShowAdsMerc();
    static void SetIsShowAdsMerc(bool value);
    static bool IsShowAdsNative();
    static void SetIsShowAdsNative(bool value);
    static bool IsShowAdsNativeForm();
    static void SetIsShowAdsNativeForm(bool value);
    static bool IsShowAdsFormRivive();
    static void SetIsShowAdsFormRivive(bool value);
    static bool IsShowAdsFormUpdateNickname();
    static void SetIsShowAdsFormUpdateNickname(bool value);
    static bool IsShowAdsFormGameOver();
    static void SetIsShowAdsFormGameOver(bool value);
    static bool IsShowAdsFormGamePause();
    static void SetIsShowAdsFormGamePause(bool value);
    static bool IsShowAdsLanding();
    static void SetIsShowAdsLanding(bool value);
    static bool IsShowAdsLoadingMenu();
    static void SetIsShowAdsLoadingMenu(bool value);
    static bool IsShowAdsLoadingStartGame();
    static void SetIsShowAdsLoadingStartGame(bool value);
    // Intervals (seconds) and gameplay values.
    static int TimeDelayAdsInter();
    static void SetTimeDelayAdsInter(int value);
    static int TimeDelayAdsReward();
    static void SetTimeDelayAdsReward(int value);
    static int TimeDelayAdsNativeForm();
    static void SetTimeDelayAdsNativeForm(int value);
    static int BallReviveTarget();
    static void SetBallReviveTarget(int value);
    static int ReviveTime();
    static void SetReviveTime(int value);
    static int ReviveTimeWaitting();
    static void SetReviveTimeWaitting(int value);
    static int BallShootSpeed();
    static void SetBallShootSpeed(int value);
    static int BallNewDefaultSpeed();
    static void SetBallNewDefaultSpeed(int value);
    static int BallNewAddSpeed();
    static void SetBallNewAddSpeed(int value);
    static int BallNewMaxSpeed();
    static void SetBallNewMaxSpeed(int value);
    static int BallNewScore();
    static void SetBallNewScore(int value);
    static int TimeShowGiftForm();
    static void SetTimeShowGiftForm(int value);
    static int LevelShowGiftForm();
    static void SetLevelShowGiftForm(int value);
    static int BallSpeed();
    static void SetBallSpeed(int value);
    static float BallShootTime();
    static void SetBallShootTime(float value);

    // Whether the format is switched on and its minimum interval has passed since it was last
    // shown in this run; each logs its verdict.
    static bool IsEndTimeDelayInter();
    static bool IsEndTimeDelayReward();
    static bool IsEndTimeDelayNativeForm();
    // Record that the format is being shown now.
    static void UpdateFirstTimeShowInter();
    static void UpdateFirstTimeShowReward();
    static void UpdateFirstTimeShowAdsNativeForm();

    // Pacing stamps: local seconds since 1970 of the last showing in this run, 0 for none.
    static std::int32_t FirstTimeShowInter() { return firstTimeShowInter; }
    static std::int32_t FirstTimeShowReward() { return firstTimeShowReward; }
    static std::int32_t FirstTimeShowNativeForm() { return firstTimeShowNativeForm; }

  private:
    static bool IsEndTimeDelay(bool switchedOn, std::int32_t stamp, int delay, const char* name,
                               const std::source_location& where);

    static inline std::int32_t firstTimeShowInter = 0;
    static inline std::int32_t firstTimeShowReward = 0;
    static inline std::int32_t firstTimeShowNativeForm = 0;
};

}  // namespace TROX
