/*
 * Drives whole game sessions and checks what they play by reading the audio journal, the list of
 * labels that the audio device keeps for the sounds it was asked to play. A test usually steps
 * some frames, empties the journal to drop the start-up sounds, acts, and then compares the new
 * entries. The two switches are the integer prefs SOUND and MUSIC, set through a script command
 * before the first frame or through the Music object of a running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/IncreaseNumber.h"
#include "core/Music.h"
#include "engine/Audio.h"
#include "support/GameSession.h"

using nlohmann::json;
using testing_support::GameSession;

namespace {

// Taking the journal also empties it, so each call returns only what played since the one before.
// Some tests call this just to discard earlier sounds.
std::vector<std::string> Played(GameSession& game) {
    return game.Runtime().GetAudio().TakeJournal();
}

// Matches the whole label, so a combo has to be asked for with its number, as in "PlayCombo(3)".
bool Has(const std::vector<std::string>& sounds, std::string_view name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

// What a game plays through its first scoring streak: the start, three combos, a rolling
// counter with its tick on, the pause button.
std::vector<std::string> PlayAStreak(GameSession& game) {
    // The loop starts a tenth of a second into the scene, so these frames put "Background" in the
    // journal before the streak begins.
    game.Frames(40);
    GAME::GameManager& manager = game.Manager();
    GAME::IncreaseNumber& counter = *manager.gameInfo->scoreIncreaseNumbers.front();
    counter.sound = true;
    // The counter gets the manager's own music object, which puts its tick under the same sound
    // switch as the other effects.
    counter.Init(&game.Game(), manager.music);
    // Three scores in a row raise the combo to 3, the lowest rank that has a clip; two would play
    // no combo sound.
    for (int shot = 0; shot < 3; ++shot)
        manager.gameInfo->OnGetScore();
    manager.gameInfo->AddScore(100);
    // The counter rolls over frames, so its tick is heard only if some pass after the score is
    // added.
    game.Frames(30);
    game.Run("click GameInfo.onPauseClick");
    return Played(game);
}

}  // namespace

TEST(Sound, AFirstStartHasBothSwitchesOnAndTheLoopStartsATenthOfASecondIntoTheGameScene) {
    GameSession game;
    game.Frames(1);
    GAME::Music& music = *game.Manager().music;
    EXPECT_TRUE(music.GetSoud());
    EXPECT_TRUE(music.GetMusic());
    std::vector<std::string> sounds = Played(game);
    EXPECT_TRUE(Has(sounds, "PlayStartGame"));
    EXPECT_FALSE(Has(sounds, "Background"));
    const double opened = game.Runtime().GetClock().RunningSeconds();
    // The one-second bound turns a loop that never starts into a failed check instead of an
    // endless wait. The journal is emptied on each pass, which is fine because only the newest
    // entries matter.
    while (!Has(sounds, "Background") && game.Runtime().GetClock().RunningSeconds() < 1) {
        game.Frames(1);
        sounds = Played(game);
    }
    // A delay ends on the first frame that reaches it, so the start may be off by up to one frame.
    EXPECT_NEAR(game.Runtime().GetClock().RunningSeconds() - opened, 0.1, 1.0 / 60);
    EXPECT_TRUE(game.Runtime().GetAudio().IsBackgroundPlaying());
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("SOUND")) << "reading a switch stores nothing";
}

TEST(Sound, TheSplashWarmsTheDeviceUpSilentlyAndTheGameSceneTurnsTheVolumeBackUp) {
    GameSession::Options options;
    options.scene = "Splash";
    GameSession splash(options);
    splash.Frames(30);
    EXPECT_EQ(splash.Runtime().GetAudio().MasterVolume(), 0);
    const std::vector<std::string> sounds = Played(splash);
    EXPECT_TRUE(Has(sounds, "Preload"));
    EXPECT_FALSE(Has(sounds, "Background"));

    GameSession game;
    game.Frames(1);
    EXPECT_EQ(game.Runtime().GetAudio().MasterVolume(), 1);
    EXPECT_FALSE(Has(Played(game), "Preload"));
}

TEST(Sound, WithSoundOffNoEffectPlaysWhileTheBackgroundLoopIsUnaffected) {
    GameSession on;
    // The loud run proves that the streak really triggers each of these effects; without it,
    // silence in the second run would prove nothing.
    const std::vector<std::string> loud = PlayAStreak(on);
    for (const char* sound :
         {"PlayStartGame", "PlayCombo(3)", "PlayTick", "PlayButton", "Background"}) {
        EXPECT_TRUE(Has(loud, sound)) << sound;
    }

    GameSession off;
    // Set before the first frame, so that even the start sound falls under the switch.
    off.Run("pref set SOUND int 0");
    // Comparing the whole journal, not single labels, catches an effect that the list above does
    // not name.
    EXPECT_EQ(PlayAStreak(off), std::vector<std::string>{"Background"});
    EXPECT_FALSE(off.Manager().music->GetSoud());
    EXPECT_TRUE(off.Manager().music->GetMusic());
}

TEST(Sound, TheMusicSwitchPausesAndResumesTheLoopAndIsStoredApartFromSound) {
    GameSession game;
    game.Frames(10);
    GAME::Music& music = *game.Manager().music;
    engine::Audio& audio = game.Runtime().GetAudio();
    // Ten frames are enough for the loop to start. Dropping that first "Background" means the one
    // expected below can only come from the resume.
    Played(game);

    music.SetMusic(false);
    EXPECT_FALSE(audio.IsBackgroundPlaying());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(game.Runtime().Prefs().GetInt("MUSIC", -1), 0);
    EXPECT_FALSE(game.Runtime().Prefs().HasKey("SOUND"));

    music.SetMusic(true);
    EXPECT_TRUE(audio.IsBackgroundPlaying());
    EXPECT_EQ(game.Runtime().Prefs().GetInt("MUSIC", -1), 1);
    EXPECT_EQ(Played(game), std::vector<std::string>{"Background"});

    music.SetSound(false);
    EXPECT_EQ(game.Runtime().Prefs().GetInt("SOUND", -1), 0);
    EXPECT_TRUE(audio.IsBackgroundPlaying());
}

TEST(Sound, AGameSceneWithMusicOffStartsNoLoop) {
    GameSession game;
    game.Run("pref set MUSIC int 0\nframes 30");
    EXPECT_FALSE(Has(Played(game), "Background"));
    EXPECT_FALSE(game.Runtime().GetAudio().IsBackgroundPlaying());
}

// Clip 0 belongs to combo 3, so n clips cover combos 3 to n + 2: seven reach 9, five reach 7 and
// eight reach 10. A combo outside that range plays nothing and must not index the list.
TEST(Sound, ComboClipsPlayOnlyForRanksTheListHas) {
    GameSession game;
    game.Frames(1);
    GAME::Music& music = *game.Manager().music;
    Played(game);
    struct Case {
        std::size_t clips;
        int combo;
        bool plays;
    };
    for (const Case c : {Case{7, 2, false}, Case{7, 3, true}, Case{7, 9, true}, Case{7, 10, false},
                         Case{5, 7, true}, Case{5, 8, false}, Case{8, 10, true}}) {
        SCOPED_TRACE(std::to_string(c.clips) + " clips, combo " + std::to_string(c.combo));
        // Cases share one list, so resizing cuts or extends what the previous case left. Going
        // from 5 to 8 adds three fillers, which need a name because an empty clip is skipped.
        music.comboAudioClips.resize(c.clips, "combo_extra");
        music.PlayCombo(c.combo);
        const std::vector<std::string> expected =
            c.plays ? std::vector<std::string>{"PlayCombo(" + std::to_string(c.combo) + ")"}
                    : std::vector<std::string>{};
        EXPECT_EQ(Played(game), expected);
    }
}

// An empty clip name stands for a clip that is not set, and it leaves no journal entry either.
// PlayExplose keeps its clip and shows that sound is still on.
TEST(Sound, AClipTheSceneDidNotSetIsSkippedSilently) {
    GameSession game;
    game.Frames(1);
    GAME::Music& music = *game.Manager().music;
    Played(game);
    music.shootAudioClip.clear();
    music.comboAudioClips[0].clear();
    music.PlayShoot();
    music.PlayCombo(3);
    music.PlayExplose();
    EXPECT_EQ(Played(game), std::vector<std::string>{"PlayExplose"});
}
