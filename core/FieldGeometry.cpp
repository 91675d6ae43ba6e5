#include "core/FieldGeometry.h"

#include "core/Config.h"

namespace GAME {

namespace {
// The best slot distance a candidate has to beat; farther than any slot can be.
constexpr float NO_SLOT_DISTANCE = 10000;
// Velocities are in units per nominal frame of 1/60 s.
constexpr float FRAMES_PER_SECOND = 60;
// The field holds a few dozen eggs, so lists this big never grow in play.
constexpr std::size_t SCRATCH_CAPACITY = 256;

enum Hold : char { UNDECIDED, ANCHORED, REMOVED };
}  // namespace

FieldGeometry::FieldGeometry() {
    for (IndexList* list : {&result, &stack, &candidates})
        list->reserve(SCRATCH_CAPACITY);
    anchored.reserve(SCRATCH_CAPACITY);
}

FieldGeometry::SlotList FieldGeometry::SlotsAround(const engine::Vec3& p) {
    constexpr float SIDE = Config::BALL_SIZE;
    constexpr float HALF = Config::BALL_SIZE / 2;
    constexpr float LINE = Config::BALL_LINE_DISTANCE;
    return {engine::Vec3{p.x - SIDE, p.y, p.z},        engine::Vec3{p.x + SIDE, p.y, p.z},
            engine::Vec3{p.x - HALF, p.y + LINE, p.z}, engine::Vec3{p.x + HALF, p.y + LINE, p.z},
            engine::Vec3{p.x - HALF, p.y - LINE, p.z}, engine::Vec3{p.x + HALF, p.y - LINE, p.z}};
}

bool FieldGeometry::IsFree(const engine::Vec3& slot, Eggs eggs) {
    if (!InsideWalls(slot))
        return false;
    for (const FieldEgg& egg : eggs) {
        if (engine::Vec3::Distance(egg.position, slot) < Config::DELTA_CHECK_SAME_POSITION)
            return false;
    }
    return true;
}

unsigned FieldGeometry::FreeSlotsAround(Eggs eggs, const engine::Vec3& touched) {
    unsigned free = 0;
    const SlotList slots = SlotsAround(touched);
    for (std::size_t i = 0; i < slots.size(); ++i)
        free |= unsigned(IsFree(slots[i], eggs)) << i;
    return free;
}

bool FieldGeometry::NearestFreeSlot(Eggs eggs, const engine::Vec3& touched,
                                    const engine::Vec3& shot, engine::Vec3& slot) {
    return NearestFreeSlot(touched, FreeSlotsAround(eggs, touched), shot, slot);
}

bool FieldGeometry::NearestFreeSlot(const engine::Vec3& touched, unsigned freeSlots,
                                    const engine::Vec3& shot, engine::Vec3& slot) {
    float best = NO_SLOT_DISTANCE;
    bool found = false;
    const SlotList slots = SlotsAround(touched);
    // Strictly nearer only, so a tie goes to the earlier candidate.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!(freeSlots >> i & 1))
            continue;
        const float distance = engine::Vec3::Distance(slots[i], shot);
        if (distance < best) {
            best = distance;
            slot = slots[i];
            found = true;
        }
    }
    return found;
}

float FieldGeometry::SubStepTime(float dt) {
    // Sub-steps keep each move (13 units at the default speed) far below the contact distance.
    return dt / float(Config::NUMBER_CHECK_COLLISION);
}

float FieldGeometry::SubStepMove(float velocity, float subStepTime) {
    return velocity * subStepTime * FRAMES_PER_SECOND;
}

const FieldGeometry::IndexList& FieldGeometry::Group(Eggs eggs, int start) {
    const int color = eggs[std::size_t(start)].color;
    candidates.clear();
    for (int i = 0; i < int(eggs.size()); ++i) {
        if (i != start && eggs[std::size_t(i)].color == color)
            candidates.push_back(i);
    }
    result.assign(1, start);
    stack.assign(1, start);
    while (!stack.empty()) {
        const engine::Vec3 from = eggs[std::size_t(stack.back())].position;
        stack.pop_back();
        for (std::size_t i = candidates.size(); i-- > 0;) {
            const int candidate = candidates[i];
            if (AreNeighbours(from, eggs[std::size_t(candidate)].position)) {
                stack.push_back(candidate);
                result.push_back(candidate);
                candidates.erase(candidates.begin() + std::ptrdiff_t(i));
            }
        }
    }
    return result;
}

const FieldGeometry::IndexList& FieldGeometry::BombGroup(Eggs eggs, const engine::Vec3& centre) {
    result.clear();
    for (int i = 0; i < int(eggs.size()); ++i) {
        if (engine::Vec3::Distance(eggs[std::size_t(i)].position, centre) < BOMB_RADIUS)
            result.push_back(i);
    }
    return result;
}

const FieldGeometry::IndexList& FieldGeometry::Falls(Eggs eggs, std::span<const char> removed,
                                                     int topSpawn) {
    const int n = int(eggs.size());
    anchored.assign(std::size_t(n), UNDECIDED);
    stack.clear();
    // The eggs not yet found anchored: each anchored egg looks among these alone. What ends up
    // anchored is all that hangs from the top line, whatever the order it is found in.
    candidates.clear();
    for (int i = 0; i < n; ++i) {
        if (!removed.empty() && removed[std::size_t(i)]) {
            anchored[std::size_t(i)] = REMOVED;
        } else if (eggs[std::size_t(i)].numberSpawn == topSpawn) {
            // Only the top line holds the field up; shot eggs hang from it.
            anchored[std::size_t(i)] = ANCHORED;
            stack.push_back(i);
        } else {
            candidates.push_back(i);
        }
    }
    while (!stack.empty()) {
        const engine::Vec3 from = eggs[std::size_t(stack.back())].position;
        stack.pop_back();
        for (std::size_t k = 0; k < candidates.size();) {
            const int i = candidates[k];
            if (AreNeighbours(from, eggs[std::size_t(i)].position)) {
                anchored[std::size_t(i)] = ANCHORED;
                stack.push_back(i);
                candidates[k] = candidates.back();
                candidates.pop_back();
            } else {
                ++k;
            }
        }
    }
    result.clear();
    for (int i = 0; i < n; ++i) {
        if (anchored[std::size_t(i)] == UNDECIDED)
            result.push_back(i);
    }
    return result;
}

}  // namespace GAME
