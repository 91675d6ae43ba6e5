#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/SimHost.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "screens/Game.h"
#include "screens/GameOverForm.h"
#include "screens/GiftForm.h"
#include "screens/ReviveForm.h"

// The real game scene on the headless backend, with a data folder of its own on disk, started
// as the play button starts it.
struct BenchGame {
    std::filesystem::path dir;
    std::unique_ptr<GAME::SimHost> host;
    GAME::Game* game = nullptr;
    GAME::GameManager* manager = nullptr;

    explicit BenchGame(std::uint64_t seed = 5) {
        char name[] = "/tmp/plindo-bench-XXXXXX";
        dir = mkdtemp(name);
        GAME::SessionOptions options;
        options.dataDir = dir.string();
        options.seed = seed;
        options.clock = 1'798'020'000;
        options.scene = "Game";
        // Nothing listens there: a benchmark never talks to a leaderboard of the machine. No ad
        // network either: a full-screen ad would cover the game and stop the play measured here.
        options.settings.emplace_back("HOST", "http://127.0.0.1:9/id/");
        options.settings.emplace_back("ADS", "off");
        host = std::make_unique<GAME::SimHost>(options);
        host->Frame(1.0f / 60);
        game = host->GetRuntime().ActiveScene()->FindComponent<GAME::Game>();
        manager = game->gameManager;
        manager->SetGameTypeNormal();
        game->ShowGame();
        Frames(40);  // the field drops into place
    }
    ~BenchGame() {
        host.reset();
        std::filesystem::remove_all(dir);
    }
    // A new game as the game-over form's replay button starts it.
    void Replay() { game->gameOverForm->OnPlayClick(); }
    // The gift offer and the revive offer are declined with their close buttons, as a player
    // who only plays would; true when one was open.
    bool DeclineOffers() {
        if (game->giftForm->GetNode().ActiveInTree()) {
            game->giftForm->onCloseClick();
            return true;
        }
        if (game->reviveForm->GetNode().ActiveInTree()) {
            game->reviveForm->OnCloseClick();
            return true;
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host->Frame(1.0f / 60);
    }
};
