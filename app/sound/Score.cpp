/*
 * Groups strikes by key, so that Play renders a note once and mixes it in at each hit.
 */
#include "app/sound/Score.h"

namespace sound {

void Score::Strike(const std::string& key, const Render& render, double at, float gain, float pan) {
    Note& note = notes_[key];
    // Later renders for a key are ignored, so the key must hold every setting that varies.
    if (!note.render)
        note.render = render;
    note.hits.push_back({at, gain, pan});
}

void Score::Play(Track& track) {
    for (auto& [key, note] : notes_) {
        const std::vector<float> sound = note.render();
        for (const Hit& hit : note.hits)
            track.Add(sound, hit.at, hit.gain, hit.pan);
    }
    notes_.clear();
}

}  // namespace sound
