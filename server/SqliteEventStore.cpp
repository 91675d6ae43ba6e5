/*
 * Keeps analytics events and push device registrations in two SQLite tables on one connection. The
 * constructor creates the tables, so every later statement can rely on them. Each method then
 * holds the mutex until it returns, because the connection and its cached statements serve one
 * thread at a time.
 */
#include "server/SqliteEventStore.h"

#include "server/SqliteTransaction.h"

namespace server {

SqliteEventStore::SqliteEventStore(const std::string& path) : connection_(path) {
    connection_.Run(
        "CREATE TABLE IF NOT EXISTS analytics_events (device TEXT NOT NULL, seq INTEGER NOT "
        "NULL, session TEXT NOT NULL, day TEXT NOT NULL, time TEXT NOT NULL, name TEXT NOT NULL, "
        "params TEXT NOT NULL, PRIMARY KEY (device, seq))");
    // Summarize filters by day, which the primary key, led by device, cannot narrow; name comes
    // second to help the grouping.
    connection_.Run(
        "CREATE INDEX IF NOT EXISTS analytics_events_by_day ON analytics_events (day, name)");
    connection_.Run(
        "CREATE TABLE IF NOT EXISTS push_devices (device TEXT PRIMARY KEY, app_id TEXT NOT NULL, "
        "registered_at INTEGER NOT NULL)");
}

std::size_t SqliteEventStore::StoreEvents(const std::vector<Event>& events) {
    std::lock_guard lock(mutex_);
    // An exception part way rolls back the whole batch, so no event of it stays stored.
    SqliteTransaction transaction(connection_, SqliteTransaction::Kind::WRITE);
    std::size_t added = 0;
    for (const Event& event : events) {
        // A device and seq pair already stored is skipped, so a batch sent twice adds its events
        // once.
        SqliteStatement insert = connection_.Prepare(
            "INSERT OR IGNORE INTO analytics_events (device, seq, session, day, time, name, "
            "params) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        // The day is the first ten characters of the time, and a shorter time is taken whole.
        insert.Bind(1, event.device)
            .Bind(2, event.seq)
            .Bind(3, event.session)
            .Bind(4, std::string_view(event.time).substr(0, 10))
            .Bind(5, event.time)
            .Bind(6, event.name)
            .Bind(7, event.params);
        insert.Step();
        // Read before the next insert replaces it: 1 for a new row, 0 for a skipped one, so three
        // events with one duplicate return 2.
        SqliteStatement changes = connection_.Prepare("SELECT changes()");
        changes.Step();
        added += std::size_t(changes.Int(0));
    }
    transaction.Commit();
    return added;
}

EventStore::DaySummary SqliteEventStore::Summarize(const std::string& day) {
    std::lock_guard lock(mutex_);
    DaySummary summary;
    SqliteStatement devices =
        connection_.Prepare("SELECT COUNT(DISTINCT device) FROM analytics_events WHERE day = ?1");
    devices.Bind(1, day);
    if (devices.Step())
        summary.devices = devices.Int(0);
    SqliteStatement names = connection_.Prepare(
        "SELECT name, COUNT(*) FROM analytics_events WHERE day = ?1 GROUP BY name ORDER BY name");
    names.Bind(1, day);
    while (names.Step())
        summary.events[names.Text(0)] = names.Int(1);
    return summary;
}

void SqliteEventStore::RegisterPushDevice(const std::string& device, const std::string& appId,
                                          std::int64_t nowSeconds) {
    std::lock_guard lock(mutex_);
    // Registering again overwrites the app and time, leaving one row per device.
    SqliteStatement upsert = connection_.Prepare(
        "INSERT INTO push_devices (device, app_id, registered_at) VALUES (?1, ?2, ?3) ON "
        "CONFLICT(device) DO UPDATE SET app_id = excluded.app_id, registered_at = "
        "excluded.registered_at");
    upsert.Bind(1, device).Bind(2, appId).Bind(3, nowSeconds);
    upsert.Step();
}

bool SqliteEventStore::IsPushDevice(const std::string& device) {
    std::lock_guard lock(mutex_);
    SqliteStatement find = connection_.Prepare("SELECT 1 FROM push_devices WHERE device = ?1");
    find.Bind(1, device);
    return find.Step();
}

}  // namespace server
