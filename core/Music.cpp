/*
 * Plays the sounds of the scene, subject to two saved switches. Game events go through PlayEffect,
 * which tests the sound switch, and then PlayAudio, which skips empty clip names. The background
 * loop has its own switch and starts shortly after the game scene opens. Both switches are loaded
 * at creation and written back on every change.
 */
#include "core/Music.h"

#include <charconv>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"

namespace GAME {

namespace {
constexpr int FIRST_COMBO = 3;  // comboAudioClips[0] is the clip of combo 3
}

void Music::OnCreated() {
    // Loaded before Preload, so the saved choices replace the defaults before anything plays.
    sound = SaveData::IsSound();
    music = SaveData::IsMusic();
    Preload();
}

void Music::Preload() {
    engine::Runtime& runtime = GetRuntime();
    const std::string& scene = runtime.ActiveSceneName();
    if (scene == Constant::SCENE_SPLASH) {
        runtime.GetAudio().SetMasterVolume(0);
        // Calls PlayAudio directly, so the warm-up runs even when the sound switch is off.
        PlayAudio(buttonAudioClip, "Preload");  // silent first playback warms the device up
    } else if (scene == Constant::SCENE_GAME) {
        // Undoes the zero volume set in the splash scene.
        runtime.GetAudio().SetMasterVolume(1);
        CallLater(&Music::PlayBackground, 0.1f);
    }
}

void Music::PlayBackground() {
    // Tested at playback time, so music switched off during the 0.1 s delay does not start.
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
    // The switch is stored first because PlayBackground tests it.
    if (on)
        PlayBackground();
    else
        GetRuntime().GetAudio().PauseBackground();
}

void Music::PlayAudio(std::string_view clip, std::string_view label) {
    if (!clip.empty())
        GetRuntime().GetAudio().PlayOneShot(clip, 1.0f, label);
}

// Unlike PlayAudio, this obeys the sound switch; event sounds belong here.
void Music::PlayEffect(const std::string& clip, std::string_view label) {
    if (sound)
        PlayAudio(clip, label);
}

void Music::PlayButton() {
    PlayEffect(buttonAudioClip, "PlayButton");
}
void Music::PlayShoot() {
    PlayEffect(shootAudioClip, "PlayShoot");
}
void Music::PlayCollision() {
    PlayEffect(collisionAudioClip, "PlayCollision");
}
void Music::PlayExplose() {
    PlayEffect(exploseAudioClip, "PlayExplose");
}
void Music::PlayEggNewExplose() {
    PlayEffect(eggNewExploseAudioClip, "PlayEggNewExplose");
}
void Music::PlayEggExplose() {
    PlayEffect(eggExploseAudioClip, "PlayEggExplose");
}
void Music::PlayBomb() {
    PlayEffect(bombAudioClip, "PlayBomb");
}
void Music::PlayStartGame() {
    PlayEffect(startGameAudioClip, "PlayStartGame");
}
void Music::PlayGameOver() {
    PlayEffect(gameOverAudioClip, "PlayGameOver");
}
void Music::PlayAlertGameOver() {
    PlayEffect(alertGameOverAudioClip, "PlayAlertGameOver");
}
void Music::PlayTime() {
    PlayEffect(timeAudioClip, "PlayTime");
}
void Music::PlayAlertNewBall() {
    PlayEffect(alertNewBallAudioClip, "PlayAlertNewBall");
}
void Music::PlayTick() {
    PlayEffect(tickAudioClip, "PlayTick");
}

void Music::PlayCombo(int countCombo) {
    // Combo 3 maps to index 0 and combo 5 to index 2. Counts below 3 or past the last clip play
    // nothing.
    const int index = countCombo - FIRST_COMBO;
    if (index < 0 || std::size_t(index) >= comboAudioClips.size())
        return;
    // The label names the rank, whatever the number of clips; built in reused memory.
    char digits[12];
    // Twelve characters hold any 32-bit int, sign included; to_chars writes no terminator, so the
    // end pointer marks the length.
    const auto end = std::to_chars(digits, digits + sizeof digits, countCombo).ptr;
    comboLabel.assign("PlayCombo(").append(digits, end).append(")");
    PlayEffect(comboAudioClips[std::size_t(index)], comboLabel);
}

}  // namespace GAME
