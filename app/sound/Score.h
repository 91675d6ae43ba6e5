#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/sound/Track.h"

namespace sound {

// The notes of a part, by a key naming the instrument and its settings, and when each is struck.
// A tune strikes the same few notes hundreds of times: each is synthesised once, when the part is
// played, and dropped once all its strikes are in the track, so one note is held at a time.
class Score {
  public:
    using Render = std::function<std::vector<float>()>;

    // The note of that key (made by render the first time) struck at `at` seconds, as
    // Track::Add takes it.
    void Strike(const std::string& key, const Render& render, double at, float gain, float pan = 0);
    // Adds every strike into the track; the score is empty afterwards.
    void Play(Track& track);

  private:
    struct Hit {
        double at;
        float gain, pan;
    };
    struct Note {
        Render render;
        std::vector<Hit> hits;
    };
    std::map<std::string, Note> notes_;
};

}  // namespace sound
