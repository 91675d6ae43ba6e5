// Any bytes as the server's request parsing meets them: a query string and a form body, then
// every parameter the endpoints read from them. Parsing either refuses the request (ApiError) or
// gives values within the bounds the service relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "server/ApiError.h"
#include "server/FormData.h"
#include "server/RequestParams.h"
#include "server/Utf8.h"

namespace {

void ChecksEveryParameter(const server::FormData& form) {
    static const std::set<std::string> games = {"PLINDO"};
    const server::RequestParams params(form, games);
    try {
        const std::string nickname = params.Nickname();
        if (!server::Utf8::IsValid(nickname) || nickname.empty() ||
            server::Utf8::Length(nickname) > server::RequestParams::MAX_NICKNAME_LENGTH ||
            server::Utf8::Trim(nickname).size() != nickname.size()) {
            std::abort();
        }
    } catch (const server::ApiError&) {
    }
    try {
        const std::int64_t score = params.Score();
        if (score < 0 || score > server::RequestParams::MAX_SCORE)
            std::abort();
    } catch (const server::ApiError&) {
    }
    try {
        if (params.DeviceId().size() != 36)
            std::abort();
    } catch (const server::ApiError&) {
    }
    try {
        if (!games.contains(params.Game()))
            std::abort();
    } catch (const server::ApiError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto plus : {server::FormData::Plus::LITERAL, server::FormData::Plus::SPACE}) {
        try {
            ChecksEveryParameter(server::FormData::Parse(text, plus));
        } catch (const server::ApiError&) {
        }
    }
    return 0;
}
