#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ball.h"
#include "core/BallShoot.h"
#include "core/GameBall.h"
#include "core/GameBallShoot.h"
#include "core/GameManager.h"
#include "core/GameNodePool.h"
#include "core/GameState.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "support/GameSession.h"

namespace field_testing {

using nlohmann::json;

// The lattice: lines 57 apart, neighbours on adjacent lines 32.5 to either side.
constexpr float ROW = 57;
constexpr float HALF = 32.5f;

// One field ball of a prepared field.
inline GAME::BallDataItem Egg(float x, float y, int color, int numberSpawn = 0,
                              std::string type = "NORMAL") {
    return GAME::BallDataItem(std::move(type), color, numberSpawn, x, y);
}

// Appends a field ball where it is, as resuming places one: for layouts off the lattice, which no
// saved game may hold (a saved one lies on it), to try the rules' geometry between slots.
inline void PlaceOffLattice(GAME::GameManager& manager, const GAME::BallDataItem& item) {
    engine::Node* node = manager.gameNodePool->GetBall(&manager.gameBall->GetNode());
    node->FindComponent<GAME::Ball>()->Init(&manager, item.color, item.type, item.numberSpawn);
    node->SetLocalPosition({item.position.x, item.position.y, 0});
}

// Field state of a push-back with a target out of reach: the field keeps rising, so that no
// countdown interrupts a long stretch of play.
inline GAME::BallData Rising() {
    GAME::BallData field;
    field.up = true;
    field.targetUp = 1e6f;
    return field;
}

// The real game scene with a field laid out ball by ball. A prepared field is resumed from a
// saved game, so its child order is the order of the list and the game waits in READY.
struct Field {
    testing_support::GameSession game;

    // With no ad network unless asked for, so that no revive is on offer unless a test opens
    // one.
    explicit Field(std::uint64_t seed = 1, bool ads = false) : game(Options(seed)) {
        if (!ads)
            game.Runtime().GetSettings().Set("ADS", "off");
        game.Frames(1);
    }

    static testing_support::GameSession::Options Options(std::uint64_t seed) {
        testing_support::GameSession::Options o;
        o.seed = seed;
        return o;
    }

    GAME::GameManager& Manager() { return game.Manager(); }
    GAME::GameBall& Balls() { return *Manager().gameBall; }
    engine::Node& Child(std::size_t i) { return *Balls().GetListBallNodeChildren().at(i); }
    GAME::Ball& BallAt(std::size_t i) { return *Child(i).FindComponent<GAME::Ball>(); }
    std::size_t Count() { return Balls().GetListBallNodeChildren().size(); }

    // Replaces the game by one holding these balls; numberSpawn - 1 is the top line's spawn.
    void Load(std::vector<GAME::BallDataItem> balls, int numberSpawn, int numberBallColor = 3,
              GAME::BallData field = {}) {
        GAME::GameSaveData saved;
        field.balls = std::move(balls);
        field.numberSpawn = numberSpawn;
        saved.ballData = std::move(field);
        saved.ballShootData = GAME::BallShootData("NORMAL", 0, "NORMAL", 0);
        saved.ballNewData = GAME::BallNewData(0, 100);
        saved.numberBallColor = numberBallColor;
        GAME::SaveData::SetGameData(saved);
        Manager().InitData();
        ASSERT_TRUE(GAME::GameState::IsReady());
    }

    // Load, then these balls placed after the loaded ones.
    void LoadThenPlace(std::vector<GAME::BallDataItem> balls, int numberSpawn,
                       const std::vector<GAME::BallDataItem>& offLattice) {
        Load(std::move(balls), numberSpawn);
        for (const GAME::BallDataItem& item : offLattice)
            PlaceOffLattice(Manager(), item);
    }

    // Load, then PLAY as after the first shot.
    void LoadAndPlay(std::vector<GAME::BallDataItem> balls, int numberSpawn,
                     int numberBallColor = 3, GAME::BallData field = {}) {
        Load(std::move(balls), numberSpawn, numberBallColor, std::move(field));
        Manager().StartGame();
    }

    // A shot of this colour and type standing at `at` (the field's frame) that has just touched
    // field ball `touched`, resolved the way a flying shot resolves it.
    void Land(int color, const std::string& type, engine::Vec3 at, std::size_t touched) {
        GAME::GameBallShoot& shooter = *Manager().gameBallShoot;
        engine::Node* shot = Manager().gameNodePool->GetBallShoot(shooter.moveNode);
        shot->FindComponent<GAME::BallShoot>()->Init(&Manager(), color, type);
        shot->SetLocalPosition(at);
        Balls().BallShootCollision(shot, &Child(touched));
        Manager().gameNodePool->PutBallShoot(shot);
    }

    float Lowest() { return Balls().GetLowestBallPosition(); }
    json Dump() { return game.Dump(); }
    std::string SavedText() {
        const json prefs = Dump()["prefs"];
        return prefs.contains("GAME_DATA") ? prefs["GAME_DATA"].get<std::string>() : "";
    }
};

inline bool Has(const json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

inline int CountOf(const json& list, const std::string& name) {
    return int(std::count(list.begin(), list.end(), name));
}

}  // namespace field_testing
