/*
 * Answers two HTTP routes over the event store: one takes batches of events, the other reports one
 * day's totals. A batch passes through optional inflation, a check of the whole JSON, the rate
 * limiter and then the store, so a refusal at one step keeps it from the next. The helpers throw,
 * and Batch and Summary turn the exception type into a status: length_error gives 413,
 * invalid_argument 400 and StoreError 503. Register puts both handlers on the worker pool, each
 * with its own copy of the request.
 */
#include "server/AnalyticsService.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "server/CivilDate.h"
#include "server/DeviceIdText.h"
#include "server/FormData.h"
#include "server/StoreError.h"
#include "server/Utf8.h"

namespace server {

namespace {

using Json = nlohmann::json;

// Inflates in pieces of 16 KiB and checks the total after each one, so a small body that expands
// enormously is stopped at most one piece past the limit. Going over the limit throws length_error
// and broken data throws invalid_argument, because Batch answers them with different statuses.
std::string Inflate(const std::string& body) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK)  // gzip or zlib header, told apart by zlib
        throw std::invalid_argument("the body cannot be inflated");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = uInt(body.size());
    std::string out;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (out.size() > AnalyticsService::MAX_INFLATED_BYTES) {
            inflateEnd(&stream);
            throw std::length_error("the inflated body is larger than 1 MiB");
        }
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    // The zlib state is released before the result is judged, so the throw below does not leak it.
    inflateEnd(&stream);
    // Only Z_STREAM_END means the stream was complete and its checksum matched. An empty or
    // cut-off body runs out of input first and is refused here.
    if (result != Z_STREAM_END)
        throw std::invalid_argument("the body is not valid gzip");
    return out;
}

// A text of 1 to maxLength letters, digits and the one other character allowed.
bool IsWord(const Json& value, std::size_t maxLength, char other) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text) {
        // The cast matters: isalnum has undefined behaviour for a negative char, which bytes of
        // non-ASCII text can be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != other)
            return false;
    }
    return true;
}

bool IsName(const Json& value) {
    return IsWord(value, AnalyticsService::MAX_NAME, '_');
}

// Accepts "2024-03-05 07:08:09": 19 characters, a real day, then the time. The %c must find
// nothing, so a character left after the seconds makes the count 4 and fails, and the fixed colon
// positions keep shorter fields from shifting the layout. A seconds value of 60 is refused.
bool IsTime(const Json& value) {
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    unsigned h = 0, m = 0, s = 0;
    char tail = 0;
    return text.size() == 19 && text[10] == ' ' && AnalyticsService::IsDay(text.substr(0, 10)) &&
           std::sscanf(text.c_str() + 11, "%2u:%2u:%2u%c", &h, &m, &s, &tail) == 3 &&
           text[13] == ':' && text[16] == ':' && h < 24 && m < 60 && s < 60;
}

// Throws std::invalid_argument naming the event and what is wrong with it.
EventStore::Event ReadEvent(const Json& json, std::size_t index) {
    const std::string where = "event " + std::to_string(index) + ": ";
    // Always throws, so the code after each check can rely on the value having passed it.
    auto fail = [&where](const std::string& what) { throw std::invalid_argument(where + what); };
    if (!json.is_object())
        fail("not an object");
    EventStore::Event event;
    // A missing key reads as null here and for the fields below, so absence and a wrong type fail
    // the same check.
    const Json seq = json.value("seq", Json());
    // A number above the int64 range but within uint64 turns negative in the conversion and is
    // refused by the same comparison. 1.0 is refused too, since it parses as floating point.
    if (!seq.is_number_integer() || seq.get<std::int64_t>() < 1)
        fail("\"seq\" must be a whole number from 1");
    event.seq = seq.get<std::int64_t>();
    if (!IsName(json.value("name", Json())))
        fail("\"name\" must be 1 to 40 letters, digits or _");
    event.name = json["name"];
    const Json device = json.value("device", Json());
    const auto deviceId =
        device.is_string() ? DeviceIdText::Read(device.get<std::string>()) : std::nullopt;
    if (!deviceId)
        fail("\"device\" must be a UUID");
    // The id is kept in the lower-case form Read returns, so resends match whichever case the
    // device used.
    event.device = *deviceId;
    if (!IsWord(json.value("session", Json()), 64, '-'))
        fail("\"session\" must be 1 to 64 letters, digits or -");
    event.session = json["session"];
    if (!IsTime(json.value("time", Json())))
        fail("\"time\" must be a local time YYYY-MM-DD HH:MM:SS");
    event.time = json["time"];
    // Leaving "params" out means an empty list, but an explicit null is not an array and is
    // refused.
    const Json params = json.value("params", Json::array());
    if (!params.is_array() || params.size() > AnalyticsService::MAX_PARAMETERS)
        fail("\"params\" must be a list of at most 25 parameters");
    for (const Json& param : params) {
        if (!param.is_object() || !IsName(param.value("name", Json())))
            fail("a parameter's \"name\" must be 1 to 40 letters, digits or _");
        const std::string kind = param.value("kind", "");
        const Json value = param.value("value", Json());
        // The value must match its declared kind: 3 passes as int or double, 3.5 only as double.
        // Text is limited in bytes, not characters.
        const bool fits =
            (kind == "text" && value.is_string() &&
             value.get_ref<const std::string&>().size() <= AnalyticsService::MAX_TEXT_BYTES &&
             Utf8::IsValid(value.get_ref<const std::string&>())) ||
            (kind == "int" && value.is_number_integer()) ||
            (kind == "double" && value.is_number() && std::isfinite(value.get<double>()));
        if (!fits)
            fail("parameter \"" + param["name"].get<std::string>() +
                 "\" must be of kind text (UTF-8, at most 256 bytes), int or double, with a "
                 "value of that kind");
    }
    // The list is stored as compact JSON text; an event without parameters stores [].
    event.params = params.dump();
    return event;
}

}  // namespace

// The store, clock and log are held by reference and must outlive the service.
AnalyticsService::AnalyticsService(EventStore& store, const Clock& clock, LineLog& log,
                                   Settings settings)
    : store_(store), clock_(clock), log_(log), limiter_(settings.rateLimit) {}

// The %c catches trailing characters, as in IsTime. The month range is tested before DaysInMonth,
// which uses the month as an array index. 2024-02-29 passes and 2023-02-29 does not.
bool AnalyticsService::IsDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return false;
    return m >= 1 && m <= 12 && d >= 1 && int(d) <= CivilDate::DaysInMonth(y, int(m));
}

std::vector<EventStore::Event> AnalyticsService::ReadBatch(const std::string& text) {
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // and so fails the next check.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object())
        throw std::invalid_argument("the body must be a JSON object");
    const Json dropped = json.value("dropped", Json(0));
    if (!dropped.is_number_integer() || dropped.get<std::int64_t>() < 0)
        throw std::invalid_argument("\"dropped\" must be a whole number from 0");
    const Json events = json.value("events", Json());
    if (!events.is_array() || events.empty() || events.size() > MAX_EVENTS)
        throw std::invalid_argument("\"events\" must be a list of 1 to 500 events");
    std::vector<EventStore::Event> read;
    read.reserve(events.size());
    // The first bad event throws and the events read so far are discarded, which is what makes a
    // batch all or nothing. Indexes in the messages count from 0.
    for (std::size_t i = 0; i < events.size(); ++i)
        read.push_back(ReadEvent(events[i], i));
    return read;
}

// Building the body through Json escapes the quotes that many of the messages contain.
HttpResponse AnalyticsService::Refuse(int status, const std::string& message) const {
    return {status, {{"Content-Type", "application/json"}}, Json{{"error", message}}.dump()};
}

HttpResponse AnalyticsService::Batch(const HttpRequest& request) {
    std::vector<EventStore::Event> events;
    try {
        const std::string_view encoding = request.Header("Content-Encoding");
        // An empty encoding is treated like identity: the body is parsed as it stands.
        if (!encoding.empty() && encoding != "gzip" && encoding != "identity")
            return Refuse(415, "Content-Encoding must be gzip or identity");
        events = ReadBatch(encoding == "gzip" ? Inflate(request.body) : request.body);
    } catch (const std::length_error& error) {
        return Refuse(413, error.what());
    } catch (const std::invalid_argument& error) {
        return Refuse(400, error.what());
    }
    // One bucket stands for the client address and one for each run of events from the same
    // device: events of A, A, B give the address, A and B. Only neighbours are compared, so a
    // batch from a single device names it once.
    std::vector<std::string> buckets{"address " + request.remoteAddress};
    for (const auto& event : events) {
        if (buckets.size() == 1 || buckets.back() != "device " + event.device)
            buckets.push_back("device " + event.device);
    }
    // The limiter is asked after validation, so a malformed batch gets its 400 without taking a
    // token, and before the store, so a refused batch costs no storage work.
    if (!limiter_.TryTake(buckets, clock_.NowMilliseconds()))
        return Refuse(429, "too many batches; send again later");
    try {
        const std::size_t stored = store_.StoreEvents(events);
        // Events the store skipped as resends are counted as duplicates: 10 sent and 7 new gives
        // 3. The request still succeeds, so a client can repeat a batch whose answer it lost.
        return {200,
                {{"Content-Type", "application/json"}},
                Json{{"stored", stored}, {"duplicates", events.size() - stored}}.dump()};
    } catch (const StoreError& error) {
        // The backend's own message goes to the log only; the client gets a general text.
        log_.Write(std::string("store error: ") + error.what());
        return Refuse(503, "the store is not available; send again later");
    }
}

std::string AnalyticsService::SummaryJson(const std::string& day,
                                          const EventStore::DaySummary& summary) {
    // ordered_json keeps the insertion order day, devices, events. The empty object is set first
    // so that a day without events shows {} and not null.
    nlohmann::ordered_json json{{"day", day}, {"devices", summary.devices}};
    json["events"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : summary.events)
        json["events"][name] = count;
    return json.dump();
}

std::string AnalyticsService::SummaryTable(const std::string& day,
                                           const EventStore::DaySummary& summary) {
    std::int64_t total = 0;
    // Starts at the length of the heading "event". Width is then never less than a name's length,
    // so the unsigned subtraction in row cannot wrap around.
    std::size_t width = 5;
    for (const auto& [name, count] : summary.events) {
        total += count;
        width = std::max(width, name.size());
    }
    std::string table = "Analytics of " + day +
                        " (the devices' local time): " + std::to_string(summary.devices) +
                        " devices, " + std::to_string(total) + " events\n";
    // Names are padded to the widest plus two spaces and counts are right-aligned in 8 columns.
    // With width 5, "tap" gets 4 spaces and "12" gets 6 before it. A longer count simply runs
    // wider.
    auto row = [&table, width](const std::string& name, const std::string& count) {
        table += name + std::string(width - name.size() + 2, ' ') +
                 std::string(count.size() < 8 ? 8 - count.size() : 0, ' ') + count + "\n";
    };
    row("event", "count");
    for (const auto& [name, count] : summary.events)
        row(name, std::to_string(count));
    return table;
}

HttpResponse AnalyticsService::Summary(const HttpRequest& request) {
    std::string day;
    try {
        const FormData query = FormData::Parse(request.query, FormData::Plus::LITERAL);
        const std::string* given = query.Find("day");
        if (!given || !IsDay(*given))
            return Refuse(400, "day must be a date YYYY-MM-DD");
        // Copied because given points into query, which is destroyed when the try block ends.
        day = *given;
    } catch (const std::exception&) {
        // A bad escape or a repeated key makes Parse throw ApiError; it is answered here in this
        // service's own error format.
        return Refuse(400, "the query cannot be read");
    }
    try {
        return {
            200, {{"Content-Type", "application/json"}}, SummaryJson(day, store_.Summarize(day))};
    } catch (const StoreError& error) {
        log_.Write(std::string("store error: ") + error.what());
        return Refuse(503, "the store is not available; ask again later");
    }
}

void AnalyticsService::Register(HttpRoutes& routes, const std::string& basePath,
                                StoreWorkers& workers) {
    routes.Add("POST", basePath + "analytics/batch",
               [this, &workers](HttpRequest& request, HttpResponder responder) {
                   // The request is copied into the task because the worker may run it after this
                   // handler has returned. The service and the workers are captured by address, so
                   // both must outlive the routes.
                   workers.Post([this, request = HttpRequest(request), responder] {
                       responder.Send(Batch(request));
                   });
               });
    routes.Add("GET", basePath + "analytics/summary",
               [this, &workers](HttpRequest& request, HttpResponder responder) {
                   workers.Post([this, request = HttpRequest(request), responder] {
                       responder.Send(Summary(request));
                   });
               });
}

}  // namespace server
