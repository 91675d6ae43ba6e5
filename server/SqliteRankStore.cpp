#include "server/SqliteRankStore.h"

#include <iterator>

#include "server/SqliteTransaction.h"
#include "server/StoreError.h"

namespace server {

namespace {

constexpr std::int64_t SCHEMA_VERSION = 1;

constexpr const char* SCHEMA[] = {
    ("CREATE TABLE IF NOT EXISTS nicknames ("
     " game TEXT NOT NULL, device TEXT NOT NULL, nickname TEXT NOT NULL,"
     " PRIMARY KEY (game, device)) WITHOUT ROWID"),
    // reached: a store-wide counter taken when the score was reached, so equal scores rank
    // by who got there first.
    ("CREATE TABLE IF NOT EXISTS scores ("
     " game TEXT NOT NULL, period INTEGER NOT NULL, window_key TEXT NOT NULL,"
     " device TEXT NOT NULL, score INTEGER NOT NULL, reached INTEGER NOT NULL,"
     " PRIMARY KEY (game, period, window_key, device)) WITHOUT ROWID"),
    // The boards are ranked in memory now; the index of earlier versions only slowed writes.
    "DROP INDEX IF EXISTS scores_by_rank",
    ("CREATE TABLE IF NOT EXISTS counters ("
     " name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID"),
    "INSERT OR IGNORE INTO counters (name, value) VALUES ('reached', 0)",
    "PRAGMA user_version = 1",
};

constexpr const char* READ_REACHED = "SELECT value FROM counters WHERE name = 'reached'";

constexpr const char* SAVE_REACHED = "UPDATE counters SET value = ?1 WHERE name = 'reached'";

constexpr const char* KEEP_BEST =
    "INSERT INTO scores (game, period, window_key, device, score, reached)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
    " ON CONFLICT (game, period, window_key, device) DO UPDATE"
    " SET score = excluded.score, reached = excluded.reached"
    " WHERE excluded.score > scores.score";

constexpr const char* DELETE_OTHER_WINDOWS =
    "DELETE FROM scores WHERE game = ?1 AND period = ?2 AND window_key <> ?3";

constexpr const char* SET_NICKNAME =
    "INSERT INTO nicknames (game, device, nickname) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (game, device) DO UPDATE SET nickname = excluded.nickname";

// Oldest window first, so the newest one a board has stays.
constexpr const char* ALL_SCORES =
    "SELECT game, period, window_key, device, score, reached FROM scores"
    " ORDER BY game, period, window_key";

constexpr const char* ALL_NICKNAMES = "SELECT game, device, nickname FROM nicknames";

constexpr std::chrono::milliseconds CHECKPOINT_EVERY{500};

// How long the writer lets writes gather after a commit: a write waits at most this much more
// for its batch.
constexpr std::chrono::microseconds GATHER_PAUSE{200};

// A batch this large is committed before more is taken, so one commit stays short.
constexpr std::size_t MAX_BATCH = 4096;

}  // namespace

SqliteRankStore::SqliteRankStore(const std::string& path) : connection_(path) {
    CreateSchema(path);
    LoadBoards();
    connection_.Run("PRAGMA wal_autocheckpoint = 0");
    // A WAL file that starts over is also cut back to this size.
    connection_.Run("PRAGMA journal_size_limit = 16777216");
    checkpointer_.emplace(path, CHECKPOINT_EVERY);
    writer_ = std::thread([this] { CommitQueued(); });
}

SqliteRankStore::~SqliteRankStore() {
    {
        std::lock_guard lock(queueMutex_);
        closing_ = true;  // what is queued is still committed
    }
    queued_.notify_one();
    writer_.join();
    checkpointer_.reset();
    // The last commits go into the database file, so a clean stop leaves no WAL to replay.
    try {
        connection_.Run("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const StoreError&) {
        // They stay in the WAL file, which the next start reads.
    }
}

void SqliteRankStore::CreateSchema(const std::string& path) {
    std::int64_t version = 0;
    {
        SqliteStatement statement = connection_.Prepare("PRAGMA user_version");
        if (statement.Step())
            version = statement.Int(0);
    }
    if (version > SCHEMA_VERSION) {
        throw StoreError("cannot open SQLite store " + path +
                         ": it was written by a newer version of the server");
    }
    try {
        SqliteTransaction transaction(connection_, SqliteTransaction::Kind::WRITE);
        for (const char* sql : SCHEMA)
            connection_.Run(sql);
        transaction.Commit();
    } catch (const StoreError& error) {
        throw StoreError("cannot open SQLite store " + path + ": " + error.what());
    }
}

void SqliteRankStore::LoadBoards() {
    SqliteTransaction transaction(connection_, SqliteTransaction::Kind::READ);
    {
        SqliteStatement reached = connection_.Prepare(READ_REACHED);
        if (reached.Step())
            reached_ = reached.Int(0);
    }
    SqliteStatement scores = connection_.Prepare(ALL_SCORES);
    while (scores.Step()) {
        auto period = static_cast<std::size_t>(scores.Int(1));
        if (period >= PERIOD_COUNT)
            continue;
        games_[scores.Text(0)].KeepScore(scores.Text(3), period, scores.Text(2),
                                         {scores.Int(4), scores.Int(5)});
    }
    SqliteStatement nicknames = connection_.Prepare(ALL_NICKNAMES);
    while (nicknames.Step())
        games_[nicknames.Text(0)].SetNickname(nicknames.Text(1), nicknames.Text(2));
    transaction.Commit();
}

void SqliteRankStore::Queue(Write write) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(write));
    }
    // A write that arrives while the writer commits goes into its next batch.
    queued_.notify_one();
}

void SqliteRankStore::QueueScore(const std::string& game, const std::string& deviceId,
                                 std::int64_t score, const PeriodWindows& windows, Done done) {
    Queue({game, deviceId, score, {}, windows, std::move(done), {}});
}

void SqliteRankStore::QueueNickname(const std::string& game, const std::string& deviceId,
                                    const std::string& nickname, const PeriodWindows& windows,
                                    Done done) {
    Queue({game, deviceId, std::nullopt, nickname, windows, std::move(done), {}});
}

void SqliteRankStore::CommitQueued() {
    std::vector<Write> batch;
    for (;;) {
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            if (queue_.size() <= MAX_BATCH) {
                batch.swap(queue_);
            } else {
                auto end = queue_.begin() + static_cast<std::ptrdiff_t>(MAX_BATCH);
                batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
                queue_.erase(queue_.begin(), end);
            }
        }
        std::exception_ptr failure;
        try {
            std::int64_t reached = Commit(batch);
            Apply(batch, reached);
        } catch (...) {
            failure = std::current_exception();
        }
        for (const Write& write : batch)
            write.done(failure, write.standings);
        batch.clear();
        checkpointer_->RestartIfLong(connection_);
        // Writes that arrive meanwhile gather into the next batch. Waking this thread costs the
        // loop that queues a write more than the write itself, so under load the loops seldom
        // have to; an idle store still takes the first write at once.
        std::this_thread::sleep_for(GATHER_PAUSE);
    }
}

std::int64_t SqliteRankStore::Commit(const std::vector<Write>& batch) {
    std::int64_t reached = reached_;
    // Remembered only once committed, so a failed batch leaves the cleaning to the next one.
    auto cleaned = cleanedWindows_;
    try {
        SqliteTransaction transaction(connection_, SqliteTransaction::Kind::WRITE);
        for (const Write& write : batch) {
            if (!write.score) {
                SqliteStatement statement = connection_.Prepare(SET_NICKNAME);
                statement.Bind(1, write.game).Bind(2, write.deviceId).Bind(3, write.nickname);
                statement.Step();
                continue;
            }
            ++reached;
            if (!Improves(write))
                continue;
            for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
                SqliteStatement statement = connection_.Prepare(KEEP_BEST);
                statement.Bind(1, write.game)
                    .Bind(2, static_cast<std::int64_t>(period))
                    .Bind(3, write.windows[period].key);
                statement.Bind(4, write.deviceId).Bind(5, *write.score).Bind(6, reached).Step();
            }
            DeleteEndedWindows(write.game, write.windows);
        }
        SqliteStatement save = connection_.Prepare(SAVE_REACHED);
        save.Bind(1, reached).Step();
        transaction.Commit();
    } catch (...) {
        cleanedWindows_ = std::move(cleaned);
        throw;
    }
    std::int64_t first = reached_ + 1;
    reached_ = reached;
    return first;
}

bool SqliteRankStore::Improves(const Write& write) {
    // Boards only ever rise, so a score the committed boards beat is beaten by the batch too.
    std::shared_lock lock(boardsMutex_);
    auto found = games_.find(write.game);
    return found == games_.end() ||
           found->second.Improves(write.deviceId, *write.score, write.windows);
}

void SqliteRankStore::DeleteEndedWindows(const std::string& game, const PeriodWindows& windows) {
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        std::string& known = cleanedWindows_[{game, period}];
        if (known == windows[period].key)
            continue;
        SqliteStatement statement = connection_.Prepare(DELETE_OTHER_WINDOWS);
        statement.Bind(1, game)
            .Bind(2, static_cast<std::int64_t>(period))
            .Bind(3, windows[period].key)
            .Step();
        known = windows[period].key;
    }
}

void SqliteRankStore::Apply(std::vector<Write>& batch, std::int64_t reached) {
    ApplyToBoards(batch, reached);
    // Only this thread changes the boards, so they stay as the batch left them; readers go on
    // meanwhile.
    std::shared_lock lock(boardsMutex_);
    for (Write& write : batch)
        write.standings = Standings(write.game, write.deviceId, write.windows);
}

void SqliteRankStore::ApplyToBoards(const std::vector<Write>& batch, std::int64_t reached) {
    std::unique_lock lock(boardsMutex_);
    for (const Write& write : batch) {
        GameBoards& game = games_[write.game];
        if (!write.score) {
            game.SetNickname(write.deviceId, write.nickname);
            continue;
        }
        // The file kept only these windows' rows, and so do the boards.
        game.KeepScores(write.deviceId, write.windows, {*write.score, reached});
        ++reached;
    }
}

Board SqliteRankStore::ReadOwn(const std::string& game, const std::string& deviceId,
                               const PeriodWindows& windows) {
    std::shared_lock lock(boardsMutex_);
    return Standings(game, deviceId, windows);
}

Board SqliteRankStore::Standings(const std::string& game, const std::string& deviceId,
                                 const PeriodWindows& windows) const {
    auto found = games_.find(game);
    return found == games_.end() ? Board{} : found->second.Standings(deviceId, windows);
}

Board::Tops SqliteRankStore::ReadTops(const std::string& game, const PeriodWindows& windows,
                                      std::size_t topSize) {
    std::shared_lock lock(boardsMutex_);
    auto found = games_.find(game);
    return found == games_.end() ? Board::Tops{} : found->second.Tops(windows, topSize);
}

}  // namespace server
