#include "app/Bot.h"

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

float Distance(const engine::Vec3& a, const engine::Vec3& b) {
    return engine::Vec3::Distance(a, b);
}

}  // namespace

Bot::Bot(GameManager& manager)
    : manager(manager),
      lastShot(manager.GetRuntime().GetClock().RunningNanoseconds() - INTERVAL_SLACK) {}

bool Bot::PressAimArea(engine::Runtime& runtime, float angle, std::string& error) {
    engine::Scene* scene = runtime.ActiveScene();
    GameHint* hint = scene ? scene->FindComponent<GameHint>() : nullptr;
    if (!hint || !hint->rootNode) {
        error = "the game screen is not showing";
        return false;
    }
    const engine::Vec3 origin = TROX::PositionUtils::GetScreenPositionFromWorld(*hint->rootNode);
    const float reach = 200 * runtime.GetCamera().Scale();
    const float rad = angle * 0.017453292f;
    const engine::Vec2 at{origin.x + reach * std::sin(rad), origin.y + reach * std::cos(rad)};
    engine::Component* owner = nullptr;
    runtime.Input().HandlerAt(at, &owner);
    if (owner != hint) {
        error = "something covers the aim area there";
        return false;
    }
    runtime.Input().PointerDown(0, at);
    runtime.Input().PointerUp(0, at);
    return true;
}

bool Bot::TakeShotIfReady() {
    const GameBallShoot& shooter = *manager.gameBallShoot;
    const std::int64_t now = manager.GetRuntime().GetClock().RunningNanoseconds();
    const std::int64_t interval =
        engine::Clock::ToNanoseconds(TROX::Common::BallShootTime()) + INTERVAL_SLACK;
    if (!(GameState::IsReady() || GameState::IsPlay()) || !shooter.GetBallShootNode() ||
        shooter.moveNode->ChildCount() > 0 || now - lastShot < interval) {
        return false;
    }
    std::string covered;
    if (!PressAimArea(manager.GetRuntime(), ChooseAngle().value_or(0), covered) ||
        shooter.moveNode->ChildCount() == 0) {
        return false;
    }
    lastShot = now;
    return true;
}

void Bot::ReadField() {
    eggs.clear();
    const GameBall& field = *manager.gameBall;
    const int top = field.GetNumberSpawn() - 1;
    for (const engine::Node* node : field.GetListBallNodeChildren()) {
        const Ball* ball = node->FindComponent<Ball>();
        eggs.push_back({node->LocalPosition(), ball->GetColor(), ball->GetNumberSpawn() == top});
    }
}

std::optional<float> Bot::ChooseAngle() {
    const engine::Node* current = manager.gameBallShoot->GetBallShootNode();
    if (!current)
        return std::nullopt;
    const BallShoot* shot = current->FindComponent<BallShoot>();
    const bool bomb = shot->GetType() == Config::BALL_TYPE_BOM;
    ReadField();
    // Field, shooter and their containers share one frame at the world origin.
    const engine::Vec3 start = current->WorldPosition();
    float best = 0;
    Outcome bestOutcome;
    bool found = false;
    for (float angle = MIN_ANGLE; angle <= MAX_ANGLE + 1e-3f; angle += ANGLE_STEP) {
        const Outcome o = Trace(angle, start, shot->GetColor(), bomb);
        if (!o.lands)
            continue;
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

Bot::Outcome Bot::Trace(float angle, const engine::Vec3& start, int color, bool bomb) {
    const float speed = float(TROX::Common::BallShootSpeed());
    const float rad = angle * 0.017453292f;
    // A frame of 1/60 s in five sub-steps: each moves a fifth of the per-frame velocity.
    engine::Vec3 step{std::sin(rad) * speed / Config::NUMBER_CHECK_COLLISION,
                      std::cos(rad) * speed / Config::NUMBER_CHECK_COLLISION, 0};
    engine::Vec3 p = start;
    for (int i = 0; i < MAX_SUB_STEPS && p.y <= 2000; ++i) {
        p.x += step.x;
        p.y += step.y;
        if (p.x < -Config::SIDE_LIMIT_X || p.x > Config::SIDE_LIMIT_X)
            step.x = -step.x;
        for (const Egg& egg : eggs) {
            if (Distance(p, egg.position) <= Config::BALL_SIZE_COLLISION) {
                engine::Vec3 slot;
                if (!SlotFor(p, egg, slot))
                    return {};
                return Resolve(slot, color, bomb);
            }
        }
    }
    return {};
}

bool Bot::SlotFor(const engine::Vec3& shot, const Egg& touched, engine::Vec3& slot) const {
    const float half = Config::BALL_SIZE / 2, line = Config::BALL_LINE_DISTANCE;
    const engine::Vec3 t = touched.position;
    const engine::Vec3 candidates[] = {
        {t.x - Config::BALL_SIZE, t.y, t.z}, {t.x + Config::BALL_SIZE, t.y, t.z},
        {t.x - half, t.y + line, t.z},       {t.x + half, t.y + line, t.z},
        {t.x - half, t.y - line, t.z},       {t.x + half, t.y - line, t.z}};
    float bestDistance = 10000;
    bool any = false;
    for (const engine::Vec3& c : candidates) {
        if (c.x < -Config::SIDE_LIMIT_X || c.x > Config::SIDE_LIMIT_X)
            continue;
        bool taken = false;
        for (const Egg& egg : eggs) {
            if (Distance(c, egg.position) < Config::DELTA_CHECK_SAME_POSITION)
                taken = true;
        }
        const float d = Distance(c, shot);
        if (!taken && d < bestDistance) {
            bestDistance = d;
            slot = c;
            any = true;
        }
    }
    return any;
}

Bot::Outcome Bot::Resolve(const engine::Vec3& slot, int color, bool bomb) {
    Outcome outcome;
    outcome.lands = true;
    outcome.height = slot.y;
    const int n = int(eggs.size());
    gone.assign(std::size_t(n), 0);
    group.clear();
    if (bomb) {
        for (int i = 0; i < n; ++i) {
            if (Distance(eggs[std::size_t(i)].position, slot) <
                2 * Config::BALL_SIZE_CHECK_COLLISION) {
                gone[std::size_t(i)] = 1;
                group.push_back(i);
            }
        }
        outcome.group = int(group.size()) + 1;
    } else {
        // The shot's same-colour group, flooded over neighbours.
        stack.assign(1, -1);  // -1 stands for the shot itself
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const engine::Vec3 from = at < 0 ? slot : eggs[std::size_t(at)].position;
            for (int i = 0; i < n; ++i) {
                const Egg& egg = eggs[std::size_t(i)];
                if (gone[std::size_t(i)] || egg.color != color)
                    continue;
                if (Distance(from, egg.position) < Config::BALL_SIZE_CHECK_COLLISION) {
                    gone[std::size_t(i)] = 1;
                    group.push_back(i);
                    stack.push_back(i);
                }
            }
        }
        outcome.group = int(group.size()) + 1;
        if (outcome.group < 3)
            return outcome;
    }
    // What hangs loose once the group is gone: anything with no chain to the top line.
    rest.clear();
    std::vector<char>& anchored = gone;  // reuse: 1 gone, 2 anchored, 0 undecided
    for (int i = 0; i < n; ++i) {
        if (!anchored[std::size_t(i)] && eggs[std::size_t(i)].anchor)
            anchored[std::size_t(i)] = 2;
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < n; ++i) {
            if (anchored[std::size_t(i)] != 0)
                continue;
            for (int j = 0; j < n; ++j) {
                if (anchored[std::size_t(j)] == 2 &&
                    Distance(eggs[std::size_t(i)].position, eggs[std::size_t(j)].position) <
                        Config::BALL_SIZE_CHECK_COLLISION) {
                    anchored[std::size_t(i)] = 2;
                    moved = true;
                    break;
                }
            }
        }
    }
    int dropped = 0;
    for (int i = 0; i < n; ++i)
        dropped += anchored[std::size_t(i)] == 0;
    outcome.popped = int(group.size()) + (bomb ? 0 : 1) + dropped;
    return outcome;
}

}  // namespace GAME
