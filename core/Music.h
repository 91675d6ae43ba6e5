#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace GAME {

// The scene's one sound player: the two switches (effects and background music), remembered in
// the preference store, the effect clips of game events and the background loop.
// A clip is named by its sound; an empty name is a clip the scene did not set, skipped silently.
class Music : public engine::Component {
  public:
    std::string backgroundAudioSource;
    std::vector<std::string> comboAudioClips;  // index 0 for combo 3
    std::string buttonAudioClip, alertGameOverAudioClip, alertNewBallAudioClip, bombAudioClip,
        collisionAudioClip, exploseAudioClip, eggExploseAudioClip, eggNewExploseAudioClip,
        gameOverAudioClip, shootAudioClip, startGameAudioClip, timeAudioClip, tickAudioClip;

    void Preload();
    void PlayBackground();
    void SetSound(bool on);
    void SetMusic(bool on);
    bool GetSoud() const { return sound; }
    bool GetMusic() const { return music; }

    // Plays a clip once at full volume, when it exists; one-shots overlap freely.
    void PlayAudio(std::string_view clip, std::string_view label);

    void PlayButton();
    void PlayShoot();
    void PlayCollision();
    void PlayExplose();
    void PlayEggNewExplose();
    void PlayEggExplose();
    void PlayBomb();
    void PlayStartGame();
    void PlayGameOver();
    void PlayAlertGameOver();
    void PlayTime();
    void PlayAlertNewBall();
    void PlayTick();
    void PlayCombo(int countCombo);

  protected:
    void OnCreated() override;

  private:
    void PlayEffect(const std::string& clip, std::string_view label);

    bool sound = true;
    bool music = true;
    std::string comboLabel;
};

}  // namespace GAME
