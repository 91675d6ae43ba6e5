/*
 * Plays the game by simulation: it copies the field, follows the flight for each aim angle on that
 * copy, scores the slot where the shot would land, and presses the aim area at the winning angle.
 * ChooseAngle must refill the eggs, sort them and reset the per-decision caches before the first
 * Trace, because Trace, FirstTouched and Resolve read them by index. Flight paths live longer,
 * until the launcher position or the speed changes.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "ads/Common.h"
#include "core/Ball.h"
#include "core/BallShoot.h"
#include "core/Config.h"
#include "core/GameBall.h"
#include "core/GameBallShoot.h"
#include "core/GameHint.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/PositionUtils.h"

namespace GAME {

namespace {

constexpr float MIN_ANGLE = Config::BALL_SHOOT_MIN_ANGLE;
constexpr float MAX_ANGLE = Config::BALL_SHOOT_MAX_ANGLE;
constexpr float ANGLE_STEP = 0.5f;
constexpr int MAX_SUB_STEPS = 5 * 60 * 4;  // four seconds of flight is far more than a screen
// The bot waits a millisecond beyond the fire-rate interval, so that it is never refused.
constexpr std::int64_t INTERVAL_SLACK = 1'000'000;

}  // namespace

// Time starts as if a shot had just been fired: the slack subtracted here cancels the slack in the
// interval, so the first shot waits one plain fire-rate interval.
Bot::Bot(GameManager& manager)
    : manager(manager),
      lastShot(manager.GetRuntime().GetClock().RunningNanoseconds() - INTERVAL_SLACK) {}

bool Bot::PressAimArea(engine::Runtime& runtime, float angle, std::string& error) {
    engine::Scene* scene = runtime.ActiveScene();
    GameHint* hint = scene ? scene->FindComponent<GameHint>() : nullptr;
    if (!hint) {
        error = "the game screen is not showing";
        return false;
    }
    return PressAimArea(runtime, *hint, angle, error);
}

bool Bot::PressAimArea(engine::Runtime& runtime, GameHint& hint, float angle, std::string& error) {
    if (!hint.GetNode().ActiveInTree() || !hint.rootNode) {
        error = "the game screen is not showing";
        return false;
    }
    const engine::Vec3 origin = TROX::PositionUtils::GetScreenPositionFromWorld(*hint.rootNode);
    // The press lands 200 units from hint.rootNode, scaled by the camera. At scale 1 and 30
    // degrees that is 100 to the right and about 173 up; sine goes with x because 0 degrees is
    // straight up.
    const float reach = 200 * runtime.GetCamera().Scale();
    const float rad = angle * 0.017453292f;
    const engine::Vec2 at{origin.x + reach * std::sin(rad), origin.y + reach * std::cos(rad)};
    if (!runtime.Input().PointerDownOn(0, at, hint)) {
        error = "something covers the aim area there";
        return false;
    }
    runtime.Input().PointerUp(0, at);
    return true;
}

bool Bot::TakeShotIfReady() {
    const GameBallShoot& shooter = *manager.gameBallShoot;
    const std::int64_t now = manager.GetRuntime().GetClock().RunningNanoseconds();
    const std::int64_t interval =
        engine::Clock::ToNanoseconds(TROX::Common::BallShootTime()) + INTERVAL_SLACK;
    // These cheap tests come first, so the angle search runs just when a shot could leave. A child
    // under moveNode means the previous ball is not yet resolved.
    if (!(GameState::IsReady() || GameState::IsPlay()) || !shooter.GetBallShootNode() ||
        shooter.moveNode->ChildCount() > 0 || now - lastShot < interval) {
        return false;
    }
    std::string covered;
    // A press can be accepted and still launch nothing, so the child count is read again. On
    // failure lastShot stays as it was, and the next call may try at once.
    if (!PressAimArea(manager.GetRuntime(), *manager.gameHint, ChooseAngle().value_or(0),
                      covered) ||
        shooter.moveNode->ChildCount() == 0) {
        return false;
    }
    lastShot = now;
    return true;
}

std::optional<float> Bot::ChooseAngle() {
    const engine::Node* current = manager.gameBallShoot->GetBallShootNode();
    if (!current)
        return std::nullopt;
    const BallShoot* shot = current->FindComponent<BallShoot>();
    const bool bomb = shot->GetType() == Config::BALL_TYPE_BOM;
    const GameBall& field = *manager.gameBall;
    field.GetFieldEggs(eggs);
    topSpawn = field.GetNumberSpawn() - 1;
    SortByHeight();
    resolved.clear();
    freeSlots.assign(eggs.size(), -1);
    // Field, shooter and their containers share one frame at the world origin.
    const engine::Vec3 start = current->WorldPosition();
    const float speed = float(TROX::Common::BallShootSpeed());
    // A path depends on start and speed alone, so it is kept between decisions. Clearing the
    // points keeps their memory; setting flightsAimed to 0 makes the loop below set each first
    // step anew, which is needed because bounces may have changed step.x.
    if (start != flightStart || speed != flightSpeed) {
        flightStart = start;
        flightSpeed = speed;
        for (Flight& flight : flights)
            flight.points.clear();
        flightsAimed = 0;
    }
    float best = 0;
    Outcome bestOutcome;
    bool found = false;
    std::size_t aim = 0;
    // The margin keeps MAX_ANGLE in the search if repeated adding lands slightly above it. The
    // angles are the same in each decision, so aim can index the stored flights.
    for (float angle = MIN_ANGLE; angle <= MAX_ANGLE + 1e-3f; angle += ANGLE_STEP, ++aim) {
        if (aim == flightsAimed) {
            if (aim == flights.size())
                flights.emplace_back();
            Flight& flight = flights[aim];
            flight.step = FirstStep(angle, speed);
            // Room for the whole flight up to where it ends, so that play allocates nothing.
            const float climb = std::max(0.0f, 2000 - start.y) / flight.step.y;
            // With start.y at -400 and an upward step of 10, climb is 240; the shot passes 2000 at
            // its 241st point, and one place is left for rounding.
            flight.points.reserve(std::size_t(std::min(float(MAX_SUB_STEPS), climb + 2)));
            ++flightsAimed;
        }
        const Outcome o = Trace(flights[aim], shot->GetColor(), bomb);
        if (!o.lands)
            continue;
        // More popped wins, then the larger group, then the higher slot. Five popped with a group
        // of 3 beats four popped with a group of 6; on a full tie the smaller angle stays, as it
        // came first.
        const bool better = !found || o.popped > bestOutcome.popped ||
                            (o.popped == bestOutcome.popped &&
                             (o.group > bestOutcome.group ||
                              (o.group == bestOutcome.group && o.height > bestOutcome.height)));
        if (better) {
            found = true;
            best = angle;
            bestOutcome = o;
        }
    }
    return found ? best : 0.0f;
}

engine::Vec3 Bot::FirstStep(float angle, float speed) {
    const float rad = angle * 0.017453292f;
    // A frame of 1/60 s in five sub-steps: each moves a fifth of the per-frame velocity.
    return {std::sin(rad) * speed / Config::NUMBER_CHECK_COLLISION,
            std::cos(rad) * speed / Config::NUMBER_CHECK_COLLISION, 0};
}

bool Bot::Extend(Flight& flight) const {
    engine::Vec3 p = flight.points.empty() ? flightStart : flight.points.back();
    if (flight.points.size() >= std::size_t(MAX_SUB_STEPS) || p.y > 2000)
        return false;
    // step.x is passed both as the move and as the last argument, so that a bounce can turn it for
    // the sub-steps that follow.
    FieldGeometry::MoveAndBounce(p, flight.step.x, flight.step.y, flight.step.x);
    flight.points.push_back(p);
    return true;
}

Bot::Outcome Bot::Trace(Flight& flight, int color, bool bomb) {
    // On an empty field no angle lands, so ChooseAngle falls back to 0.
    if (heights.empty())
        return {};
    // A shot always climbs, so below the lowest egg's reach there is nothing to look for, above
    // the highest one's nothing more to find, and the eggs in reach only move up the list.
    static_assert(MIN_ANGLE > -90 && MAX_ANGLE < 90);
    const float below = heights.front() - FieldGeometry::REACH_BOUND;
    const float above = heights.back() + FieldGeometry::REACH_BOUND;
    std::size_t reach = 0;
    // Stored points rise steadily, so a binary search skips those too low to matter. If none is
    // high enough, k equals the size and the loop extends the path.
    std::size_t k =
        std::size_t(std::lower_bound(flight.points.begin(), flight.points.end(), below,
                                     [](const engine::Vec3& p, float y) { return p.y < y; }) -
                    flight.points.begin());
    for (;; ++k) {
        if (k == flight.points.size() && !Extend(flight))
            return {};
        const engine::Vec3 p = flight.points[k];
        if (p.y < below)
            continue;
        if (p.y > above)
            return {};
        const int touched = FirstTouched(p, reach);
        if (touched < 0)
            continue;
        engine::Vec3 slot;
        const engine::Vec3& egg = eggs[std::size_t(touched)].position;
        if (!FieldGeometry::NearestFreeSlot(egg, FreeSlotsAround(touched), p, slot))
            return {};
        // Many angles land in the same slot, and a slot's outcome depends on nothing else.
        for (const auto& [at, outcome] : resolved) {
            if (at == slot)
                return outcome;
        }
        resolved.emplace_back(slot, Resolve(slot, color, bomb));
        return resolved.back().second;
    }
}

// Heights of 300, 100 and 200 give byHeight 1, 2, 0 and heights 100, 200, 300. Eggs of equal
// height may come in either order, which does no harm because FirstTouched compares their indices.
void Bot::SortByHeight() {
    byHeight.resize(eggs.size());
    for (std::size_t i = 0; i < eggs.size(); ++i)
        byHeight[i] = int(i);
    std::sort(byHeight.begin(), byHeight.end(), [&](int a, int b) {
        return eggs[std::size_t(a)].position.y < eggs[std::size_t(b)].position.y;
    });
    heights.resize(eggs.size());
    for (std::size_t k = 0; k < byHeight.size(); ++k)
        heights[k] = eggs[std::size_t(byHeight[k])].position.y;
}

// -1 marks an unknown entry, so a slot mask must stay within 127 to fit. The answer holds for the
// bare field, which is why Resolve has to take its trial egg out again.
unsigned Bot::FreeSlotsAround(int egg) {
    signed char& known = freeSlots[std::size_t(egg)];
    if (known < 0)
        known =
            (signed char)(FieldGeometry::FreeSlotsAround(eggs, eggs[std::size_t(egg)].position));
    return unsigned(known);
}

int Bot::FirstTouched(const engine::Vec3& p, std::size_t& reach) const {
    // Only eggs within reach in height can be touched; the rules take the first in child order.
    while (reach < heights.size() && heights[reach] < p.y - FieldGeometry::REACH_BOUND)
        ++reach;
    int first = -1;
    for (std::size_t k = reach;
         k < heights.size() && heights[k] <= p.y + FieldGeometry::REACH_BOUND; ++k) {
        // An egg later in child order than the current find is skipped untested. If eggs 7 and 3
        // are both touched, 3 is returned, even when 7 lies lower.
        const int i = byHeight[k];
        if ((first < 0 || i < first) && FieldGeometry::Touches(p, eggs[std::size_t(i)].position))
            first = i;
    }
    return first;
}

Bot::Outcome Bot::Resolve(const engine::Vec3& slot, int color, bool bomb) {
    Outcome outcome;
    outcome.lands = true;
    outcome.height = slot.y;
    // The shot joins the field as its last child, as the rules place it.
    eggs.push_back({slot, color, -1});
    const int shot = int(eggs.size()) - 1;
    const FieldGeometry::IndexList& group =
        bomb ? geometry.BombGroup(eggs, slot) : geometry.Group(eggs, shot);
    outcome.group = int(group.size());
    // A bomb group of 5 counts as 4 exploded, and with 2 eggs falling popped is 6. A colour group
    // of 2 pops nothing, yet its size still ranks the aim.
    if (bomb || outcome.group >= 3) {
        removed.assign(eggs.size(), 0);
        for (const int i : group)
            removed[std::size_t(i)] = 1;
        // A bomb's own egg is in its group but pops nothing of the field.
        const int exploded = outcome.group - (bomb ? 1 : 0);
        outcome.popped = exploded + int(geometry.Falls(eggs, removed, topSpawn).size());
    }
    eggs.pop_back();
    return outcome;
}

}  // namespace GAME
