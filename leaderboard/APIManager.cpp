/*
 * Encodes the parameters, builds a GET or POST request and hands it to the runtime's HTTP client,
 * then sorts the answer into success or failure. GET and POST differ only in where the encoded
 * text goes, the URL or the body, and both end in Send, which sets the timeout and wraps the two
 * callbacks in one response handler.
 */
#include "leaderboard/APIManager.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "leaderboard/APIConstant.h"

namespace GAME {

namespace {

constexpr const char* ACCEPT_ENCODING = "Accept-Encoding";
constexpr const char* COMPRESSED_ANSWERS = "gzip,deflate";

// RFC 3986: unreserved characters stay, every other UTF-8 byte becomes %XX (a space is %20,
// never '+').
std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would be negative and the
        // shift below would index outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High digit first: byte 0xC3 gives 12 and 3, written as %C3.
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

std::string ValueText(const RequestParams::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            // The branch is chosen at compile time for each alternative, because std::to_string
            // has no overload for std::string.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return std::to_string(v);
        },
        value);
}

}  // namespace

std::string APIManager::GetUrlByAPI(std::string_view apiString) {
    return APIConstant::HOST() + std::string(apiString);
}

// The same text serves as query string and form body. Adding "name" = "a b" and then "score" = 5
// gives name=a%20b&score=5; no parameters give an empty string.
std::string APIManager::GetStringBodyByObject(const RequestParams& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters.Entries()) {
        // Even an empty key with an empty value leaves '=' behind, so the text is empty only
        // before the first pair.
        if (!text.empty())
            text += '&';
        text += Escape(key);
        text += '=';
        text += Escape(ValueText(value));
    }
    return text;
}

void APIManager::GetRequest(engine::Component& host, std::string_view apiString,
                            const RequestParams& parameters, Callback onSuccess,
                            Callback onFailure) {
    engine::HttpClient::Request request;
    request.method = "GET";
    request.url = GetUrlByAPI(apiString) + "?" + GetStringBodyByObject(parameters);
    request.headers = {{ACCEPT_ENCODING, COMPRESSED_ANSWERS}};
    host.GetRuntime().GetLog().Info("API: GetRequest ----->  " + request.url);
    Send(host, std::move(request), std::move(onSuccess), std::move(onFailure));
}

void APIManager::PostRequest(engine::Component& host, std::string_view apiString,
                             const RequestParams& parameters, Callback onSuccess,
                             Callback onFailure) {
    engine::HttpClient::Request request;
    request.method = "POST";
    request.url = GetUrlByAPI(apiString);
    request.body = GetStringBodyByObject(parameters);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {ACCEPT_ENCODING, COMPRESSED_ANSWERS}};
    // The body carries the device id: it stays out of the log.
    host.GetRuntime().GetLog().Info("API: PostRequest ----->  " + request.url);
    Send(host, std::move(request), std::move(onSuccess), std::move(onFailure));
}

void APIManager::Send(engine::Component& host, engine::HttpClient::Request request,
                      Callback onSuccess, Callback onFailure) const {
    // Read at send time, so a changed timeout applies to later requests only.
    request.timeoutSeconds = TIMEOUT_REQUEST_SECOND;
    engine::HttpClient* http = host.GetRuntime().Http();
    if (!http) {
        // Only a runtime built without networking has no client; say so like a dead network.
        if (onFailure)
            onFailure("no HTTP client in this runtime");
        return;
    }
    // Send returns before the answer arrives, so the handler owns both callbacks. The host's
    // Life() goes along with it so that an answer for a destroyed host is dropped.
    http->Send(std::move(request), host.Life(),
               [onSuccess = std::move(onSuccess),
                onFailure = std::move(onFailure)](const engine::HttpClient::Response& response) {
                   // Status 404 calls onFailure with the error text and leaves the body unused;
                   // 302 without a connection error counts as a success and passes its body on.
                   if (response.connectionError || response.status >= 400) {
                       if (onFailure)
                           onFailure(response.error);
                   } else if (onSuccess) {
                       onSuccess(response.body);
                   }
               });
}

}  // namespace GAME
