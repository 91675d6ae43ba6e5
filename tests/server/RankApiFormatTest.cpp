/*
 * Builds answers with RankApiFormat and reads them back with a JSON parser, so the checks look at
 * what a client would decode instead of at exact bytes. One test covers text and numbers that must
 * come through unchanged, the other covers input bytes that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/RankApiFormat.h"

namespace server::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(RankApiFormatTest, TheAnswerIsJsonWithTheTextAndNumbersAsGiven) {
    Board board;
    // Quote, backslash, control characters, DEL, and two-, three-byte-free and four-byte UTF-8
    // text. The space after \x7f ends that escape, since C would otherwise be read as another hex
    // digit.
    board.nickname = "Q\"\\\b\f\n\r\t\x01\x1f\x7f C\xc3\xa1 \xf0\x9f\x90\x8b";
    board.standings[static_cast<int>(Period::Today)] = {3, 1200};
    board.standings[static_cast<int>(Period::AllTime)] = {1, 2147483647};
    Board::Tops tops;
    tops[static_cast<int>(Period::Week)].push_back({"d", "Top", {1, 2, 3, 4}});
    std::string lists = RankApiFormat::TopLists(tops);

    Json answer =
        Json::parse(RankApiFormat::Answer(200, MsgCode::OK, "OK", 1716199200, &board, &lists));
    EXPECT_EQ(answer["STATUS"], 200);
    EXPECT_EQ(answer["TIME"], 1716199200);
    EXPECT_EQ(answer["MSG"], "OK");
    EXPECT_EQ(answer["TOKEN"], "");
    EXPECT_EQ(answer["MSG_CODE"], 0);
    const Json& data = answer["DATA"];
    EXPECT_EQ(data["NICKNAME"], board.nickname);
    EXPECT_EQ(data["USER_RANK_TODAY"], 3);
    EXPECT_EQ(data["USER_SCORE_TODAY"], 1200);
    EXPECT_EQ(data["USER_RANK_ALL_TIME"], 1);
    EXPECT_EQ(data["USER_SCORE_ALL_TIME"], 2147483647);
    // No week standing was set, so rank and score stay at 0.
    EXPECT_EQ(data["USER_RANK_WEEK"], 0);
    EXPECT_EQ(data["TOP_WEEK"][0]["NICKNAME"], "Top");
    EXPECT_EQ(data["TOP_WEEK"][0]["rank"], 1);
    EXPECT_TRUE(data["TOP_TODAY"].empty());
}

TEST(RankApiFormatTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    Board board;
    board.nickname = "a\xff\xc3 b";
    Json answer = Json::parse(
        RankApiFormat::Answer(400, MsgCode::BAD_REQUEST, "bad \xe2\x82", 0, &board, nullptr));
    // One replacement character per bad byte: \xff and \xc3 give two, and the cut-off sequence
    // \xe2\x82 below also gives two.
    EXPECT_EQ(answer["DATA"]["NICKNAME"], "a\xef\xbf\xbd\xef\xbf\xbd b");
    EXPECT_EQ(answer["MSG"], "bad \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(answer["DATA"]["TOP_ALL_TIME"], Json::array());
}

}  // namespace
}  // namespace server::test
