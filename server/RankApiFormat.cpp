#include "server/RankApiFormat.h"

#include <nlohmann/json.hpp>

#include "server/DefaultNickname.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TOP_KEYS[PERIOD_COUNT] = {"TOP_TODAY", "TOP_WEEK", "TOP_MONTH",
                                                "TOP_ALL_TIME"};

Json Item(const Board::Entry& entry, std::size_t rank) {
    auto score = [&](Period period) {
        return std::to_string(entry.scores[static_cast<int>(period)]);
    };
    Json item;
    item["NICKNAME"] =
        entry.nickname.empty() ? DefaultNickname::For(entry.deviceId) : entry.nickname;
    item["TODAY"] = score(Period::Today);
    item["WEEK"] = score(Period::Week);
    item["MONTH"] = score(Period::Month);
    item["ALL_TIME"] = score(Period::AllTime);
    item["AVATAR_ID"] = "0";
    item["rank"] = rank;
    return item;
}

// Without its top lists, which end it.
Json RankData(const Board& board) {
    auto rank = [&](Period period) { return board.standings[static_cast<int>(period)].rank; };
    auto score = [&](Period period) { return board.standings[static_cast<int>(period)].score; };
    Json data;
    data["AVATAR_ID"] = 0;
    data["NICKNAME"] = board.nickname;
    data["USER_RANK_ALL_TIME"] = rank(Period::AllTime);
    data["USER_RANK_MONTH"] = rank(Period::Month);
    data["USER_RANK_TODAY"] = rank(Period::Today);
    data["USER_RANK_WEEK"] = rank(Period::Week);
    data["USER_SCORE_ALL_TIME"] = score(Period::AllTime);
    data["USER_SCORE_MONTH"] = score(Period::Month);
    data["USER_SCORE_TODAY"] = score(Period::Today);
    data["USER_SCORE_WEEK"] = score(Period::Week);
    return data;
}

// Every string was checked to be UTF-8; replacing keeps even a slip from throwing.
std::string Text(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const std::string EMPTY_TOP_LISTS = RankApiFormat::TopLists({});

}  // namespace

std::string RankApiFormat::TopLists(const Board::Tops& tops) {
    std::string text;
    for (Period period : {Period::AllTime, Period::Month, Period::Today, Period::Week}) {
        Json list = Json::array();
        const auto& entries = tops[static_cast<int>(period)];
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.push_back(Item(entries[i], i + 1));
        text += text.empty() ? "\"" : ",\"";
        text += TOP_KEYS[static_cast<int>(period)];
        text += "\":" + Text(list);
    }
    return text;
}

std::string RankApiFormat::Answer(int status, MsgCode code, const std::string& message,
                                  std::int64_t time, const Board* board,
                                  const std::string* topLists) {
    Json answer;
    answer["STATUS"] = status;
    answer["TIME"] = time;
    answer["MSG"] = message;
    answer["TOKEN"] = "";
    answer["MSG_CODE"] = static_cast<int>(code);
    answer["DATA"] = RankData(board ? *board : Board{});
    // DATA ends the answer and its lists end DATA: they go in before the two closing braces.
    std::string text = Text(answer);
    text.resize(text.size() - 2);
    text += ',';
    text += topLists ? *topLists : EMPTY_TOP_LISTS;
    text += "}}";
    return text;
}

}  // namespace server
