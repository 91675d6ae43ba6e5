/*
 * Tests PrefStore through its public calls and through the file it leaves on disk. The usual path
 * is to open a store, set values, let it go by scope or reset, and open the same path again, so
 * that what is read can only have come from the file. Other tests spoil that path on purpose, with
 * garbage bytes, a killed process, a capped file size or a second process. Log listeners and the
 * size of the write-ahead log show what the store did.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

// That is 20810 days and 16000 seconds, and 16000 seconds are 04:26:40 UTC: the suffix
// 20261223-042640 expected on files moved aside follows from this value.
constexpr std::int64_t NOW = 1'798'000'000;  // 2026-12-23 ...

// mkdtemp overwrites the X's in place, so the name has to be a writable array. Removing the whole
// folder also takes the write-ahead log and any file moved aside.
struct TempDir {
    fs::path path;
    TempDir() {
        char name[] = "/tmp/plindo-prefs-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(PrefStore, KeepsTypedValuesAcrossReopening) {
    TempDir dir;
    engine::Log log;
    const std::string file = (dir.path / "prefs.db").string();
    {
        auto store = PrefStore::Open(file, log, NOW);
        store->SetInt("HIGH_SCORE", 1200);
        store->SetFloat("BALL_SHOOT_TIME", 0.25f);
        store->SetString("GAME_DATA", "{\"x\":1}");
        store->SetString("GONE", "soon");
        store->DeleteKey("GONE");
    }
    // The first store went with its block, so these reads are served from the file, where GONE
    // must be missing too.
    auto store = PrefStore::Open(file, log, NOW);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 1200);
    EXPECT_FLOAT_EQ(store->GetFloat("BALL_SHOOT_TIME"), 0.25f);
    EXPECT_EQ(store->GetString("GAME_DATA"), "{\"x\":1}");
    EXPECT_FALSE(store->HasKey("GONE"));
    // A key read as another type than it holds gives the default, as the game expects.
    EXPECT_EQ(store->GetInt("GAME_DATA", 7), 7);
    EXPECT_EQ(store->GetString("HIGH_SCORE", "d"), "d");
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
}

TEST(PrefStore, ASetValueSurvivesTheProcessBeingKilledRightAfter) {
    TempDir dir;
    const std::string file = (dir.path / "prefs.db").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log log;
        auto store = PrefStore::Open(file, log, NOW);
        store->SetString("GAME_DATA", "saved before the crash");
        store->SetInt("HIGH_SCORE", 4321);
        kill(getpid(), SIGKILL);  // no destructors, no close: as if the device killed the app
        // If the kill did not end it, the child would leave here rather than run on into the other
        // tests, and the parent's WIFSIGNALED check would fail.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::Log log;
    auto store = PrefStore::Open(file, log, NOW);
    EXPECT_EQ(store->GetString("GAME_DATA"), "saved before the crash");
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 4321);
}

TEST(PrefStore, ACorruptFileIsMovedAsideAndAFreshStoreIsUsed) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.db";
    // The stream is a temporary, flushed and closed at the end of this statement, so the text is
    // on file before Open reads it.
    std::ofstream(file) << "this is not a database, just text that happens to be here.\n";
    engine::Log log;
    std::vector<std::string> lines;
    log.AddListener([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });

    auto store = PrefStore::Open(file.string(), log, NOW);
    EXPECT_FALSE(store->IsInMemory());
    store->SetInt("SOUND", 0);
    EXPECT_EQ(store->GetInt("SOUND", 1), 0);

    const fs::path aside = dir.path / "prefs.db.corrupt-20261223-042640";
    EXPECT_TRUE(fs::exists(aside));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to"), std::string::npos);
}

TEST(PrefStore, AFolderThatCannotBeWrittenFallsBackToMemory) {
    TempDir dir;
    // The path asked for runs through a regular file, so no folder can be made there. Unlike
    // removing write permission, this also works when the tests run as root.
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";  // a file where the data folder should be
    engine::Log log;
    std::vector<std::string> lines;
    log.AddListener([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    auto store = PrefStore::Open((blocker / "plindo" / "prefs.db").string(), log, NOW);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_NE(store->Problem().find("in memory only"), std::string::npos);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], store->Problem());
    store->SetInt("HIGH_SCORE", 5);
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 5);
}

TEST(PrefStore, ADamagedPageCostsOnlyItsOwnRowsAndTheLogNamesWhatWasKept) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.db";
    engine::Log log;
    {
        // The identity first and the settings last, with enough rows between them for the
        // table to span several pages.
        auto store = PrefStore::Open(file.string(), log, NOW);
        store->SetString("DEVICE_ID", "A1B2C3D4-0000-4000-8000-00000000CAFE");
        // The keys and values alone come to 2890 + 30,000 = 32,890 bytes, more than two pages of
        // 16384 hold, so there are at least three leaves at that page size.
        for (int i = 0; i < 300; ++i)
            store->SetString("FILLER_" + std::to_string(i), std::string(100, 'x'));
        store->SetInt("HIGH_SCORE", 98765);
        store->SetInt("SOUND", 0);
    }
    // Garbage over a leaf of the table that is neither its first nor its last.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* leaves = nullptr;
    // dbstat is SQLite's virtual table of page usage. Ordering by path gives the leaves in tree
    // order, and the name leaves out the pages of any index.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT pageno, pgsize FROM dbstat WHERE name = 'prefs' AND "
                                 "pagetype = 'leaf' ORDER BY path",
                                 -1, &leaves, nullptr),
              SQLITE_OK);
    std::vector<std::pair<long, long>> pages;
    while (sqlite3_step(leaves) == SQLITE_ROW)
        pages.emplace_back(sqlite3_column_int64(leaves, 0), sqlite3_column_int64(leaves, 1));
    sqlite3_finalize(leaves);
    sqlite3_close(db);
    ASSERT_GE(pages.size(), 3u);
    // With three leaves 3 / 2 is 1, the middle one. From three up this index is neither the first
    // nor the last, which spares DEVICE_ID and the settings.
    const auto [page, size] = pages[pages.size() / 2];
    {
        // Opening with in and out together keeps the contents; out alone would empty the file.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 3 of 16384 bytes starts at 2 * 16384 = 32768.
        bytes.seekp((page - 1) * size);
        bytes << std::string(std::size_t(size), '\xff');
    }

    std::vector<std::string> lines;
    log.AddListener([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    auto store = PrefStore::Open(file.string(), log, NOW);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_TRUE(fs::exists(dir.path / "prefs.db.corrupt-20261223-042640"));
    EXPECT_EQ(store->GetString("DEVICE_ID"), "A1B2C3D4-0000-4000-8000-00000000CAFE");
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 98765);
    EXPECT_EQ(store->GetInt("SOUND", 1), 0);
    // 303 is DEVICE_ID, the 300 fillers and the two settings.
    EXPECT_LT(store->All().size(), 303u) << "the damaged page's rows are gone";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("keeping the " + std::to_string(store->All().size()) +
                            " values still readable: DEVICE_ID, FILLER_"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("HIGH_SCORE, SOUND"), std::string::npos) << lines[0];

    // The copy is in the new file, not only in memory.
    store.reset();
    auto reopened = PrefStore::Open(file.string(), log, NOW);
    EXPECT_EQ(reopened->GetString("DEVICE_ID"), "A1B2C3D4-0000-4000-8000-00000000CAFE");
    EXPECT_EQ(reopened->GetInt("HIGH_SCORE"), 98765);
    EXPECT_EQ(lines.size(), 1u);
}

namespace {

// What another connection sees of a closed store file.
struct Observer {
    sqlite3* db = nullptr;
    explicit Observer(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~Observer() { sqlite3_close(db); }
    // Gives the first column of the first row as text, or an empty string when the query fails or
    // has no row. The text belongs to the statement, so it is copied before finalize, which
    // accepts the null that a failed prepare leaves.
    std::string Pragma(const char* name) const {
        sqlite3_stmt* query = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &query, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
        return value;
    }
};

// A store file of its own for each case.
class PrefStoreFile : public testing::Test {
  protected:
    // The order matters: file is built from dir, and since members are destroyed in reverse, the
    // folder goes last.
    TempDir dir;
    engine::Log log;
    const std::string file = (dir.path / "prefs.db").string();

    std::unique_ptr<PrefStore> Open() { return PrefStore::Open(file, log, NOW); }
    // Every commit adds a page to the write-ahead log: its size tells whether one happened.
    std::uintmax_t LogSize() const { return fs::file_size(file + "-wal"); }
};

}  // namespace

TEST_F(PrefStoreFile, AValueItAlreadyHoldsIsNotWrittenAgainButAnyChangeIs) {
    auto store = Open();
    auto setEach = [&] {
        store->SetString("GAME_DATA", "{\"x\":1}");
        store->SetInt("HIGH_SCORE", 7);
        store->SetFloat("BALL_SHOOT_TIME", 0.25f);
    };
    setEach();
    const std::uintmax_t before = LogSize();
    setEach();
    EXPECT_EQ(LogSize(), before);

    struct Change {
        const char* what;
        std::function<void(PrefStore&)> set;
    };
    // The cases run in this order on one store. The second leaves HIGH_SCORE at the int 8, so the
    // fourth changes nothing but the kind. The last must be written although its text is empty,
    // because the key is new.
    const std::vector<Change> changes = {
        {"a longer text", [](PrefStore& s) { s.SetString("GAME_DATA", "{\"x\":12}"); }},
        {"an int", [](PrefStore& s) { s.SetInt("HIGH_SCORE", 8); }},
        {"a float", [](PrefStore& s) { s.SetFloat("BALL_SHOOT_TIME", 0.5f); }},
        {"the same number as another kind", [](PrefStore& s) { s.SetFloat("HIGH_SCORE", 8); }},
        {"an empty text for a new key", [](PrefStore& s) { s.SetString("NICK_NAME", ""); }},
    };
    for (const Change& change : changes) {
        const std::uintmax_t seen = LogSize();
        change.set(*store);
        EXPECT_GT(LogSize(), seen) << change.what;
    }
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("GAME_DATA"), "{\"x\":12}");
    EXPECT_FLOAT_EQ(reopened->GetFloat("HIGH_SCORE"), 8);
    EXPECT_TRUE(reopened->HasKey("NICK_NAME"));
}

TEST_F(PrefStoreFile, AfterAFailedWriteTheSameValueIsWrittenAgain) {
    auto store = Open();
    store->SetInt("SOUND", 0);
    // The disk is full: the log cannot grow by the next commit.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
    // The soft limit is the log's present size, so it cannot grow by a byte. The hard limit is
    // kept, because an unprivileged process could not raise it again.
    const rlimit full{rlim_t(LogSize()), limits.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    store->SetInt("HIGH_SCORE", 900);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limits), 0);
    // This repeat has to reach the file. If the failed write had left 900 remembered as stored,
    // the call would be skipped and the reopened store would lack the value.
    store->SetInt("HIGH_SCORE", 900);
    store.reset();
    EXPECT_EQ(Open()->GetInt("HIGH_SCORE"), 900);
}

TEST_F(PrefStoreFile, AnotherProcessFindsTheOpenStoreLockedAndRunsInMemory) {
    auto store = Open();
    store->SetInt("HIGH_SCORE", 900);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log childLog;
        auto second = PrefStore::Open(file, childLog, NOW);
        // A failed check in the child would not reach the parent's results, so the verdict travels
        // as the exit code. _exit also skips destructors, so the child never closes its copy of
        // the parent's store.
        const bool inMemory =
            second->IsInMemory() && second->Problem().find("in memory only") != std::string::npos;
        second->SetInt("HIGH_SCORE", 1);
        _exit(inMemory ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    store.reset();
    EXPECT_EQ(Open()->GetInt("HIGH_SCORE"), 900);
}

TEST_F(PrefStoreFile, AStoreMadeWithSmallPagesIsRewrittenIntoLargeOnesKeepingItsValues) {
    {
        Observer maker(file);
        // page_size has to come before WAL, since SQLite cannot change it in that mode. Kind 0
        // goes with the int and 2 with the text, as the reads below confirm.
        ASSERT_EQ(sqlite3_exec(maker.db,
                               "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                               " kind INTEGER NOT NULL, value);"
                               "INSERT INTO prefs VALUES('HIGH_SCORE', 0, 4321),"
                               " ('GAME_DATA', 2, '{\"x\":1}');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(maker.Pragma("page_size"), "4096");
    }
    std::vector<std::string> lines;
    log.AddListener([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    auto store = Open();
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 4321);
    // Too long for one page of 4096 bytes, but it fits in one of 16384.
    store->SetString("GAME_DATA", std::string(12000, 'x'));
    store.reset();
    {
        Observer after(file);
        EXPECT_EQ(after.Pragma("page_size"), "16384");
        EXPECT_EQ(after.Pragma("journal_mode"), "wal");
    }
    EXPECT_EQ(Open()->GetString("GAME_DATA"), std::string(12000, 'x'));
}

TEST(PrefStore, AKeySetAfterAnotherWasDeletedHoldsOnlyItsOwnValueInMemoryAndInTheFile) {
    TempDir dir;
    engine::Log log;
    const std::string file = (dir.path / "prefs.db").string();
    const std::string longText(5000, 'x');  // long enough to be given room to grow
    {
        auto store = PrefStore::Open(file, log, NOW);
        store->SetString("GAME_DATA", longText);
        store->DeleteKey("GAME_DATA");
        store->SetInt("COUNT", 3);  // takes the deleted key's place in memory
        EXPECT_FALSE(store->HasKey("GAME_DATA"));
        // COUNT sits where the 5000 characters were; read as text it must give the default and not
        // those.
        EXPECT_EQ(store->GetString("COUNT", "none"), "none");
        EXPECT_EQ(store->GetInt("COUNT"), 3);
        store->DeleteKey("COUNT");
        store->SetString("GAME_DATA", "{}");  // and back: no trace of the int or the old text
        EXPECT_EQ(store->GetString("GAME_DATA"), "{}");
        EXPECT_EQ(store->GetInt("GAME_DATA", 7), 7);
        store->SetString("GAME_DATA", longText + "y");
    }
    auto store = PrefStore::Open(file, log, NOW);
    EXPECT_FALSE(store->HasKey("COUNT"));
    EXPECT_EQ(store->GetString("GAME_DATA"), longText + "y");
    // Only GAME_DATA may be left, with no row for COUNT and no second one for itself.
    EXPECT_EQ(store->All().size(), 1u);
}
