// The client against the real plindo-server over loopback HTTP.
#include <gtest/gtest.h>

#include <memory>

#include "ClientHarness.h"
#include "LeaderboardProcess.h"
#include "engine/JsonReader.h"
#include "leaderboard/RankAPI.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "support/TempDir.h"

namespace leaderboard_test {
namespace {

using GAME::APIInitialization;
using GAME::RequestParams;
using Started = engine::HttpClient::Started;

// Gives each test a server of its own with an empty store, so scores and ranks depend on nothing
// but what that test sends.
class RealServer : public testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<LeaderboardProcess>();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // address.
        ASSERT_FALSE(server->BaseUrl().empty()) << server->Errors();
    }

    // The DATA of a get_top answer, read as the screens read it.
    static GAME::RankData Board(ClientHarness& client) {
        // This sends a get_top request of its own, which the tests have to count when they check
        // the journal.
        const Outcome top = client.Call(&APIInitialization::GetTop, ClientHarness::WithDevice());
        EXPECT_EQ(top.Successes(), 1) << top.Text();
        const auto answer = engine::JsonReader::Parse<GAME::RankAPI>(top.Text());
        EXPECT_TRUE(answer) << top.Text();
        // An answer that cannot be parsed is recorded as a failure and gives an empty board, so
        // the caller's own checks still run.
        return answer ? answer->DATA : GAME::RankData{};
    }

    std::unique_ptr<LeaderboardProcess> server;
};

void ExpectStarted(const std::vector<Started>& started, const std::vector<Started>& expected) {
    // The sizes must match before the loop indexes both lists. ASSERT leaves this helper alone,
    // not the test that called it.
    ASSERT_EQ(started.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(started[i].method, expected[i].method);
        EXPECT_EQ(started[i].url, expected[i].url);
        EXPECT_EQ(started[i].body, expected[i].body);
    }
}

TEST_F(RealServer, SendsEveryOperationWithItsParametersAndReadsTheAnswersBack) {
    ClientHarness client(server->BaseUrl());
    constexpr const char* RIVAL = "0f0e0d0c-0b0a-4908-8706-050403020100";
    // The rival's id is passed by hand instead of through WithDevice, so the server sees a second
    // player.
    const Outcome rival = client.Call(
        &APIInitialization::UpdateScore,
        RequestParams().Add("score", 5000).Add("device_id", RIVAL).Add("game_name", "PLINDO"));
    EXPECT_EQ(rival.Successes(), 1) << rival.Text();
    // The bytes C3 A1 are one accented letter in UTF-8. Each is escaped separately and the space
    // becomes %20, so the body holds "C%C3%A1%20Voi".
    const Outcome nickname = client.Call(
        &APIInitialization::UpdateNickname,
        ClientHarness::WithDevice(RequestParams().Add("new_nickname", "C\xC3\xA1 Voi")));
    EXPECT_EQ(nickname.Successes(), 1) << nickname.Text();
    const Outcome score =
        client.Call(&APIInitialization::UpdateScore,
                    ClientHarness::WithDevice(RequestParams().Add("score", 1200)));
    EXPECT_EQ(score.Successes(), 1) << score.Text();
    const GAME::RankData board = Board(client);
    const Outcome first = client.Call(&APIInitialization::GetTop1, ClientHarness::WithDevice());
    const auto top1 = engine::JsonReader::Parse<GAME::RankAPI>(first.Text());

    EXPECT_EQ(board.NICKNAME, "C\xC3\xA1 Voi");
    EXPECT_EQ(board.USER_SCORE_ALL_TIME, 1200);
    // 1200 points come second to the rival's 5000.
    EXPECT_EQ(board.USER_RANK_ALL_TIME, 2);
    ASSERT_EQ(board.TOP_ALL_TIME.size(), 2u);
    EXPECT_EQ(board.TOP_ALL_TIME[1].NICKNAME, "C\xC3\xA1 Voi");
    // List entries hold the score as text, while the player's own score above is a number.
    EXPECT_EQ(board.TOP_ALL_TIME[1].ALL_TIME, "1200");
    EXPECT_EQ(board.TOP_ALL_TIME[1].rank, 2);
    ASSERT_TRUE(top1) << first.Text();
    ASSERT_EQ(top1->DATA.TOP_ALL_TIME.size(), 1u);
    EXPECT_EQ(top1->DATA.TOP_ALL_TIME[0].ALL_TIME, "5000");

    const std::string id = GAME::SaveData::GetDeviceId();
    const std::string base = server->BaseUrl();
    const std::string device = "device_id=" + id + "&game_name=PLINDO";
    // The journal holds the calls in the order they were started, the one made by Board() being
    // the fourth. It is compared with escaped text, so both the order of the parameters and the
    // escaping are checked.
    ExpectStarted(
        client.Http().TakeJournal(),
        {{"POST", base + "leaderboard/update_score",
          "score=5000&device_id=" + std::string(RIVAL) + "&game_name=PLINDO"},
         {"POST", base + "leaderboard/update_nickname", "new_nickname=C%C3%A1%20Voi&" + device},
         {"POST", base + "leaderboard/update_score", "score=1200&" + device},
         {"GET", base + "leaderboard/get_top?" + device, ""},
         {"GET", base + "leaderboard/get_top1?" + device, ""}});
    // One debug line a request; a body (the device id, the nickname) never reaches the log.
    std::vector<std::string> apiLines;
    for (const std::string& line : client.LogLines()) {
        if (line.starts_with("API: "))
            apiLines.push_back(line);
        EXPECT_EQ(line.find("new_nickname"), std::string::npos) << line;
    }
    ASSERT_EQ(apiLines.size(), 5u);
    EXPECT_EQ(apiLines[1], "API: PostRequest ----->  " + base + "leaderboard/update_nickname");
    // A GET has its parameters in the URL, so its log line does include the device id, unlike the
    // line of a POST.
    EXPECT_EQ(apiLines[3], "API: GetRequest ----->  " + base + "leaderboard/get_top?" + device);
}

TEST_F(RealServer, EscapesNicknamesSoTheServerReadsThemAsTyped) {
    ClientHarness client(server->BaseUrl());
    const auto rename = [&](const char* nickname) {
        return client.Call(
            &APIInitialization::UpdateNickname,
            ClientHarness::WithDevice(RequestParams().Add("new_nickname", nickname)));
    };
    // Left unescaped, the "&" would end the nickname early and start another parameter, leaving
    // "Tom ".
    const Outcome symbols = rename("Tom & Jerry = 2");
    EXPECT_EQ(symbols.Successes(), 1) << symbols.Text();
    EXPECT_EQ(Board(client).NICKNAME, "Tom & Jerry = 2");
    // Spaces only: sent as they are, refused by the server (an empty name), reported as failure.
    const Outcome blank = rename("   ");
    EXPECT_EQ(blank.Failures(), 1);
    // On an HTTP error the failure callback gets the status line as its text.
    EXPECT_EQ(blank.Text(), "HTTP/1.1 400 Bad Request");
    // The refused rename leaves the earlier nickname in place.
    EXPECT_EQ(Board(client).NICKNAME, "Tom & Jerry = 2");

    const auto started = client.Http().TakeJournal();
    // Two renames, each followed by a Board() call, make four requests, so the renames are at 0
    // and 2.
    ASSERT_EQ(started.size(), 4u);
    EXPECT_TRUE(started[0].body.starts_with("new_nickname=Tom%20%26%20Jerry%20%3D%202&device_id="))
        << started[0].body;
    EXPECT_TRUE(started[2].body.starts_with("new_nickname=%20%20%20&device_id="))
        << started[2].body;
}

TEST_F(RealServer, SendsTheDeviceIdCreatedAtTheFirstCallAndKeptAcrossLaunches) {
    testing_support::TempDir data;
    const std::string prefsPath = data.Str() + "/prefs.db";
    engine::Log storeLog;
    std::string firstId;
    {
        // The block ends the first client, and with it its hold on the preferences, before the
        // second one opens the same file.
        ClientHarness first(server->BaseUrl(), engine::PrefStore::Open(prefsPath, storeLog, 0));
        // There is no id before the first call; WithDevice asks SaveData for one below, and that
        // is when it is created and stored.
        EXPECT_FALSE(first.Runtime().Prefs().HasKey(GAME::Constant::SAVE_DEVICE_ID));
        const Outcome score =
            first.Call(&APIInitialization::UpdateScore,
                       ClientHarness::WithDevice(RequestParams().Add("score", 345)));
        EXPECT_EQ(score.Successes(), 1) << score.Text();
        firstId = first.Runtime().Prefs().GetString(GAME::Constant::SAVE_DEVICE_ID, "");
        // 36 characters is the length of a UUID written with its hyphens.
        EXPECT_EQ(firstId.size(), 36u);
        EXPECT_EQ(Board(first).USER_SCORE_ALL_TIME, 345);
        const auto started = first.Http().TakeJournal();
        ASSERT_EQ(started.size(), 2u);
        // The score went out as a POST and the board as a GET, so the id may be in the body or in
        // the URL; joining them lets one search cover both. The closing "&" makes sure the whole
        // id matched and not just the start of a longer one.
        for (const Started& request : started)
            EXPECT_NE((request.url + request.body).find("device_id=" + firstId + "&"),
                      std::string::npos);
    }
    // The next launch reads the same store: the server knows the player by the same id.
    ClientHarness second(server->BaseUrl(), engine::PrefStore::Open(prefsPath, storeLog, 0));
    // The second client sends no score, so 345 can only be found if it presents the id of the
    // first.
    EXPECT_EQ(Board(second).USER_SCORE_ALL_TIME, 345);
    const auto started = second.Http().TakeJournal();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].url.find("device_id=" + firstId + "&"), std::string::npos);
}

}  // namespace
}  // namespace leaderboard_test
