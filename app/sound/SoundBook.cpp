#include "app/sound/SoundBook.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "app/sound/Effects.h"
#include "app/sound/Limiter.h"
#include "app/sound/Tune.h"

namespace sound {

namespace {

// Peaks are set by ear: small interface sounds sit well under the blasts and fanfares, and the
// background tune far under everything so effects always read over it.
constexpr float MUSIC_PEAK = 0.22f;

struct Clip {
    std::string name;
    float peak;
    std::function<Track()> make;
    bool loop = false;
};

const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = [] {
        // The tune first: its long mix is made while nothing else is held.
        std::vector<Clip> c = {
            {"background", MUSIC_PEAK, Tune::Background, true},
            {"button", 0.5f, Effects::Button},
            {"shoot", 0.55f, Effects::Shoot},
            {"collision", 0.5f, Effects::Collision},
            {"explose", 0.75f, Effects::Explose},
            {"egg_explose", 0.75f, Effects::EggExplose},
            {"egg_new_explose", 0.8f, Effects::EggNewExplose},
            {"bomb", 0.9f, Effects::Bomb},
            {"start_game", 0.7f, Effects::StartGame},
            {"game_over", 0.6f, Effects::GameOver},
            {"alert_game_over", 0.5f, Effects::AlertGameOver},
            {"alert_new_ball", 0.65f, Effects::AlertNewBall},
            {"time", 0.55f, Effects::Time},
            {"tick", 0.4f, Effects::Tick},
        };
        for (int level = 1; level <= 7; ++level) {
            c.push_back({"combo_" + std::to_string(level), 0.65f + 0.03f * float(level),
                         [level] { return Effects::Combo(level); }});
        }
        return c;
    }();
    return clips;
}

}  // namespace

const std::vector<std::string>& SoundBook::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Clip& clip : Clips()) {
            n.push_back(clip.name);
        }
        return n;
    }();
    return names;
}

namespace {

// The finished mix of the clip of that name; nothing for an unknown one.
std::optional<Track> Mix(std::string_view name) {
    for (const Clip& clip : Clips()) {
        if (clip.name != name) {
            continue;
        }
        Track track = clip.make();
        if (clip.loop) {
            // A loop must keep its seam: one steady gain, no trimming, no fades.
            track.Scale(clip.peak / std::max(1e-6f, track.Peak()));
        } else {
            Limiter::Apply(track, clip.peak);
            track.TrimAndFade(0.0015f, 0.012f);
        }
        return track;
    }
    return std::nullopt;
}

}  // namespace

engine::SoundBuffer SoundBook::Synthesize(std::string_view name) {
    const std::optional<Track> track = Mix(name);
    return track ? track->ToBuffer() : engine::SoundBuffer{};
}

engine::PackedSound SoundBook::SynthesizePacked(std::string_view name) {
    const std::optional<Track> track = Mix(name);
    return track ? track->ToPacked() : engine::PackedSound{};
}

}  // namespace sound
