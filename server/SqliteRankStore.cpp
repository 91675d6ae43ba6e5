#include "server/SqliteRankStore.h"

#include "server/SqliteTransaction.h"
#include "server/StoreError.h"

namespace server {

namespace {

constexpr std::int64_t SCHEMA_VERSION = 1;

constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS nicknames ("
    " game TEXT NOT NULL, device TEXT NOT NULL, nickname TEXT NOT NULL,"
    " PRIMARY KEY (game, device)) WITHOUT ROWID",
    // reached: a store-wide counter taken when the score was reached, so equal scores rank
    // by who got there first.
    "CREATE TABLE IF NOT EXISTS scores ("
    " game TEXT NOT NULL, period INTEGER NOT NULL, window_key TEXT NOT NULL,"
    " device TEXT NOT NULL, score INTEGER NOT NULL, reached INTEGER NOT NULL,"
    " PRIMARY KEY (game, period, window_key, device)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS scores_by_rank"
    " ON scores (game, period, window_key, score DESC, reached)",
    "CREATE TABLE IF NOT EXISTS counters ("
    " name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
    "INSERT OR IGNORE INTO counters (name, value) VALUES ('reached', 0)",
    "PRAGMA user_version = 1",
};

constexpr const char* NEXT_REACHED =
    "UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value";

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

constexpr const char* GET_NICKNAME =
    "SELECT nickname FROM nicknames WHERE game = ?1 AND device = ?2";

constexpr const char* GET_SCORE =
    "SELECT score, reached FROM scores"
    " WHERE game = ?1 AND period = ?2 AND window_key = ?3 AND device = ?4";

// Two range counts over the rank index rather than one OR, which the planner cannot seek.
constexpr const char* COUNT_AHEAD =
    "SELECT (SELECT COUNT(*) FROM scores"
    "        WHERE game = ?1 AND period = ?2 AND window_key = ?3 AND score > ?4)"
    "     + (SELECT COUNT(*) FROM scores"
    "        WHERE game = ?1 AND period = ?2 AND window_key = ?3 AND score = ?4"
    "          AND reached < ?5)";

constexpr const char* TOP =
    "SELECT s.device, COALESCE(n.nickname, ''),"
    " COALESCE((SELECT x.score FROM scores x WHERE x.game = s.game AND x.period = 0"
    "           AND x.window_key = ?4 AND x.device = s.device), 0),"
    " COALESCE((SELECT x.score FROM scores x WHERE x.game = s.game AND x.period = 1"
    "           AND x.window_key = ?5 AND x.device = s.device), 0),"
    " COALESCE((SELECT x.score FROM scores x WHERE x.game = s.game AND x.period = 2"
    "           AND x.window_key = ?6 AND x.device = s.device), 0),"
    " COALESCE((SELECT x.score FROM scores x WHERE x.game = s.game AND x.period = 3"
    "           AND x.window_key = ?7 AND x.device = s.device), 0)"
    " FROM scores s LEFT JOIN nicknames n ON n.game = s.game AND n.device = s.device"
    " WHERE s.game = ?1 AND s.period = ?2 AND s.window_key = ?3"
    " ORDER BY s.score DESC, s.reached LIMIT ?8";

}  // namespace

SqliteRankStore::SqliteRankStore(const std::string& path)
    : pool_([path] { return std::make_unique<SqliteConnection>(path); }) {
    auto connection = pool_.Acquire();
    std::int64_t version = 0;
    {
        SqliteStatement statement = connection->Prepare("PRAGMA user_version");
        if (statement.Step())
            version = statement.Int(0);
    }
    if (version > SCHEMA_VERSION) {
        throw StoreError("cannot open SQLite store " + path +
                         ": it was written by a newer version of the server");
    }
    try {
        SqliteTransaction transaction(*connection, SqliteTransaction::Kind::WRITE);
        for (const char* sql : SCHEMA)
            connection->Run(sql);
        transaction.Commit();
    } catch (const StoreError& error) {
        throw StoreError("cannot open SQLite store " + path + ": " + error.what());
    }
}

std::vector<int> SqliteRankStore::DeleteEndedWindows(SqliteConnection& connection,
                                                     const std::string& game,
                                                     const PeriodWindows& windows) {
    std::vector<int> cleaned;
    for (int period = 0; period < static_cast<int>(PERIOD_COUNT); ++period) {
        auto known = cleanedWindows_.find({game, period});
        if (known != cleanedWindows_.end() && known->second == windows[period].key)
            continue;
        SqliteStatement statement = connection.Prepare(DELETE_OTHER_WINDOWS);
        statement.Bind(1, game).Bind(2, std::int64_t{period}).Bind(3, windows[period].key).Step();
        cleaned.push_back(period);
    }
    return cleaned;
}

void SqliteRankStore::SubmitScore(const std::string& game, const std::string& deviceId,
                                  std::int64_t score, const PeriodWindows& windows) {
    auto connection = pool_.Acquire();
    std::lock_guard lock(writeMutex_);
    SqliteTransaction transaction(*connection, SqliteTransaction::Kind::WRITE);
    std::int64_t reached = 0;
    {
        SqliteStatement statement = connection->Prepare(NEXT_REACHED);
        if (statement.Step())
            reached = statement.Int(0);
    }
    for (int period = 0; period < static_cast<int>(PERIOD_COUNT); ++period) {
        SqliteStatement statement = connection->Prepare(KEEP_BEST);
        statement.Bind(1, game).Bind(2, std::int64_t{period}).Bind(3, windows[period].key);
        statement.Bind(4, deviceId).Bind(5, score).Bind(6, reached).Step();
    }
    // Remembered only once committed, so a failed write leaves the cleaning to the next one.
    std::vector<int> cleaned = DeleteEndedWindows(*connection, game, windows);
    transaction.Commit();
    for (int period : cleaned)
        cleanedWindows_[{game, period}] = windows[period].key;
}

void SqliteRankStore::SetNickname(const std::string& game, const std::string& deviceId,
                                  const std::string& nickname) {
    auto connection = pool_.Acquire();
    std::lock_guard lock(writeMutex_);
    SqliteStatement statement = connection->Prepare(SET_NICKNAME);
    statement.Bind(1, game).Bind(2, deviceId).Bind(3, nickname).Step();
}

Board SqliteRankStore::ReadOwn(const std::string& game, const std::string& deviceId,
                               const PeriodWindows& windows) {
    auto connection = pool_.Acquire();
    SqliteTransaction transaction(*connection, SqliteTransaction::Kind::READ);
    Board board;
    {
        SqliteStatement statement = connection->Prepare(GET_NICKNAME);
        if (statement.Bind(1, game).Bind(2, deviceId).Step())
            board.nickname = statement.Text(0);
    }
    for (int period = 0; period < static_cast<int>(PERIOD_COUNT); ++period) {
        const std::string& key = windows[period].key;
        SqliteStatement own = connection->Prepare(GET_SCORE);
        if (!own.Bind(1, game)
                 .Bind(2, std::int64_t{period})
                 .Bind(3, key)
                 .Bind(4, deviceId)
                 .Step()) {
            continue;
        }
        SqliteStatement ahead = connection->Prepare(COUNT_AHEAD);
        ahead.Bind(1, game).Bind(2, std::int64_t{period}).Bind(3, key);
        ahead.Bind(4, own.Int(0)).Bind(5, own.Int(1)).Step();
        board.standings[period] = {ahead.Int(0) + 1, own.Int(0)};
    }
    transaction.Commit();
    return board;
}

Board::Tops SqliteRankStore::ReadTops(const std::string& game, const PeriodWindows& windows,
                                      std::size_t topSize) {
    auto connection = pool_.Acquire();
    SqliteTransaction transaction(*connection, SqliteTransaction::Kind::READ);
    Board::Tops tops;
    for (int period = 0; period < static_cast<int>(PERIOD_COUNT); ++period) {
        SqliteStatement top = connection->Prepare(TOP);
        top.Bind(1, game).Bind(2, std::int64_t{period}).Bind(3, windows[period].key);
        for (int other = 0; other < static_cast<int>(PERIOD_COUNT); ++other) {
            top.Bind(4 + other, windows[other].key);
        }
        top.Bind(8, static_cast<std::int64_t>(topSize));
        while (top.Step()) {
            Board::Entry entry{top.Text(0), top.Text(1), {}};
            for (int other = 0; other < static_cast<int>(PERIOD_COUNT); ++other) {
                entry.scores[other] = top.Int(2 + other);
            }
            tops[period].push_back(std::move(entry));
        }
    }
    transaction.Commit();
    return tops;
}

}  // namespace server
