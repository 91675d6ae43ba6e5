#pragma once

#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LeaderboardProcess.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "leaderboard/RankData.h"
#include "persistence/SaveData.h"
#include "screens/RankRow.h"
#include "screens/ScreenTest.h"
#include "support/ClosedHost.h"

namespace rank_test {

using screens_test::GameSession;
using screens_test::Has;
using screens_test::json;
using screens_test::LogLines;

// Where nothing listens: every request fails at once.
inline constexpr const char* NO_SERVER = testing_support::CLOSED_HOST;

// An entry whose four period scores read `score`.
inline GAME::RankDataItem Entry(int rank, const std::string& name, const std::string& score) {
    return {name, score, score, score, score, "0", rank};
}

// A board whose three shown periods list the same `count` players, best first.
inline GAME::RankData Board(int count, const std::string& nickname = "Me") {
    GAME::RankData board;
    board.NICKNAME = nickname;
    for (int i = 0; i < count; ++i) {
        const GAME::RankDataItem entry =
            Entry(i + 1, "P" + std::to_string(i + 1), std::to_string(100000 - i));
        board.TOP_TODAY.push_back(entry);
        board.TOP_WEEK.push_back(entry);
        board.TOP_ALL_TIME.push_back(entry);
    }
    return board;
}

// The requests of a dump to a path, in the order they were started.
inline std::vector<json> Requests(const json& dump, const std::string& path) {
    std::vector<json> found;
    for (const json& request : dump["requests"]) {
        if (request["url"].get<std::string>().find(path) != std::string::npos)
            found.push_back(request);
    }
    return found;
}

// What a row shows: its place (or "medal N"), name and score.
inline std::string Face(const GAME::RankRow& row) {
    const engine::Node* medals[] = {row.rank1Node, row.rank2Node, row.rank3Node};
    std::string place = row.rankLabel->GetNode().ActiveFlag() ? row.rankLabel->GetText() : "";
    for (int i = 0; i < 3; ++i) {
        if (medals[i]->ActiveFlag())
            place += "medal " + std::to_string(i + 1);
    }
    return place + " | " + row.nameLabel->GetText() + " | " + row.scoreLabel->GetText();
}

// The game on its menu, its leaderboard at `host`, the store prepared by `prepare` before the
// first frame.
template <class Prepare>
std::unique_ptr<GameSession> OnMenu(const std::string& host, Prepare prepare) {
    auto game = std::make_unique<GameSession>(screens_test::InMenu());
    game->Runtime().GetSettings().Set("HOST", host);
    prepare(*game);
    game->Frames(1);
    return game;
}

// The real leaderboard server with a few other players on it.
class Server {
  public:
    Server() { EXPECT_FALSE(process.BaseUrl().empty()) << process.Errors(); }
    const std::string& Host() const { return process.BaseUrl(); }

    // Another device scores `score` under `nickname`.
    void Player(int index, const std::string& nickname, int score) {
        const std::string origin = Host().substr(0, Host().find('/', 7));
        httplib::Client client(origin);
        char id[37];
        std::snprintf(id, sizeof id, "0f0e0d0c-0b0a-4908-8706-%012d", index);
        const std::string who = std::string("&device_id=") + id + "&game_name=PLINDO";
        const auto scored =
            client.Post("/id/leaderboard/update_score", "score=" + std::to_string(score) + who,
                        "application/x-www-form-urlencoded");
        const auto named =
            client.Post("/id/leaderboard/update_nickname", "new_nickname=" + nickname + who,
                        "application/x-www-form-urlencoded");
        EXPECT_TRUE(scored && scored->status == 200 && named && named->status == 200);
    }

  private:
    leaderboard_test::LeaderboardProcess process;
};

}  // namespace rank_test
