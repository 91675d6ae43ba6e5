#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FieldGeometry.h"
#include "engine/Vec3.h"

namespace engine {
class Runtime;
}

namespace GAME {

class GameHint;
class GameManager;

// The built-in player of soak tests and the demo. For every aim angle it traces the flight as
// the shot flies (five sub-steps a frame, the bounce at the side limit, the first field ball in
// child order within reach), finds the slot the shot would take and counts what would pop and
// drop there, then prefers the angle that pops the most. It plays to keep going, not to win.
class Bot {
  public:
    explicit Bot(GameManager& manager);

    // The best angle for the ball in the launcher now; none when there is no ball to shoot.
    std::optional<float> ChooseAngle();
    // Shoots when a shot is possible now: READY or PLAY, a ball in the launcher, the last shot
    // resolved and the fire-rate interval over. True when a shot left the launcher.
    bool TakeShotIfReady();
    // A press and a release on the aim area at the point that aims at the angle (degrees, 0 up,
    // positive to the right), as a finger would; false with the reason when the aim area is not
    // under that point.
    static bool PressAimArea(engine::Runtime& runtime, float angle, std::string& error);
    // The same on the aim area of a game screen at hand.
    static bool PressAimArea(engine::Runtime& runtime, GameHint& hint, float angle,
                             std::string& error);

  private:
    struct Outcome {
        int popped = 0;    // exploded plus dropped
        int group = 0;     // same-colour group the shot joins, itself included
        float height = 0;  // where it lands
        bool lands = false;
    };
    // One aim's flight from the launcher: where the shot is after each sub-step, worked out as
    // far as a search has needed it, and the step that comes next. The launcher stays where it
    // is and the speed is a setting, so one flight serves every decision until either changes.
    struct Flight {
        std::vector<engine::Vec3> points;
        engine::Vec3 step;
    };
    static engine::Vec3 FirstStep(float angle, float speed);
    // One more sub-step of the flight; false where the flight ends.
    bool Extend(Flight& flight) const;
    Outcome Trace(Flight& flight, int color, bool bomb);
    Outcome Resolve(const engine::Vec3& slot, int color, bool bomb);
    void SortByHeight();
    // The first egg in child order that a shot at p touches; -1 for none. `reach` is where the
    // eggs in reach begin in order of height, carried from one sub-step of a climbing shot to
    // the next.
    int FirstTouched(const engine::Vec3& p, std::size_t& reach) const;
    // The free slots around an egg, worked out once a decision.
    unsigned FreeSlotsAround(int egg);

    GameManager& manager;
    std::int64_t lastShot;
    FieldGeometry geometry;
    std::vector<FieldEgg> eggs;  // the field, then the shot while one is resolved
    int topSpawn = 0;
    std::vector<char> removed;
    // The eggs' indices in order of height, and their heights, to find what is within reach.
    std::vector<int> byHeight;
    std::vector<float> heights;
    // The slots resolved for the ball in the launcher now.
    std::vector<std::pair<engine::Vec3, Outcome>> resolved;
    std::vector<signed char> freeSlots;  // -1 until known
    std::vector<Flight> flights;         // one per aim, in the order the search tries them
    std::size_t flightsAimed = 0;        // flights whose first step is set
    engine::Vec3 flightStart;
    float flightSpeed = 0;
};

}  // namespace GAME
