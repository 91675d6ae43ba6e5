/*
 * Keeps event records in a SQLite table in push order, up to a fixed capacity, and counts the ones
 * pushed out in a second table. Open chooses between the file and a database in memory; Prepare
 * creates the tables and reads the starting numbers. Push and Remove each change events and
 * counter in one transaction, so the two stay consistent. size_ and dropped_ mirror the tables,
 * which lets callers ask for them without a query.
 */
#include "analytics/AnalyticsEventQueue.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace TROX {

namespace {

// One statement, stepped to its end; false on any error.
bool Run(sqlite3* db, const char* sql, std::int64_t a = 0, const std::string_view* text = nullptr,
         std::int64_t b = 0) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // The statement tells how many values it takes: the first is the text if one is given,
    // otherwise a, and the second is b. One without placeholders ignores them.
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (parameters >= 1) {
        if (text)
            sqlite3_bind_text(statement, 1, text->data(), int(text->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(statement, 1, a);
    }
    if (parameters >= 2)
        sqlite3_bind_int64(statement, 2, b);
    int step = SQLITE_ROW;
    // Rows are passed over; the loop leaves SQLITE_DONE on success and an error code otherwise.
    while (step == SQLITE_ROW)
        step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// Gives 0 when the query fails or finds no row, as with the 'dropped' counter before anything was
// dropped.
std::int64_t Number(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // Also reached after a failed prepare; finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    return value;
}

}  // namespace

AnalyticsEventQueue::AnalyticsEventQueue(sqlite3* db, std::size_t capacity, bool inMemory,
                                         engine::Log& log)
    : db_(db), capacity_(capacity), inMemory_(inMemory), log_(log) {}

AnalyticsEventQueue::~AnalyticsEventQueue() {
    // The queue owns the handle. sqlite3_close refuses while statements are open, so each method
    // finalizes its own.
    sqlite3_close(db_);
}

std::unique_ptr<AnalyticsEventQueue> AnalyticsEventQueue::Open(const std::string& path,
                                                               std::size_t capacity,
                                                               engine::Log& log) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        std::unique_ptr<AnalyticsEventQueue> queue(
            new AnalyticsEventQueue(db, capacity, false, log));
        if (queue->Prepare())
            return queue;
        // The error text belongs to the open handle, so it is read while the queue still exists;
        // leaving this block closes the file.
        log.Warning("Analytics queue " + path + " is not usable (" + sqlite3_errmsg(db) +
                    "); events of this run are kept in memory");
    } else {
        // SQLite normally hands out a handle even when opening fails, and it must be closed all
        // the same.
        sqlite3_close(db);
        log.Warning("Analytics queue " + path +
                    " cannot be opened; events of this run are kept "
                    "in memory");
    }
    sqlite3_open(":memory:", &db);
    std::unique_ptr<AnalyticsEventQueue> queue(new AnalyticsEventQueue(db, capacity, true, log));
    queue->Prepare();
    return queue;
}

bool AnalyticsEventQueue::Exec(const char* sql) const {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AnalyticsEventQueue::Prepare() {
    // Lets a statement wait up to a second for a lock held by another connection before it fails.
    sqlite3_busy_timeout(db_, 1000);
    // AUTOINCREMENT: an id is never reused, so the server can tell a resent event from a new one.
    // WAL with NORMAL sync: a commit is in the file once it returns, so a killed game keeps it;
    // only a power cut may take the last ones. A sync per event would cost a frame its time.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") ||
        !Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
              "record TEXT NOT NULL);"
              "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER);"))
        return false;
    // Events left by an earlier run count toward the capacity from the start.
    size_ = std::size_t(Number(db_, "SELECT COUNT(*) FROM events"));
    dropped_ = Number(db_, "SELECT value FROM counters WHERE name = 'dropped'");
    return true;
}

void AnalyticsEventQueue::Push(std::string_view record) {
    // Normally 0 or 1, but more if the file was filled under a larger capacity: with 12 stored and
    // room for 10, 3 go and 1 comes, which leaves 10.
    std::size_t excess = size_ + 1 > capacity_ ? size_ + 1 - capacity_ : 0;
    // IMMEDIATE takes the write lock here rather than at the first change. Once a step fails, ok
    // skips the others and the rollback undoes what was done.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (excess > 0) {
        ok = ok && Run(db_,
                       "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id "
                       "LIMIT ?)",
                       std::int64_t(excess));
        // The first drop creates the counter row; later ones add to it.
        ok = ok && Run(db_,
                       "INSERT INTO counters (name, value) VALUES ('dropped', ?) ON CONFLICT(name) "
                       "DO UPDATE SET value = value + excluded.value",
                       std::int64_t(excess));
    }
    ok = ok && Run(db_, "INSERT INTO events (record) VALUES (?)", 0, &record);
    if (ok && Exec("COMMIT")) {
        // The mirrors change only after the commit, so a rolled back push leaves them matching the
        // tables.
        size_ = size_ + 1 - excess;
        dropped_ += std::int64_t(excess);
        return;
    }
    Exec("ROLLBACK");
    log_.Error(std::string("Analytics queue: an event could not be stored: ") +
               sqlite3_errmsg(db_));
}

std::vector<AnalyticsEventQueue::Entry> AnalyticsEventQueue::Oldest(std::size_t limit) const {
    std::vector<Entry> entries;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT id, record FROM events ORDER BY id LIMIT ?", -1, &statement,
                           nullptr) != SQLITE_OK)
        return entries;
    sqlite3_bind_int64(statement, 1, std::int64_t(limit));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite's pointer is valid only until the next step, so the entry takes its own copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        entries.push_back({sqlite3_column_int64(statement, 0), text ? text : ""});
    }
    sqlite3_finalize(statement);
    return entries;
}

void AnalyticsEventQueue::Remove(std::int64_t lastId, std::int64_t droppedReported) {
    // The reported count is subtracted, not reset, to keep drops made during the upload: 7 counted
    // and 5 reported leave 2.
    bool ok = Exec("BEGIN IMMEDIATE") && Run(db_, "DELETE FROM events WHERE id <= ?", lastId) &&
              Run(db_, "UPDATE counters SET value = MAX(0, value - ?) WHERE name = 'dropped'",
                  droppedReported) &&
              Exec("COMMIT");
    if (!ok) {
        Exec("ROLLBACK");
        log_.Error(std::string("Analytics queue: sent events could not be removed: ") +
                   sqlite3_errmsg(db_));
    }
    // Read again instead of computed: Push may have dropped part of the batch meanwhile, so the
    // number of rows deleted is not known here. It is also right after a rollback.
    size_ = std::size_t(Number(db_, "SELECT COUNT(*) FROM events"));
    dropped_ = Number(db_, "SELECT value FROM counters WHERE name = 'dropped'");
}

}  // namespace TROX
