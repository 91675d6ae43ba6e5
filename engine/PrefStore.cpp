#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/Clock.h"
#include "engine/JoinedWriteVfs.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Texts this long are given room to grow (see SetString).
constexpr std::size_t LONG_TEXT = 1024;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

// Pages that hold the saved game whole: with 4 KB ones, each save of a text whose length
// changed rewrote its overflow pages, the free list and the header, several pages where one
// does. The price: a rewrite of the same length writes 16 KB where it wrote the 4 KB it touched.
constexpr int LARGE_PAGE_BYTES = 16384;

std::string LargePagesPragma() {
    return "PRAGMA page_size=" + std::to_string(LARGE_PAGE_BYTES);
}

bool IsUnusableFile(int error) {
    return error == SQLITE_NOTADB || error == SQLITE_CORRUPT || error == SQLITE_FORMAT ||
           error == SQLITE_SCHEMA || error == SQLITE_ERROR || error == SQLITE_MISMATCH;
}

std::string CorruptName(const std::string& path, std::int64_t nowLocalSeconds) {
    std::string stamp = Clock::FormatLocalDateTime(nowLocalSeconds);  // YYYY-MM-DD HH:MM:SS
    std::string compact;
    for (char c : stamp) {
        if (c == ' ')
            compact += '-';
        else if (c != ':' && c != '-')
            compact += c;
    }
    return path + ".corrupt-" + compact;
}

// Checks that the database answers, is intact and holds (or can hold) the prefs table.
int Validate(sqlite3* db, std::string& message) {
    auto exec = [&](const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            message = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
        }
        return rc;
    };
    // A new file takes the large pages (an existing one keeps its size until ToLargePages).
    if (int rc = exec(LargePagesPragma().c_str()); rc != SQLITE_OK)
        return rc;
    // One running copy per data folder: the file's locks are taken once and held while it is
    // open, instead of five lock calls a save.
    if (int rc = exec("PRAGMA locking_mode=EXCLUSIVE"); rc != SQLITE_OK)
        return rc;
    if (int rc = exec("PRAGMA journal_mode=WAL"); rc != SQLITE_OK)
        return rc;
    // The write-ahead log is folded back into the file once it holds about 16 MB. Folding it
    // syncs the disk twice inside the frame of the save that triggers it; with the saved game
    // rewritten after every move, a log of 4 MB (SQLite's default) did that about every hundred
    // moves and cost steady play about 5 % of its time here.
    const std::string checkpoint =
        "PRAGMA wal_autocheckpoint=" + std::to_string((16 << 20) / LARGE_PAGE_BYTES);
    if (int rc = exec(checkpoint.c_str()); rc != SQLITE_OK)
        return rc;
    // Debian's SQLite zeroes the old bytes of every value it replaces: kilobytes at each save of
    // the game. Nothing kept here is secret, and what was replaced is out of reach of the store's
    // readers either way.
    if (int rc = exec("PRAGMA secure_delete=OFF"); rc != SQLITE_OK)
        return rc;
    // NORMAL in WAL mode: a commit is durable once it returns, against a crash of the process;
    // the file can never be left half-written.
    if (int rc = exec("PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "ok") {
            message = text ? reinterpret_cast<const char*>(text) : sqlite3_errmsg(db);
            rc = SQLITE_CORRUPT;
        } else {
            rc = SQLITE_OK;
        }
    } else {
        message = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK)
        return rc;
    if (rc = exec(SCHEMA); rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* shape = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &shape, nullptr);
    if (rc != SQLITE_OK)
        message = sqlite3_errmsg(db);
    sqlite3_finalize(shape);
    return rc;
}

int PageSize(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        size = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    return size;
}

// Rewrites a store made with smaller pages into large ones, once. The page size of a file in
// write-ahead mode is fixed, so the file leaves that mode for the rewrite; the rewrite is one
// transaction, and a failure leaves the store as it was, only slower to save.
bool ToLargePages(sqlite3* db, std::string& message) {
    if (PageSize(db) >= LARGE_PAGE_BYTES)
        return true;
    bool done = true;
    const std::string pages = LargePagesPragma();
    for (const char* sql : {"PRAGMA journal_mode=DELETE", pages.c_str(), "VACUUM"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            message = sqlite3_errmsg(db);
            done = false;
            break;
        }
    }
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        message = sqlite3_errmsg(db);
        done = false;
    }
    return done;
}

}  // namespace

sqlite3* PrefStore::OpenDatabase(const std::string& target, int& error, std::string& message) {
    sqlite3* db = nullptr;
    error = sqlite3_open_v2(target.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            JoinedWriteVfs::Name());  // a save is one write of the log, not two
    if (error == SQLITE_OK)
        error = Validate(db, message);
    else
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(error);
    if (error != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, Log& log,
                                           std::int64_t nowLocalSeconds) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);

    int error = SQLITE_OK;
    std::string message;
    sqlite3* db = ec ? nullptr : OpenDatabase(path, error, message);
    std::string problem;
    Entries kept;
    if (!db && !ec && IsUnusableFile(error)) {
        kept = Salvage(path);
        const std::string aside = CorruptName(path, nowLocalSeconds);
        std::string keys;
        for (const auto& entry : kept)
            keys += (keys.empty() ? "" : ", ") + entry.first;
        log.Error("Preference store " + path + " is unreadable (" + message + "); moved to " +
                  aside + " and started a fresh one, keeping the " + std::to_string(kept.size()) +
                  " values still readable" + (keys.empty() ? "" : ": " + keys));
        fs::rename(path, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            fs::rename(path + suffix, aside + suffix, ignored);
        }
        if (!ec)
            db = OpenDatabase(path, error, message);
    }
    if (!db) {
        problem = "cannot write the preference store " + path + " (" +
                  (ec ? ec.message() : message) +
                  "); this run keeps its settings and saved game in memory only";
        log.Error(problem);
        auto store = OpenInMemory(log);
        store->problem_ = problem;
        store->Restore(kept);
        return store;
    }
    if (!ToLargePages(db, message))
        log.Warning("Preference store " + path + " keeps its small pages (" + message + ")");
    auto store = std::unique_ptr<PrefStore>(new PrefStore(log, db, path));
    if (!store->Prepare() || !store->Load()) {
        store->Report("open");
    }
    store->Restore(kept);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory(Log& log) {
    int error = SQLITE_OK;
    std::string message;
    sqlite3* db = OpenDatabase(":memory:", error, message);
    auto store = std::unique_ptr<PrefStore>(new PrefStore(log, db, std::string()));
    store->Prepare();
    return store;
}

PrefStore::PrefStore(Log& log, sqlite3* db, std::string path)
    : log_(log), db_(db), path_(std::move(path)) {}

PrefStore::~PrefStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
}

bool PrefStore::Prepare() {
    return db_ &&
           sqlite3_prepare_v3(db_,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                              "value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                              SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &removeAll_,
                              nullptr) == SQLITE_OK;
}

bool PrefStore::Load() {
    return ReadRows(db_, "SELECT key, kind, value FROM prefs", entries_);
}

bool PrefStore::ReadRows(sqlite3* db, const char* query, Entries& into) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &rows, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (!key)
            continue;
        Value value;
        switch (sqlite3_column_int(rows, 1)) {
            case int(Kind::Int):
                value.kind = Kind::Int;
                value.intValue = sqlite3_column_int(rows, 2);
                break;
            case int(Kind::Float):
                value.kind = Kind::Float;
                value.floatValue = float(sqlite3_column_double(rows, 2));
                break;
            case int(Kind::String): {
                value.kind = Kind::String;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                value.stringValue.assign(text ? text : "", size_t(sqlite3_column_bytes(rows, 2)));
                break;
            }
            default:
                continue;  // a kind this version does not know: leave it alone
        }
        into.emplace(key, std::move(value));
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE;
}

PrefStore::Entries PrefStore::Salvage(const std::string& path) {
    Entries kept;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        // The table in its own order from both ends: a damaged page in the middle then costs
        // only the rows on it and on the pages between.
        if (!ReadRows(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid", kept)) {
            ReadRows(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid DESC",
                     kept);
        }
    }
    sqlite3_close(db);
    return kept;
}

void PrefStore::Restore(const Entries& kept) {
    if (kept.empty())
        return;
    // One transaction: the copy is in the new file whole or not at all.
    const bool inTransaction =
        db_ && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : kept) {
        Value& slot = Slot(key);
        slot = value;
        Write(key, slot);
    }
    if (inTransaction && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        Report("copy");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == Kind::Int ? it->second.intValue
                                                                : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == Kind::Float ? it->second.floatValue
                                                                  : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* found = FindString(key);
    return found ? *found : std::string(defaultValue);
}

const std::string* PrefStore::FindString(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == Kind::String ? &it->second.stringValue
                                                                   : nullptr;
}

bool PrefStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

PrefStore::Value& PrefStore::Slot(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end())
        return it->second;
    if (!spareEntry_)
        return entries_.emplace(std::string(key), Value{}).first->second;
    spareEntry_.key().assign(key.data(), key.size());
    Value& value = spareEntry_.mapped();
    value.kind = Kind::Int;
    value.intValue = 0;
    value.floatValue = 0;
    value.stringValue.clear();
    return entries_.insert(std::move(spareEntry_)).position->second;
}

const PrefStore::Value* PrefStore::Stored(std::string_view key, Kind kind) const {
    if (writeFailed_)
        return nullptr;  // the file may lack what memory holds: write again
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == kind ? &it->second : nullptr;
}

void PrefStore::SetInt(std::string_view key, int value) {
    if (const Value* stored = Stored(key, Kind::Int); stored && stored->intValue == value)
        return;
    Value& slot = Slot(key);
    slot.kind = Kind::Int;
    slot.intValue = value;
    Write(key, slot);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    if (const Value* stored = Stored(key, Kind::Float); stored && stored->floatValue == value)
        return;
    Value& slot = Slot(key);
    slot.kind = Kind::Float;
    slot.floatValue = value;
    Write(key, slot);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    if (const Value* stored = Stored(key, Kind::String); stored && stored->stringValue == value)
        return;
    Value& slot = Slot(key);
    slot.kind = Kind::String;
    // A long text is rewritten as it grows (the saved game after every move): room for four
    // times its length, so that growing does not reach the heap move after move.
    if (value.size() > slot.stringValue.capacity() && value.size() >= LONG_TEXT)
        slot.stringValue.reserve(4 * value.size());
    slot.stringValue.assign(value.data(), value.size());  // reuses the old text's capacity
    Write(key, slot);
}

void PrefStore::Write(std::string_view key, const Value& value) {
    if (!upsert_)
        return;
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, int(value.kind));
    switch (value.kind) {
        case Kind::Int:
            sqlite3_bind_int(upsert_, 3, value.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_double(upsert_, 3, value.floatValue);
            break;
        case Kind::String:
            sqlite3_bind_text(upsert_, 3, value.stringValue.data(), int(value.stringValue.size()),
                              SQLITE_STATIC);
            break;
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        writeFailed_ = true;
        Report("write");
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    spareEntry_ = entries_.extract(it);
    if (!remove_)
        return;
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(remove_) != SQLITE_DONE)
        Report("delete");
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
}

void PrefStore::DeleteAll() {
    entries_.clear();
    if (!removeAll_)
        return;
    if (sqlite3_step(removeAll_) != SQLITE_DONE)
        Report("clear");
    sqlite3_reset(removeAll_);
}

void PrefStore::Report(const char* what) const {
    log_.Error(std::string("Preference store ") + what +
               " failed: " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

}  // namespace engine
