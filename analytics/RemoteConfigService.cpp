/*
 * Keeps remote values in three layers: typed defaults in memory, the last fetched set in the
 * preferences, and an active set held in both. Fetch changes the fetched set, Activate copies it
 * over the active one, and GetValue looks in the active set before the defaults. Answers to
 * callers are queued by Later and run by Tick, so a callback does not run inside the call that
 * took it.
 */
#include "analytics/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <utility>

#include "engine/HttpClient.h"
#include "engine/Runtime.h"
#include "leaderboard/APIConstant.h"

namespace TROX {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, std::string, std::less<>>;

// The server's answer: one JSON object of key to text; numbers and booleans are taken as their
// JSON text. Anything else is no answer at all.
std::optional<Values> ReadValues(const std::string& body) {
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object and so ends in the same refusal.
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    Values values;
    // The number 2 becomes "2" and true becomes "true". One null, array or nested object refuses
    // the whole set, so no partial set comes out.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            return std::nullopt;
    }
    return values;
}

Values Stored(const engine::PrefStore& prefs, std::string_view key) {
    const std::string* text = prefs.FindString(key);
    // A missing or unreadable entry gives an empty map, which leaves lookups to the defaults.
    return text ? ReadValues(*text).value_or(Values{}) : Values{};
}

std::string Text(const Values& values) {
    return Json(values).dump();
}

}  // namespace

std::string RemoteConfigService::DefaultText(const Default& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr;
    return std::string(buffer, end);
}

void RemoteConfigService::OnCreated() {
    defaultInstance = this;
    // Loading the last activated set here lets GetValue answer with it before any fetch of this
    // run.
    active = Stored(GetRuntime().Prefs(), ACTIVE_KEY);
}

void RemoteConfigService::OnDestroyed() {
    // If a newer instance has taken the pointer, the older one must not clear it.
    if (defaultInstance == this)
        defaultInstance = nullptr;
}

void RemoteConfigService::Tick() {
    if (pendingAnswers.empty())
        return;
    // The queue is emptied before the answers run, because an answer may queue another: that one
    // waits for the next Tick, and the loop's vector does not change under it.
    auto answers = std::exchange(pendingAnswers, {});
    for (auto& answer : answers)
        answer();
}

void RemoteConfigService::SetDefaults(Defaults typed, std::function<void()> then) {
    // Replaces the earlier defaults as a whole; for a key given twice the later value wins.
    defaults.clear();
    for (const auto& [key, value] : typed)
        defaults[key] = DefaultText(value);
    Later(std::move(then));
}

void RemoteConfigService::Fetch(std::function<void(FetchOutcome)> then) {
    engine::Runtime& runtime = GetRuntime();
    engine::PrefStore& prefs = runtime.Prefs();
    engine::HttpClient* http = runtime.Http();
    if (!http) {
        // Even without a client the failure goes through the queue, so callers see the same order
        // as with a real request.
        Later([then = std::move(then)] { then(FetchOutcome::Failed); });
        return;
    }
    engine::HttpClient::Request request;
    request.url = GAME::APIConstant::HOST() + std::string(PATH);
    request.timeoutSeconds = 10;
    // Revalidate only what is still held: a lost fetched copy must be sent again in full.
    if (prefs.HasKey(FETCHED_KEY) && prefs.HasKey(ETAG_KEY))
        request.headers.emplace_back("If-None-Match", prefs.GetString(ETAG_KEY));
    http->Send(std::move(request), Life(),
               [this, then = std::move(then)](const engine::HttpClient::Response& response) {
                   Fetched(response.status, response.connectionError, response.body,
                           response.Header("etag"), then);
               });
}

void RemoteConfigService::Fetched(long status, bool connectionError, const std::string& body,
                                  const std::string& etag, std::function<void(FetchOutcome)> then) {
    engine::Runtime& runtime = GetRuntime();
    engine::PrefStore& prefs = runtime.Prefs();
    FetchOutcome outcome = FetchOutcome::Failed;
    // A 304 means the held copy is current, so neither the values nor the tag are written.
    if (!connectionError && status == 304) {
        outcome = FetchOutcome::NotModified;
    } else if (!connectionError && status == 200) {
        if (const auto values = ReadValues(body)) {
            prefs.SetString(FETCHED_KEY, Text(*values));
            // An answer without a tag must remove the old one, or the next request would
            // revalidate these values with the tag of earlier ones.
            if (etag.empty())
                prefs.DeleteKey(ETAG_KEY);
            else
                prefs.SetString(ETAG_KEY, etag);
            outcome = FetchOutcome::Fetched;
        } else {
            runtime.GetLog().Warning(
                "Remote config: the server's answer is not a JSON object of "
                "values; the held values stay");
        }
    } else {
        runtime.GetLog().Warning(
            "Remote config: fetch failed (" +
            (connectionError ? std::string("no connection") : "status " + std::to_string(status)) +
            "); the held values stay");
    }
    Later([then = std::move(then), outcome] { then(outcome); });
}

void RemoteConfigService::Activate(std::function<void(bool)> then) {
    engine::PrefStore& prefs = GetRuntime().Prefs();
    bool changed = false;
    // With nothing fetched yet, the active set stays and the answer is false.
    if (prefs.HasKey(FETCHED_KEY)) {
        Values fetched = Stored(prefs, FETCHED_KEY);
        changed = fetched != active;
        if (changed) {
            prefs.SetString(ACTIVE_KEY, Text(fetched));
            // The set is replaced, not merged: a key the server has dropped leaves the active set
            // and gets its default again.
            active = std::move(fetched);
        }
    }
    Later([then = std::move(then), changed] { then(changed); });
}

std::string RemoteConfigService::GetValue(std::string_view key) const {
    // An active value wins even when its text is empty; the default is used only for a key absent
    // from the active set.
    if (auto found = active.find(key); found != active.end())
        return found->second;
    if (auto found = defaults.find(key); found != defaults.end())
        return found->second;
    return {};
}

}  // namespace TROX
