/*
 * Registers devices for push messages, keeps their event streams open and sends an operator's
 * message to one device or to all connected ones. A device has to be registered in the store
 * before it may open a stream. Open streams live in streams_, grouped by device and guarded by
 * mutex_: OpenStream adds them, the close callback removes them through Forget, and Send copies
 * out the ones it needs. Calls to the store and writes to streams happen outside that lock. The
 * two endpoints that use the store run on the workers, while sending runs directly in its route
 * handler.
 */
#include "server/PushService.h"

#include <nlohmann/json.hpp>

#include "server/DeviceIdText.h"
#include "server/FormData.h"
#include "server/StoreError.h"
#include "server/Utf8.h"

namespace server {

namespace {

using Json = nlohmann::json;

// Looks at every byte of the secret whatever was given, so the answer's timing tells nothing of
// how much of a guess was right.
bool SameSecret(std::string_view given, std::string_view secret) {
    // Unequal lengths need a mark of their own: "abc" given for the secret "ab" agrees on both
    // bytes the loop compares.
    unsigned char difference = given.size() == secret.size() ? 0 : 1;
    for (std::size_t i = 0; i < secret.size(); ++i)
        difference |= static_cast<unsigned char>(secret[i] ^ (i < given.size() ? given[i] : 0));
    return difference == 0;
}

// A text of at most maxBytes of UTF-8 with no control characters.
bool IsMessageText(const Json& value, std::size_t maxBytes, bool mayBeEmpty) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    // The limit counts bytes, not characters, and is checked before the walk below, so an
    // oversized text is refused early.
    if ((!mayBeEmpty && text.empty()) || text.size() > maxBytes || !Utf8::IsValid(text))
        return false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = Utf8::Next(text, pos);
        if (!c || Utf8::IsControl(*c))
            return false;
    }
    return true;
}

}  // namespace

PushService::PushService(EventStore& store, const Clock& clock, LineLog& log,
                         std::string operatorToken)
    : store_(store), clock_(clock), log_(log), operatorToken_(std::move(operatorToken)) {}

HttpResponse PushService::Refuse(int status, const std::string& message) const {
    return {status, {{"Content-Type", "application/json"}}, Json{{"error", message}}.dump()};
}

HttpResponse PushService::RegisterDevice(const HttpRequest& request) {
    std::string device, appId;
    try {
        const FormData form = FormData::Parse(request.body, FormData::Plus::SPACE);
        const std::string* givenDevice = form.Find("device_id");
        const std::string* givenApp = form.Find("app_id");
        const auto deviceId = givenDevice ? DeviceIdText::Read(*givenDevice) : std::nullopt;
        if (!deviceId)
            return Refuse(400, "device_id must be a UUID");
        // Wrapped in Json only so that the check for message texts can serve here too.
        if (!givenApp || !IsMessageText(Json(*givenApp), MAX_APP_ID, false))
            return Refuse(400, "app_id must be 1 to 100 bytes of text");
        device = *deviceId;
        appId = *givenApp;
    } catch (const std::exception&) {
        return Refuse(400, "the form body cannot be read");
    }
    // Kept apart from the parsing above, so a store failure answers 503 and invites a retry, while
    // a bad form answers 400.
    try {
        store_.RegisterPushDevice(device, appId, clock_.NowMilliseconds() / 1000);
    } catch (const StoreError& error) {
        log_.Write(std::string("store error: ") + error.what());
        return Refuse(503, "the store is not available; register again later");
    }
    return {200, {{"Content-Type", "application/json"}}, Json{{"registered", true}}.dump()};
}

void PushService::OpenStream(const HttpRequest& request, const HttpResponder& responder) {
    std::string device;
    try {
        const FormData query = FormData::Parse(request.query, FormData::Plus::LITERAL);
        const std::string* given = query.Find("device_id");
        const auto deviceId = given ? DeviceIdText::Read(*given) : std::nullopt;
        if (!deviceId)
            return responder.Send(Refuse(400, "device_id must be a UUID"));
        device = *deviceId;
        if (!store_.IsPushDevice(device))
            return responder.Send(Refuse(404, "the device is not registered"));
    } catch (const StoreError& error) {
        // Caught ahead of the general handler, which would answer 400 and blame the query.
        log_.Write(std::string("store error: ") + error.what());
        return responder.Send(Refuse(503, "the store is not available; connect again later"));
    } catch (const std::exception&) {
        return responder.Send(Refuse(400, "the query cannot be read"));
    }
    // The close callback has to be handed over before Stream returns the pointer it must name, so
    // it reads that pointer from this shared slot, filled just below. Forget only compares the
    // pointer and never follows it.
    auto slot = std::make_shared<const EventStream*>(nullptr);
    std::shared_ptr<EventStream> stream = responder.Stream(
        {200, {{"Content-Type", "text/event-stream"}, {"Cache-Control", "no-cache"}}, {}},
        [this, device, slot] { Forget(device, *slot); });
    *slot = stream.get();
    // A first comment tells the client the stream is open before any message comes.
    stream->Send(": connected\n\n");
    // Taken out under the lock but closed after it: the close callback leads to Forget, which
    // locks the same mutex, and a std::mutex cannot be locked twice by one thread.
    std::shared_ptr<EventStream> oldest;
    {
        std::lock_guard lock(mutex_);
        auto& open = streams_[device];
        open.push_back(stream);
        // New streams go to the back, so the front is the oldest. Each call adds one, so dropping
        // one is enough to keep the limit.
        if (open.size() > STREAMS_PER_DEVICE) {
            oldest = open.front();
            open.erase(open.begin());
        }
    }
    if (oldest)
        oldest->Close();
}

// Finding nothing is normal here, since OpenStream may already have dropped the stream as the
// oldest. A device's entry goes with its last stream, so the map holds no empty lists.
void PushService::Forget(const std::string& device, const EventStream* stream) {
    std::lock_guard lock(mutex_);
    auto found = streams_.find(device);
    if (found == streams_.end())
        return;
    std::erase_if(found->second, [stream](const auto& open) { return open.get() == stream; });
    if (found->second.empty())
        streams_.erase(found);
}

bool PushService::Authorized(const HttpRequest& request) const {
    const std::string_view header = request.Header("Authorization");
    constexpr std::string_view BEARER = "Bearer ";
    // The scheme is matched exactly, including case and the single space.
    return header.starts_with(BEARER) && SameSecret(header.substr(BEARER.size()), operatorToken_);
}

HttpResponse PushService::Send(const HttpRequest& request) {
    // Has to come before Authorized, because an empty token would equal an empty credential.
    if (operatorToken_.empty())
        return Refuse(503,
                      "sending is off: start the server with --push-token or "
                      "PLINDO_PUSH_TOKEN");
    if (!Authorized(request)) {
        HttpResponse refusal = Refuse(401, "an operator token is needed (Authorization: Bearer)");
        refusal.headers.emplace_back("WWW-Authenticate", "Bearer");
        return refusal;
    }
    // Parsing without exceptions turns malformed JSON into a discarded value, which is not an
    // object and so gets the 400 below.
    const Json json = Json::parse(request.body, nullptr, false);
    if (!json.is_object())
        return Refuse(400, "the body must be a JSON object");
    // A missing title becomes an empty string, which is allowed; a missing text becomes null,
    // which the string check refuses.
    const Json title = json.value("title", Json(""));
    const Json text = json.value("text", Json());
    if (!IsMessageText(title, MAX_TITLE_BYTES, true))
        return Refuse(400, "title must be at most 100 bytes of text without control characters");
    if (!IsMessageText(text, MAX_TEXT_BYTES, false))
        return Refuse(400, "text must be 1 to 500 bytes of text without control characters");
    std::string only;
    // Only an absent device_id means everyone; one that is null or malformed is refused, so a
    // mistake does not become a broadcast.
    if (json.contains("device_id")) {
        const Json device = json["device_id"];
        const auto deviceId =
            device.is_string() ? DeviceIdText::Read(device.get<std::string>()) : std::nullopt;
        if (!deviceId)
            return Refuse(400, "device_id must be a UUID");
        only = *deviceId;
    }
    // The blank line ends the event, and dump keeps the JSON on one line, so a single data field
    // carries it: data: {"text":"Hi","title":""}.
    const std::string event =
        "event: message\ndata: " + Json{{"title", title}, {"text", text}}.dump() + "\n\n";
    // The shared pointers keep the streams alive after the lock is released, even if Forget
    // removes them from the map meanwhile.
    std::vector<std::shared_ptr<EventStream>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [device, open] : streams_) {
            if (only.empty() || device == only)
                targets.insert(targets.end(), open.begin(), open.end());
        }
    }
    std::size_t delivered = 0;
    for (const auto& stream : targets) {
        // Counts streams that were open when tried, which does not prove that a client received
        // the message.
        if (stream->Open()) {
            stream->Send(event);
            ++delivered;
        }
    }
    log_.Write("push: a message went to " + std::to_string(delivered) + " streams");
    return {200, {{"Content-Type", "application/json"}}, Json{{"delivered", delivered}}.dump()};
}

// Counts streams, not devices: one device with two connections adds 2.
std::size_t PushService::OpenStreams() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [device, open] : streams_)
        count += open.size();
    return count;
}

// Paths are joined as they are, so basePath must end in a slash. The handlers keep this and the
// workers by reference, so both must outlive the routes' use.
void PushService::Register(HttpRoutes& routes, const std::string& basePath, StoreWorkers& workers) {
    routes.Add("POST", basePath + "push/register",
               [this, &workers](HttpRequest& request, HttpResponder responder) {
                   // The job may run after the handler has returned, so it takes its own copy of
                   // the request.
                   workers.Post([this, request = HttpRequest(request), responder] {
                       responder.Send(RegisterDevice(request));
                   });
               });
    routes.Add("GET", basePath + "push/stream",
               [this, &workers](HttpRequest& request, HttpResponder responder) {
                   workers.Post([this, request = HttpRequest(request), responder] {
                       OpenStream(request, responder);
                   });
               });
    routes.Add(
        "POST", basePath + "push/send",
        [this](HttpRequest& request, HttpResponder responder) { responder.Send(Send(request)); });
}

}  // namespace server
