/*
 * Collects the state of a session into one JSON object, going from the active scene to its Game
 * component, the manager and the parts the manager holds. Each helper turns one part into a JSON
 * value, and Take joins them under fixed keys. A part that does not exist yields null or an empty
 * list, so the top-level keys are the same in the menu and in a running game. Taking a dump also
 * has an effect: journal entries it reports are taken out, so each appears in one dump only.
 */
#include "app/SessionDump.h"

#include <nlohmann/json.hpp>

#include <variant>

#include "analytics/AnalyticsService.h"
#include "app/AdCommands.h"
#include "core/Ball.h"
#include "core/BallNew.h"
#include "core/BallShoot.h"
#include "core/BallX.h"
#include "core/GameBall.h"
#include "core/GameBallNew.h"
#include "core/GameBallShoot.h"
#include "core/GameDecoration.h"
#include "core/GameEffect.h"
#include "core/GameEffectChallenge.h"
#include "core/GameEffectChat.h"
#include "core/GameEffectScore.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/GameType.h"
#include "core/GameX.h"
#include "engine/Audio.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "leaderboard/APIConstant.h"
#include "platform/NotificationInitialization.h"
#include "platform/NotificationManager.h"
#include "platform/NotificationScheduler.h"
#include "screens/Game.h"

namespace GAME {

namespace {

// Floats print as the shortest text that reads back to the same float.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// Accepts null, so callers can pass optional nodes directly; a missing node counts as hidden.
bool Visible(const engine::Node* node) {
    return node && node->ActiveInTree();
}

// Needs a Ball component on each node in the field's list. Positions are local to the node's
// parent, not screen pixels.
Json Balls(const GameBall& field) {
    Json list = Json::array();
    for (const engine::Node* node : field.GetListBallNodeChildren()) {
        const Ball* ball = node->FindComponent<Ball>();
        list.push_back(Json{{"x", node->LocalPosition().x},
                            {"y", node->LocalPosition().y},
                            {"color", ball->GetColor()},
                            {"type", ball->GetType()},
                            {"numberSpawn", ball->GetNumberSpawn()},
                            {"bonus", ball->IsBonus()}});
    }
    return list;
}

// Holds the values of the field as a whole; its balls are listed apart, by Balls.
Json Field(GameBall& field) {
    return Json{{"up", field.IsUp()},
                {"targetUp", field.GetTargetUp()},
                {"revive", field.IsRevive()},
                {"numberSpawn", field.GetNumberSpawn()},
                {"timeGameOver", field.GetTimeGameOver()},
                {"timeBonus", field.GetTimeBonus()},
                {"timeBonusTarget", field.GetTimeBonusTarget()},
                {"listBonus", field.GetListBonus()}};
}

// An empty slot becomes JSON null, so the "current" and "next" keys are there even with no ball
// loaded.
Json ShooterBall(const engine::Node* node) {
    if (!node)
        return nullptr;
    const BallShoot* ball = node->FindComponent<BallShoot>();
    return Json{{"color", ball->GetColor()}, {"type", ball->GetType()}};
}

// Lists the children of moveNode, each of which must carry a BallShoot.
Json Projectiles(const GameBallShoot& shooter) {
    Json list = Json::array();
    const engine::Vec3 offset = shooter.moveNode->LocalPosition();
    for (const engine::Node* node : shooter.moveNode->Children()) {
        const BallShoot* ball = node->FindComponent<BallShoot>();
        // The balls' positions are relative to moveNode, so its own position is added to give them
        // in its parent's space. With moveNode at (0, -400), a ball at (10, 50) is listed at (10,
        // -350). A plain sum is right only while moveNode is neither scaled nor rotated.
        const engine::Vec3 p = node->LocalPosition() + offset;
        list.push_back(Json{{"x", p.x},
                            {"y", p.y},
                            {"addX", ball->GetAddX()},
                            {"addY", ball->GetAddY()},
                            {"color", ball->GetColor()},
                            {"type", ball->GetType()}});
    }
    return list;
}

// Gives null when the layer has no ball node. The timer that Take prints as "ballNewTimer" is
// separate and is there either way.
Json MovingBall(const GameBallNew& layer) {
    const engine::Node* node = layer.GetBallNewNode();
    if (!node)
        return nullptr;
    const BallNew* ball = node->FindComponent<BallNew>();
    return Json{{"x", node->LocalPosition().x},
                {"y", node->LocalPosition().y},
                {"color", ball->GetColor()},
                {"speed", ball->GetSpeed()}};
}

// Treats each direct child of the layer as one message and takes the text found in its subtree.
// Children without a text, or not active in the tree, are left out, and a null layer gives an
// empty list.
Json Texts(const engine::Node* layer) {
    Json list = Json::array();
    if (!layer)
        return list;
    for (const engine::Node* node : layer->Children()) {
        // The test is on the child, not on the node that holds the text.
        if (const auto* text = node->FindComponentInSubtree<engine::Text>();
            text && Visible(node)) {
            list.push_back(text->GetText());
        }
    }
    return list;
}

// Lists the names of the decorations now showing, in the fixed order of the table. `challenge` may
// be null, and its two entries then count as hidden.
Json Decorations(const GameDecoration& deco, const GameEffectChallenge* challenge) {
    Json list = Json::array();
    const std::pair<const char*, const engine::Node*> all[] = {
        {"alert", deco.alertNode},
        {"danger", deco.dangerNode},
        {"flash", deco.flashNode},
        {"dinasaurChat", deco.dinasaurChatNode},
        {"tapToPlay", deco.tapToPlayNode},
        {"aimTutorial", deco.aimTutorialNode},
        {"challengeCompleted", challenge ? challenge->challengeCompletedNode : nullptr},
        {"challengeFailure", challenge ? challenge->challengeFailureNode : nullptr}};
    for (const auto& [name, node] : all) {
        if (Visible(node))
            list.push_back(name);
    }
    return list;
}

// The text as it is when it is UTF-8; otherwise with every byte above 0x7F written as \xHH, so
// that a stored value no reader could print (a damaged nickname, a blob) still shows.
std::string Printable(const std::string& text) {
    try {
        // Strict dumping throws type_error on bytes that are not UTF-8, so this call serves only
        // as a check and its result is dropped.
        Json(text).dump();
        return text;
    } catch (const Json::type_error&) {
        std::string escaped;
        for (const char c : text) {
            // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and
            // pass the test for ASCII.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                escaped += c;
            } else {
                constexpr char DIGITS[] = "0123456789ABCDEF";
                // The high four bits pick the first digit and the low four the second: 0xE9 gives
                // 'E' and '9'. The backslash is an ordinary character of the text, so JSON prints
                // it doubled.
                escaped.append({'\\', 'x', DIGITS[byte >> 4], DIGITS[byte & 0xF]});
            }
        }
        return escaped;
    }
}

// Keys and string values both go through Printable. Numbers keep their kind in the output: an int
// 1 prints as 1 and a float 1 as 1.0.
Json Prefs(engine::Runtime& runtime) {
    Json prefs = Json::object();
    for (const auto& [storedKey, value] : runtime.Prefs().All()) {
        const std::string key = Printable(storedKey);
        switch (value.kind) {
            case engine::PrefStore::Kind::Int:
                prefs[key] = value.intValue;
                break;
            case engine::PrefStore::Kind::Float:
                prefs[key] = value.floatValue;
                break;
            case engine::PrefStore::Kind::String:
                prefs[key] = Printable(value.stringValue);
                break;
        }
    }
    return prefs;
}

// Takes the journal, so a second call right after would not give the same events again.
Json Events() {
    Json list = Json::array();
    for (const auto& event : TROX::AnalyticsService::TakeJournal()) {
        Json params = Json::object();
        // A parameter's value is a variant; visiting it stores the type it holds, so numbers stay
        // numbers and text stays text.
        for (const auto& [name, value] : event.parameters)
            std::visit([&params, &name](const auto& v) { params[name] = v; }, value);
        list.push_back(Json{{"name", event.name}, {"params", params}});
    }
    return list;
}

// The requests started since the last dump: the leaderboard's, with their bodies, and the
// other ones to the game's server.
std::pair<Json, Json> Requests(engine::Runtime& runtime) {
    // Both lists are filled in a single pass because the journal can be taken only once.
    Json leaderboard = Json::array();
    Json backend = Json::array();
    const std::string prefix = APIConstant::HOST() + "leaderboard/";
    // Without an HTTP client both lists stay empty.
    if (engine::HttpClient* http = runtime.Http()) {
        for (const auto& request : http->TakeJournal()) {
            // The address decides the list: whatever starts with the host followed by
            // "leaderboard/" goes here with its body, anything else goes to the backend list
            // without one.
            if (request.url.starts_with(prefix))
                leaderboard.push_back(
                    Json{{"method", request.method}, {"url", request.url}, {"body", request.body}});
            else
                backend.push_back(Json{{"method", request.method}, {"url", request.url}});
        }
    }
    return {leaderboard, backend};
}

// Lists what is scheduled at this moment and takes nothing away, so a pending notification shows
// again in the next dump. It needs the scene's initialization component with its manager and
// scheduler; if any of them is missing, the list is empty.
Json Notifications(engine::Runtime& runtime) {
    Json list = Json::array();
    const engine::Scene* scene = runtime.ActiveScene();
    const auto* start =
        scene ? scene->FindComponent<TROX::NotificationInitialization>(false) : nullptr;
    if (!start || !start->notificationManager || !start->notificationManager->scheduler)
        return list;
    for (const auto& [channel, n] :
         start->notificationManager->scheduler->ScheduledNotifications()) {
        list.push_back(Json{{"channel", channel},
                            {"title", n.title},
                            {"text", n.text},
                            {"firstFire", engine::Clock::FormatLocalDateTime(n.firstFire)},
                            {"repeatSeconds", n.repeatSeconds}});
    }
    return list;
}

}  // namespace

std::string SessionDump::Take(engine::Runtime& runtime, std::uint64_t seed) {
    engine::Scene* scene = runtime.ActiveScene();
    Game* game = scene ? scene->FindComponent<Game>(false) : nullptr;
    GameManager* manager = game ? game->gameManager : nullptr;

    // The Json type is built on ordered_map, so keys print in the order of the assignments below.
    // Moving a line moves its key.
    Json dump;
    // Narrowed to the float type that Json stores, so it prints short, such as 0.1.
    dump["t"] = float(runtime.GetClock().RunningSeconds());
    dump["seed"] = seed;
    // Both branches are made Json because the conditional operator needs one common type. The
    // lines below do the same.
    dump["scene"] = scene ? Json(scene->Name()) : Json(nullptr);
    dump["screen"] = game ? Json(game->IsGameScreenVisible() ? "game" : "menu") : Json(nullptr);
    dump["forms"] = game ? Json(game->VisibleOverlays()) : Json::array();
    // Phase and mode come from static state rather than from the manager, so they are filled in
    // outside a game as well.
    dump["phase"] = GameState::Name(GameState::CurrentState());
    dump["mode"] = GameType::GetType() ? Json(*GameType::GetType()) : Json(nullptr);
    // Points at the data the manager holds, or is null when there is no manager or no challenge
    // data.
    const auto* target =
        manager && manager->GetGameTypeData() ? &*manager->GetGameTypeData() : nullptr;
    dump["challenge"] =
        target ? Json{{"rank", target->rank}, {"name", target->name}, {"score", target->score}}
               : Json(nullptr);
    // Guards every use of the manager's parts below. They are dereferenced without a null check of
    // their own, so a new key that reads one needs this test too.
    const bool inGame = manager && manager->IsInitSuccess();
    dump["numberBallColor"] = inGame ? Json(manager->GetNumberBallColor()) : Json(nullptr);
    dump["score"] = inGame ? Json(manager->gameInfo->score) : Json(nullptr);
    dump["countShoot"] = inGame ? Json(manager->gameInfo->countShoot) : Json(nullptr);
    dump["countCombo"] = inGame ? Json(manager->gameInfo->countCombo) : Json(nullptr);
    dump["balls"] = inGame ? Balls(*manager->gameBall) : Json::array();
    dump["field"] = inGame ? Field(*manager->gameBall) : Json(nullptr);
    dump["shooter"] =
        inGame ? Json{{"current", ShooterBall(manager->gameBallShoot->GetBallShootNode())},
                      {"next", ShooterBall(manager->gameBallShoot->GetBallNextNode())}}
               : Json(nullptr);
    dump["projectiles"] = inGame ? Projectiles(*manager->gameBallShoot) : Json::array();
    dump["ballNew"] = inGame ? MovingBall(*manager->gameBallNew) : Json(nullptr);
    dump["ballNewTimer"] = inGame ? Json{{"time", manager->gameBallNew->GetTime()},
                                         {"speed", manager->gameBallNew->GetSpeed()}}
                                  : Json(nullptr);
    // Children of the gameX node without a BallX are skipped, so the list holds one number for
    // each badge that has one.
    Json multipliers = Json::array();
    if (inGame) {
        for (const engine::Node* badge : manager->gameX->GetNode().Children()) {
            if (const auto* x = badge->FindComponent<BallX>())
                multipliers.push_back(x->GetX());
        }
    }
    dump["multipliers"] = multipliers;
    // Null outside a running game, and its challenge, score and chat parts may be null as well;
    // each use below tests for that.
    GameEffect* effects = inGame ? manager->gameEffect : nullptr;
    dump["decorations"] = inGame ? Decorations(*manager->gameDecoration,
                                               effects ? effects->gameEffectChallenge : nullptr)
                                 : Json::array();
    const GameDecoration* deco = inGame ? manager->gameDecoration : nullptr;
    // The label counts only while its node is showing, so text left in a hidden label is reported
    // as null.
    dump["combo"] = deco && Visible(deco->chatNode) && deco->chatLabel
                        ? Json(deco->chatLabel->GetText())
                        : Json(nullptr);
    dump["popups"] =
        Texts(effects && effects->gameEffectScore ? &effects->gameEffectScore->GetNode() : nullptr);
    dump["chats"] =
        Texts(effects && effects->gameEffectChat ? &effects->gameEffectChat->GetNode() : nullptr);
    dump["sounds"] = runtime.GetAudio().TakeJournal();
    dump["events"] = Events();
    // One call fills two keys, "requests" here and "backend" further down.
    auto [leaderboard, backend] = Requests(runtime);
    dump["requests"] = std::move(leaderboard);
    dump["prefs"] = Prefs(runtime);
    dump["notifications"] = Notifications(runtime);
    dump["backend"] = std::move(backend);
    dump["ads"] = AdCommands::States(runtime);
    // Any other text that is not UTF-8 (a label showing such a value) prints as U+FFFD.
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace GAME
