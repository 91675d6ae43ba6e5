/*
 * Stores each event in the queue as a JSON record and posts the records in batches, one upload at
 * a time. Tick answers the dependency checks and calls Upload when a batch is due; the response
 * arrives in Uploaded, which forgets the batch, makes the next one smaller or sets a pause. Sent
 * events stay queued until that answer, so a lost one means sending them again. The timing fields,
 * batchLimit, flushNow and uploading carry the state from frame to frame. A static journal records
 * events separately, even when analytics is off.
 */
#include "analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/Gzip.h"
#include "engine/HttpClient.h"
#include "engine/Runtime.h"
#include "leaderboard/APIConstant.h"
#include "persistence/SaveData.h"

namespace TROX {

namespace {

using Json = nlohmann::ordered_json;

// The cases follow the order of the alternatives in AnalyticsParameter::Value; a change there
// needs the same change here.
const char* KindName(const AnalyticsParameter::Value& value) {
    switch (value.index()) {
        case 0:
            return "text";
        case 1:
            return "int";
        default:
            return "double";
    }
}

// Names this run in the events: the device and the wall clock at the first event, hashed
// (FNV-1a), so no random draw is taken from the game's sources.
std::string RunSession(std::string_view deviceId, std::int64_t wallNanoseconds) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (char c : deviceId)
        mix(static_cast<unsigned char>(c));
    for (int shift = 0; shift < 64; shift += 8)
        mix(static_cast<unsigned char>(std::uint64_t(wallNanoseconds) >> shift));
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Takes four bits at a time from the top and keeps leading zeros, so the name has 16 digits
    // whatever the hash.
    for (int shift = 60; shift >= 0; shift -= 4)
        out += HEX[(hash >> shift) & 15];
    return out;
}

}  // namespace

const char* AnalyticsService::StatusName(Status status) {
    return status == Status::Available ? "Available" : "Disabled";
}

void AnalyticsService::OnCreated() {
    defaultInstance = this;
    engine::Runtime& runtime = GetRuntime();
    enabled = runtime.GetSettings().Get(SETTING) != "off";
    // Without a queue, LogEvent fills only the journal and Tick never uploads.
    if (!enabled)
        return;
    // The database goes next to the preference file. An empty path, or one without a slash (npos +
    // 1 is 0), gives an empty folder and so a queue in memory.
    const std::string& prefsPath = runtime.Prefs().Path();
    const std::string folder =
        prefsPath.empty() ? std::string() : prefsPath.substr(0, prefsPath.find_last_of('/') + 1);
    queue = AnalyticsEventQueue::Open(folder.empty() ? ":memory:" : folder + "analytics-queue.db",
                                      QUEUE_CAPACITY, runtime.GetLog());
}

AnalyticsService::~AnalyticsService() {
    // If a newer instance has already taken over, its registration stays.
    if (defaultInstance == this)
        defaultInstance = nullptr;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(Status)> then) {
    const Status status = enabled ? Status::Available : Status::Disabled;
    pendingAnswers.push_back([then = std::move(then), status] { then(status); });
}

std::string AnalyticsService::Record(std::string_view name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    engine::Runtime& runtime = GetRuntime();
    Json params = Json::array();
    for (const auto& [paramName, value] : parameters) {
        Json entry{{"name", paramName}, {"kind", KindName(value)}};
        std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
        params.push_back(std::move(entry));
    }
    const std::int64_t wallNs = runtime.GetClock().LocalWallNanoseconds();
    const std::string device = GAME::SaveData::GetDeviceId();
    if (session.empty())
        session = RunSession(device, wallNs);
    // The record must remain a JSON object with at least one field, because Upload cuts off its
    // opening brace and puts another field in front.
    return Json{{"name", name},
                {"device", device},
                {"session", session},
                {"time", engine::Clock::FormatLocalDateTime(wallNs / 1'000'000'000)},
                {"params", std::move(params)}}
        .dump();
}

void AnalyticsService::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (queue) {
        queue->Push(Record(name, parameters));
        // Set only when nothing was waiting, so the time runs from the oldest event and a steady
        // stream of new ones cannot put off the upload.
        if (pendingSince < 0)
            pendingSince = GetRuntime().GetClock().RunningSeconds();
    }
    if (journal.size() == JOURNAL_LIMIT)
        journal.erase(journal.begin());
    journal.push_back({std::string(name), std::move(parameters)});
}

std::vector<AnalyticsService::SentEvent> AnalyticsService::TakeJournal() {
    return std::exchange(journal, {});
}

void AnalyticsService::Tick() {
    if (!pendingAnswers.empty()) {
        // The list is emptied before the calls: a callback that asks again is answered on the next
        // frame and does not change the list being walked.
        auto answers = std::exchange(pendingAnswers, {});
        for (auto& answer : answers)
            answer();
    }
    if (!queue || uploading || queue->Size() == 0)
        return;
    const double now = GetRuntime().GetClock().RunningSeconds();
    if (pendingSince < 0)
        pendingSince = now;  // events a killed run left behind
    // An event first seen at 10.0 is due at 15.0, or earlier with a full batch or a requested
    // flush. A pause after a failure still holds it back.
    const bool due = flushNow || queue->Size() >= batchLimit || now - pendingSince >= FLUSH_SECONDS;
    if (due && now >= nextAttempt)
        Upload();
}

void AnalyticsService::OnAppBackground(bool paused) {
    if (!paused || !queue)
        return;
    // The app may not come back: send what is queued now, whatever the pause since a failure.
    nextAttempt = 0;
    // With an upload under way, flushNow makes the next batch due on a Tick after the answer,
    // without the usual wait.
    if (!uploading && queue->Size() > 0)
        Upload();
    else
        flushNow = true;
}

void AnalyticsService::Upload() {
    // Without a client the events stay queued and the state is unchanged, so a later Tick tries
    // again.
    engine::HttpClient* http = GetRuntime().Http();
    if (!http)
        return;
    const auto entries = queue->Oldest(batchLimit);
    if (entries.empty())
        return;
    // Remembered with the batch, so that only the drops the server was told about are subtracted
    // later.
    const std::int64_t dropped = queue->Dropped();
    std::string body = "{\"dropped\":" + std::to_string(dropped) + ",\"events\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            body += ',';
        // The queue's id travels as "seq", so the server keeps an event resent after a lost
        // answer only once.
        body += "{\"seq\":" + std::to_string(entries[i].id) + ",";
        // Copies the record from its second character on, since the new opening brace is already
        // written: {"name":"a"} with id 7 becomes {"seq":7,"name":"a"}.
        body.append(entries[i].record, 1);
    }
    body += "]}";
    engine::HttpClient::Request request;
    request.method = "POST";
    request.url = GAME::APIConstant::HOST() + std::string(BATCH_PATH);
    request.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}};
    request.body = engine::Gzip::Compress(body);
    // Set before Send because Uploaded clears it; set afterwards, it could overwrite an answer
    // that had already come and block further uploads.
    uploading = true;
    flushNow = false;
    // The entries are gone when the answer comes, so the callback carries these values. Events
    // pushed meanwhile have higher ids and are not removed with this batch.
    const std::int64_t lastId = entries.back().id;
    const std::size_t count = entries.size();
    http->Send(std::move(request), Life(),
               [this, lastId, dropped, count](const engine::HttpClient::Response& response) {
                   Uploaded(response.status, response.connectionError, response.body, lastId,
                            dropped, count);
               });
}

void AnalyticsService::Forget(std::int64_t lastId, std::int64_t dropped) {
    queue->Remove(lastId, dropped);
    // For events still waiting, the time starts anew from here.
    pendingSince = queue->Size() > 0 ? GetRuntime().GetClock().RunningSeconds() : -1;
}

void AnalyticsService::Uploaded(long status, bool connectionError, const std::string& body,
                                std::int64_t lastId, std::int64_t dropped, std::size_t count) {
    uploading = false;
    if (!connectionError && status >= 200 && status < 300) {
        retryDelay = 0;
        nextAttempt = 0;
        // Grows back step by step after successes: 12, 24, 48, then 50.
        batchLimit = std::min(BATCH_SIZE, batchLimit * 2);
        Forget(lastId, dropped);
        return;
    }
    // 413 means the body is too large: 50 events become 25, then 12. A single event cannot be
    // split, so it falls through to the refusal below.
    if (!connectionError && status == 413 && count > 1) {
        batchLimit = std::max<std::size_t>(1, count / 2);
        flushNow = true;  // the same events again, in smaller batches, at once
        return;
    }
    // 408 (timeout) and 429 (too many requests) can pass with time, so like server errors and lost
    // connections they lead to a retry.
    if (!connectionError && status >= 400 && status < 500 && status != 408 && status != 429) {
        // The server will never take this batch: keeping it would hold up every later event.
        GetRuntime().GetLog().Error("Analytics: the server refused a batch (" +
                                    std::to_string(status) + " " + body +
                                    "); its events are dropped");
        Forget(lastId, dropped);
        return;
    }
    RetryLater();
}

void AnalyticsService::RetryLater() {
    // Repeated failures wait 5, 10, 20, 40, 80, 160 and then 300 seconds; a successful upload
    // starts the row again.
    retryDelay =
        retryDelay == 0 ? FIRST_RETRY_SECONDS : std::min(retryDelay * 2, LONGEST_RETRY_SECONDS);
    nextAttempt = GetRuntime().GetClock().RunningSeconds() + retryDelay;
}

}  // namespace TROX
