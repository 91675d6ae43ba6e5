/*
 * Carries three counters through the saved game's JSON by way of a visitor template.
 */
#pragma once

namespace GAME {

// The score counters of the saved game.
struct InfoData {
    int score = 0;
    int countShoot = 0;
    int countCombo = 0;

    // The constructor below suppresses the implicit default one, which GameSaveData's default
    // constructor needs.
    InfoData() = default;
    InfoData(int score_, int countShoot_, int countCombo_)
        : score(score_), countShoot(countShoot_), countCombo(countCombo_) {}

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("score", self.score);
        v("countShoot", self.countShoot);
        v("countCombo", self.countCombo);
    }
};

}  // namespace GAME
