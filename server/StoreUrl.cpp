/*
 * Turns the --store text into a kind plus either a path or a host, port and database, and later
 * builds the rank store or the event store of that kind. Parse checks the text and throws on bad
 * input, so the two open methods use the fields without checking them again. Each open call makes
 * a new store object that the caller owns.
 */
#include "server/StoreUrl.h"

#include <stdexcept>

#include "server/NumberText.h"
#include "server/RedisEventStore.h"
#include "server/RedisRankStore.h"
#include "server/SqliteEventStore.h"
#include "server/SqliteRankStore.h"

namespace server {

namespace {

std::invalid_argument BadStore(std::string_view text) {
    return std::invalid_argument("bad --store '" + std::string(text) +
                                 "' (use sqlite:PATH or redis://HOST:PORT[/DB])");
}

}  // namespace

StoreUrl StoreUrl::Parse(std::string_view text) {
    StoreUrl url;
    url.text_ = std::string(text);
    if (text.starts_with("sqlite:")) {
        url.kind_ = Kind::SQLITE;
        url.path_ = std::string(text.substr(7));
        if (url.path_.empty())
            throw BadStore(text);
        return url;
    }
    if (!text.starts_with("redis://"))
        throw BadStore(text);
    url.kind_ = Kind::REDIS;
    std::string_view rest = text.substr(8);
    // The database is cut off first, then the port, so db:6380/2 gives database 2, port 6380 and
    // host db. A part that is left out keeps its default, database 0 or port 6379.
    if (std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        auto database = NumberText::Parse(rest.substr(slash + 1), 0, 1 << 20);
        if (!database)
            throw BadStore(text);
        url.database_ = static_cast<int>(*database);
        rest = rest.substr(0, slash);
    }
    if (std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        auto port = NumberText::Parse(rest.substr(colon + 1), 1, 65535);
        if (!port)
            throw BadStore(text);
        url.port_ = static_cast<int>(*port);
        rest = rest.substr(0, colon);
    }
    url.host_ = std::string(rest);
    if (url.host_.empty())
        throw BadStore(text);
    return url;
}

// Only the Redis rank store takes notice; opening SQLite ignores it.
std::unique_ptr<RankStore> StoreUrl::Open(
    const std::function<void(const std::string&)>& notice) const {
    if (kind_ == Kind::SQLITE)
        return std::make_unique<SqliteRankStore>(path_);
    return std::make_unique<RedisRankStore>(host_, port_, database_, notice);
}

std::unique_ptr<EventStore> StoreUrl::OpenEvents() const {
    if (kind_ == Kind::SQLITE)
        return std::make_unique<SqliteEventStore>(path_);
    return std::make_unique<RedisEventStore>(host_, port_, database_);
}

}  // namespace server
