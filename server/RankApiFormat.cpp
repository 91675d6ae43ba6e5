/*
 * Writes the JSON text of a RankAPI answer in two parts, so that the costly one can be reused.
 * TopLists builds the four top lists with the JSON library and returns bare members without
 * braces. AnswerHead writes what comes before them by hand and leaves DATA open after a comma, and
 * Answer joins head, lists and ANSWER_END. The pieces parse as JSON only when joined in that
 * order.
 */
#include "server/RankApiFormat.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/DefaultNickname.h"
#include "server/Utf8.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the integer value of Period, so the strings must follow the enum's order; the order
// in the output is that of the loop in TopLists.
constexpr const char* TOP_KEYS[PERIOD_COUNT] = {"TOP_TODAY", "TOP_WEEK", "TOP_MONTH",
                                                "TOP_ALL_TIME"};

// The ordered JSON type keeps members in the order they are assigned here. Scores go out as
// strings and rank as a number, while AnswerHead writes both as numbers.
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

// The user's fields of a RankData, in the order of the game's record.
struct StandingField {
    const char* key;  // with the text before its value
    // True writes the standing's rank, false its score.
    bool rank;
    Period period;
};
// Each key brings its own leading comma, which fits because AnswerHead writes NICKNAME before the
// first of them.
constexpr StandingField STANDING_FIELDS[] = {
    {",\"USER_RANK_ALL_TIME\":", true, Period::AllTime},
    {",\"USER_RANK_MONTH\":", true, Period::Month},
    {",\"USER_RANK_TODAY\":", true, Period::Today},
    {",\"USER_RANK_WEEK\":", true, Period::Week},
    {",\"USER_SCORE_ALL_TIME\":", false, Period::AllTime},
    {",\"USER_SCORE_MONTH\":", false, Period::Month},
    {",\"USER_SCORE_TODAY\":", false, Period::Today},
    {",\"USER_SCORE_WEEK\":", false, Period::Week},
};

void AppendNumber(std::string& out, std::int64_t number) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

// A JSON string as the lists' writer spells it: the escapes JSON requires and UTF-8 as it
// stands. Every string was checked to be UTF-8; a stray byte still becomes U+FFFD, never
// broken JSON.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) {
            std::size_t start = pos;
            if (Utf8::Next(text, pos)) {
                out.append(text.substr(start, pos - start));
            } else {
                // Only one byte is given up, wherever Next left pos, so the loop moves on and a
                // valid character right after the bad byte is still kept.
                pos = start + 1;
                out += "\xEF\xBF\xBD";
            }
            continue;
        }
        ++pos;
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += HEX[byte >> 4];
                    out += HEX[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
}

// Every string was checked to be UTF-8; replacing keeps even a slip from throwing.
std::string Text(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const std::string EMPTY_TOP_LISTS = RankApiFormat::TopLists({});
const Board EMPTY_BOARD;

}  // namespace

std::string RankApiFormat::TopLists(const Board::Tops& tops) {
    std::string text;
    for (Period period : {Period::AllTime, Period::Month, Period::Today, Period::Week}) {
        // Starting from an array makes a period without entries print as [] rather than null.
        Json list = Json::array();
        const auto& entries = tops[static_cast<int>(period)];
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.push_back(Item(entries[i], i + 1));
        // The first member has no comma of its own, since AnswerHead ends with one.
        text += text.empty() ? "\"" : ",\"";
        text += TOP_KEYS[static_cast<int>(period)];
        text += "\":" + Text(list);
    }
    return text;
}

std::string RankApiFormat::Answer(int status, MsgCode code, const std::string& message,
                                  std::int64_t time, const Board* board,
                                  const std::string* topLists) {
    const std::string& lists = topLists ? *topLists : EMPTY_TOP_LISTS;
    // The 2 is the length of ANSWER_END.
    std::string text =
        AnswerHead(status, code, message, time, board ? *board : EMPTY_BOARD, lists.size() + 2);
    text += lists;
    text += ANSWER_END;
    return text;
}

std::string RankApiFormat::AnswerHead(int status, MsgCode code, const std::string& message,
                                      std::int64_t time, const Board& board, std::size_t room) {
    // Written by hand: this runs for every request, the lists' writer once per change.
    std::string text;
    // Only an estimate: escapes may lengthen the strings, and the text then grows as needed.
    text.reserve(320 + message.size() + board.nickname.size() + room);
    text += "{\"STATUS\":";
    AppendNumber(text, status);
    text += ",\"TIME\":";
    AppendNumber(text, time);
    text += ",\"MSG\":";
    AppendString(text, message);
    text += ",\"TOKEN\":\"\",\"MSG_CODE\":";
    AppendNumber(text, static_cast<int>(code));
    text += ",\"DATA\":{\"AVATAR_ID\":0,\"NICKNAME\":";
    AppendString(text, board.nickname);
    for (const StandingField& field : STANDING_FIELDS) {
        const Board::Standing& standing = board.standings[static_cast<int>(field.period)];
        text += field.key;
        AppendNumber(text, field.rank ? standing.rank : standing.score);
    }
    // After this comma a member must follow, so the head cannot be closed with ANSWER_END alone.
    text += ',';
    return text;
}

}  // namespace server
