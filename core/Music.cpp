#include "core/Music.h"

#include <array>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"

namespace GAME {

namespace {
constexpr std::array<std::string_view, 7> COMBO_LABELS = {
    "PlayCombo(3)", "PlayCombo(4)", "PlayCombo(5)", "PlayCombo(6)",
    "PlayCombo(7)", "PlayCombo(8)", "PlayCombo(9)"};
}

void Music::Awake() {
    sound = SaveData::IsSound();
    music = SaveData::IsMusic();
    Preload();
}

void Music::Preload() {
    engine::Runtime& runtime = GetRuntime();
    const std::string& scene = runtime.ActiveSceneName();
    if (scene == Constant::SCENE_SPLASH) {
        runtime.GetAudio().SetMasterVolume(0);
        PlayAudio(buttonAudioClip, "Preload");  // silent first playback warms the device up
    } else if (scene == Constant::SCENE_GAME) {
        runtime.GetAudio().SetMasterVolume(1);
        Invoke(&Music::PlayBackground, 0.1f);
    }
}

void Music::PlayBackground() {
    if (music && !backgroundAudioSource.empty()) {
        GetRuntime().GetAudio().PlayBackground(backgroundAudioSource, "Background");
    }
}

void Music::SetSound(bool on) {
    sound = on;
    SaveData::SetSound(on);
}

void Music::SetMusic(bool on) {
    music = on;
    SaveData::SetMusic(on);
    if (on) PlayBackground();
    else GetRuntime().GetAudio().PauseBackground();
}

void Music::PlayAudio(std::string_view clip, std::string_view label) {
    if (!clip.empty()) GetRuntime().GetAudio().PlayOneShot(clip, 1.0f, label);
}

void Music::PlayEffect(const std::string& clip, std::string_view label) {
    if (sound) PlayAudio(clip, label);
}

void Music::PlayButton() { PlayEffect(buttonAudioClip, "PlayButton"); }
void Music::PlayShoot() { PlayEffect(shootAudioClip, "PlayShoot"); }
void Music::PlayCollision() { PlayEffect(collisionAudioClip, "PlayCollision"); }
void Music::PlayExplose() { PlayEffect(exploseAudioClip, "PlayExplose"); }
void Music::PlayEggNewExplose() { PlayEffect(eggNewExploseAudioClip, "PlayEggNewExplose"); }
void Music::PlayEggExplose() { PlayEffect(eggExploseAudioClip, "PlayEggExplose"); }
void Music::PlayBomb() { PlayEffect(bombAudioClip, "PlayBomb"); }
void Music::PlayStartGame() { PlayEffect(startGameAudioClip, "PlayStartGame"); }
void Music::PlayGameOver() { PlayEffect(gameOverAudioClip, "PlayGameOver"); }
void Music::PlayAlertGameOver() { PlayEffect(alertGameOverAudioClip, "PlayAlertGameOver"); }
void Music::PlayTime() { PlayEffect(timeAudioClip, "PlayTime"); }
void Music::PlayAlertNewBall() { PlayEffect(alertNewBallAudioClip, "PlayAlertNewBall"); }
void Music::PlayTick() { PlayEffect(tickAudioClip, "PlayTick"); }

void Music::PlayCombo(int countCombo) {
    const int index = countCombo - 3;
    if (index < 0 || std::size_t(index) >= comboAudioClips.size() ||
        std::size_t(index) >= COMBO_LABELS.size()) {
        return;
    }
    PlayEffect(comboAudioClips[std::size_t(index)], COMBO_LABELS[std::size_t(index)]);
}

}  // namespace GAME
