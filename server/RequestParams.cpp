/*
 * Hands out the fields of a submitted form one at a time, each checked when its accessor is
 * called, so a field that is not asked for goes unchecked. The accessors fetch their text through
 * Required, which throws for an absent field, and then apply their own rule. A refusal made here
 * leaves as an ApiError with status 400 and a code for the field.
 */
#include "server/RequestParams.h"

#include "server/DeviceIdText.h"

#include <algorithm>
#include <cctype>

#include "server/ApiError.h"
#include "server/Utf8.h"

namespace server {

namespace {

ApiError Invalid(MsgCode code, const std::string& message) {
    return ApiError(400, code, message);
}

}  // namespace

const std::string& RequestParams::Required(const char* key, MsgCode code) const {
    // A field that is present but empty passes here; the caller's own check has to judge it.
    const std::string* value = form_.Find(key);
    if (!value)
        throw Invalid(code, std::string(key) + " is missing");
    return *value;
}

std::string RequestParams::DeviceId() const {
    const auto id = DeviceIdText::Read(Required("device_id", MsgCode::BAD_DEVICE_ID));
    if (!id) {
        throw Invalid(MsgCode::BAD_DEVICE_ID,
                      "device_id must be a UUID: 36 characters, 8-4-4-4-12 hex digits");
    }
    return *id;
}

std::string RequestParams::Game() const {
    const std::string& game = Required("game_name", MsgCode::UNKNOWN_GAME);
    if (!games_.contains(game)) {
        throw Invalid(MsgCode::UNKNOWN_GAME, "game_name is not a game this server keeps");
    }
    return game;
}

std::int64_t RequestParams::Score() const {
    const std::string& text = Required("score", MsgCode::BAD_SCORE);
    std::int64_t value = 0;
    bool ok = !text.empty();
    for (char c : text) {
        // Leading zeros pass ("007" is 7), but a sign, space or point clears ok for good.
        // "99999999999" stops at 2147483648, one past the limit, and is refused below.
        ok = ok && c >= '0' && c <= '9';
        // Stop growing past the limit so that any number of digits is safe.
        if (ok)
            value = std::min(value * 10 + (c - '0'), MAX_SCORE + 1);
    }
    if (!ok || value > MAX_SCORE) {
        throw Invalid(MsgCode::BAD_SCORE,
                      "score must be a whole number from 0 to " + std::to_string(MAX_SCORE));
    }
    return value;
}

std::string RequestParams::Nickname() const {
    std::string_view name = Utf8::Trim(Required("new_nickname", MsgCode::BAD_NICKNAME));
    if (name.empty())
        throw Invalid(MsgCode::BAD_NICKNAME, "new_nickname is empty");
    if (Utf8::Length(name) > MAX_NICKNAME_LENGTH) {
        throw Invalid(
            MsgCode::BAD_NICKNAME,
            "new_nickname is longer than " + std::to_string(MAX_NICKNAME_LENGTH) + " characters");
    }
    // Next moves pos on by itself, hence no step in the loop header.
    for (std::size_t pos = 0; pos < name.size();) {
        if (Utf8::IsControl(*Utf8::Next(name, pos))) {
            throw Invalid(MsgCode::BAD_NICKNAME, "new_nickname holds control characters");
        }
    }
    return std::string(name);
}

}  // namespace server
