#pragma once

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "core/Config.h"
#include "engine/Vec3.h"

namespace GAME {

// One egg of the field as its geometry sees it, in the field's frame.
struct FieldEgg {
    engine::Vec3 position;
    int color = 0;
    int numberSpawn = 0;  // -1 for a shot that landed
};

// The geometry of the egg field, with no scene: the slots of the staggered lattice, where a
// landing shot settles, neighbours, same-colour groups, the bomb's reach, what stays anchored to
// the top line, and the sub-stepped flight with its bounce at the side limits. The rules and the
// built-in player both ask it, so that they cannot disagree. Eggs are given in the field's child
// order, and every answer keeps that order where the rules depend on it. The lists it returns
// are its own scratch storage, valid until its next call.
class FieldGeometry {
  public:
    using Eggs = std::span<const FieldEgg>;
    using IndexList = std::vector<int>;
    // The six lattice slots around an egg, in the order that breaks distance ties.
    using SlotList = std::array<engine::Vec3, 6>;

    // Every egg closer than this to a bomb explodes with it.
    static constexpr float BOMB_RADIUS = 140;
    // A bound on either coordinate's difference for a contact, a little wider than the contact
    // distance so that rounding cannot hide one.
    static constexpr float REACH_BOUND = Config::BALL_SIZE_COLLISION + 1;
    // The same for two eggs that hold each other.
    static constexpr float NEIGHBOUR_BOUND = Config::BALL_SIZE_CHECK_COLLISION + 1;

    FieldGeometry();

    static SlotList SlotsAround(const engine::Vec3& egg);
    static bool InsideWalls(const engine::Vec3& position) {
        return position.x >= -Config::SIDE_LIMIT_X && position.x <= Config::SIDE_LIMIT_X;
    }
    // Inside the walls, and no egg sits there.
    static bool IsFree(const engine::Vec3& slot, Eggs eggs);
    // Which of the slots around the touched egg are free, one bit each in SlotsAround's order.
    static unsigned FreeSlotsAround(Eggs eggs, const engine::Vec3& touched);
    // The free slot around the touched egg nearest to where the shot is; false when none is free.
    static bool NearestFreeSlot(Eggs eggs, const engine::Vec3& touched, const engine::Vec3& shot,
                                engine::Vec3& slot);
    // The same, with the free slots already known.
    static bool NearestFreeSlot(const engine::Vec3& touched, unsigned freeSlots,
                                const engine::Vec3& shot, engine::Vec3& slot);
    // A flying shot at `shot` has reached the egg at `egg`.
    static bool Touches(const engine::Vec3& shot, const engine::Vec3& egg) {
        // Far in x or y is far: most eggs are turned away without the square root.
        if (std::abs(shot.x - egg.x) > REACH_BOUND || std::abs(shot.y - egg.y) > REACH_BOUND)
            return false;
        return engine::Vec3::Distance(shot, egg) <= Config::BALL_SIZE_COLLISION;
    }
    // A shot at `shot` touches no egg of a field whose lowest egg is at height lowestEgg:
    // Touches turns every one of them away on its height alone.
    static bool BelowReach(const engine::Vec3& shot, float lowestEgg) {
        return lowestEgg - shot.y > REACH_BOUND;
    }
    // Two eggs hold each other and join in a group.
    static bool AreNeighbours(const engine::Vec3& a, const engine::Vec3& b) {
        // Far in x or y is far: most pairs are told apart without the square root.
        if (std::abs(a.x - b.x) > NEIGHBOUR_BOUND || std::abs(a.y - b.y) > NEIGHBOUR_BOUND)
            return false;
        return engine::Vec3::Distance(a, b) < Config::BALL_SIZE_CHECK_COLLISION;
    }

    // A frame of dt seconds is flown in this many sub-steps, each this long.
    static float SubStepTime(float dt);
    // The move of one sub-step for a velocity given in units per nominal frame of 1/60 s.
    static float SubStepMove(float velocity, float subStepTime);
    // Moves by (dx, dy); beyond a side limit the horizontal velocity turns.
    static void MoveAndBounce(engine::Vec3& position, float dx, float dy, float& addX) {
        position.x += dx;
        position.y += dy;
        if (!InsideWalls(position))
            addX = -addX;
    }

    // The same-colour group of the egg at `start`, flooded over neighbours: `start` first, then
    // in the order the flood reaches them.
    const IndexList& Group(Eggs eggs, int start);
    // The eggs within the bomb's reach of `centre`, in child order.
    const IndexList& BombGroup(Eggs eggs, const engine::Vec3& centre);
    // The eggs that no chain of neighbours holds to the top line (spawn number `topSpawn`), in
    // child order. Eggs marked in `removed` (empty: none) are not in the field.
    const IndexList& Falls(Eggs eggs, std::span<const char> removed, int topSpawn);

  private:
    IndexList result, stack, candidates;
    std::vector<char> anchored;
};

}  // namespace GAME
