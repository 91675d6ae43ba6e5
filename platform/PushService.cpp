/*
 * Registers the device with the push server and then listens to its event stream. Initialize
 * starts with Register, whose success leads to OpenStream. A stream that ends, or a registration
 * that fails for a passing reason, goes to StreamEnded, which sets the time of the next attempt.
 * Tick waits for that time and uses registered to choose which of the two requests to repeat.
 */
#include "platform/PushService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/HttpClient.h"
#include "engine/Runtime.h"

namespace TROX {

namespace {

// Keeps the characters that need no escaping in a URL and writes other bytes as two hex digits: a
// space, 0x20, gives "%20". The unsigned type keeps both table indexes within 0 to 15.
std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace

void PushService::Initialize(std::string_view appId_) {
    appId = appId_;
    registered = false;
    // A delay of 0 means no failure yet, so the next wait is the shortest one.
    retryDelay = 0;
    Register();
}

void PushService::Tick() {
    // A negative nextAttempt means that nothing is waiting.
    if (nextAttempt < 0 || GetRuntime().GetClock().RunningSeconds() < nextAttempt)
        return;
    // Cleared before the request goes out, so later ticks do not send it again while the answer is
    // pending.
    nextAttempt = -1;
    if (registered)
        OpenStream();
    else
        Register();
}

void PushService::Register() {
    engine::HttpClient* http = GetRuntime().Http();
    // Without a client, a server address or a device id nothing is sent and no retry is planned.
    if (!http || !serverUrl || !deviceId)
        return;
    engine::HttpClient::Request request;
    request.method = "POST";
    request.url = serverUrl() + std::string(REGISTER_PATH);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "device_id=" + PercentEncode(deviceId()) + "&app_id=" + PercentEncode(appId);
    request.timeoutSeconds = 10;
    http->Send(std::move(request), Life(), [this](const engine::HttpClient::Response& response) {
        if (!response.connectionError && response.status >= 200 && response.status < 300) {
            registered = true;
            retryDelay = 0;
            OpenStream();
            return;
        }
        // A 4xx answer is final, except 408 (timeout) and 429 (too many requests), which can pass
        // and are tried again.
        if (!response.connectionError && response.status >= 400 && response.status < 500 &&
            response.status != 408 && response.status != 429) {
            GetRuntime().GetLog().Error("Push: the server refused the registration (" +
                                        std::to_string(response.status) + " " + response.body +
                                        ")");
            return;  // asking again would be refused again
        }
        // Shares the stream's waiting time; registered is still false, so Tick comes back to
        // Register.
        StreamEnded();
    });
}

void PushService::OpenStream() {
    engine::HttpClient* http = GetRuntime().Http();
    if (!http)
        return;
    // Drops what an earlier stream left half read, so it cannot run into the first event of the
    // new one.
    events.Reset();
    engine::HttpClient::Request request;
    request.url =
        serverUrl() + std::string(STREAM_PATH) + "?device_id=" + PercentEncode(deviceId());
    request.headers = {{"Accept", "text/event-stream"}};
    request.timeoutSeconds = 10;
    request.onChunk = [this](long status, std::string_view bytes) {
        // The body of an error answer is not event data and must not reach the event reader.
        if (status != 200)
            return;
        // The first good chunk shows that the connection works, so the next break starts again
        // from the shortest wait.
        if (!streamOpen) {
            streamOpen = true;
            retryDelay = 0;
        }
        events.Feed(bytes);
    };
    http->Send(std::move(request), Life(), [this](const engine::HttpClient::Response& response) {
        // A server that no longer knows the device is told again before the stream.
        if (!response.connectionError && response.status == 404)
            registered = false;
        StreamEnded();
    });
}

void PushService::StreamEnded() {
    streamOpen = false;
    // The wait doubles with each failure in a row up to the longest one: with a first wait of F it
    // goes F, 2F, 4F and so on.
    retryDelay =
        retryDelay == 0 ? FIRST_RETRY_SECONDS : std::min(retryDelay * 2, LONGEST_RETRY_SECONDS);
    nextAttempt = GetRuntime().GetClock().RunningSeconds() + retryDelay;
}

// Lets through only events named "message" whose data is a JSON object with a text that is not
// empty; the rest is dropped silently.
void PushService::Message(const std::string& event, const std::string& data) {
    if (event != "message" || !onMessage)
        return;
    const nlohmann::json json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object())
        return;
    // A missing key and a value that is not a string both give "", so a message without a title is
    // still delivered.
    const auto text = [&json](const char* key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
    };
    const std::string body = text("text");
    if (!body.empty())
        onMessage(text("title"), body);
}

}  // namespace TROX
