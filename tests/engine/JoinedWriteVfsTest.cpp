#include "engine/JoinedWriteVfs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;

namespace {

std::string Text(std::size_t length, char fill) {
    return std::string(length, fill);
}

}  // namespace

// Saves of every shape the log meets: one page, several pages in one commit (a text longer than
// a page), shrinking back, and deletes, each followed by the next with no close between; the
// process is killed after the last. What the store reads back is the last of each, and the file
// is whole: a held header that never reached the log, or reached it out of order, fails this.
TEST(JoinedWriteVfs, SavesOfAnySizeSurviveAKillAndLeaveTheFileWhole) {
    char name[] = "/tmp/plindo-joined-XXXXXX";
    const fs::path dir = mkdtemp(name);
    const std::string file = (dir / "prefs.db").string();
    const std::size_t lengths[] = {100, 3000, 40000, 70000, 5000, 16384, 16383, 20};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log log;
        auto store = engine::PrefStore::Open(file, log, 0);
        for (int round = 0; round < 40; ++round) {
            for (std::size_t length : lengths)
                store->SetString("GAME_DATA", Text(length, char('a' + round % 26)));
            store->SetInt("ROUND", round);
            store->SetString("GONE", Text(30000, 'g'));
            store->DeleteKey("GONE");
        }
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(dir / "prefs.db-wal"));  // the kill left the log unfolded

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    engine::Log log;
    auto store = engine::PrefStore::Open(file, log, 0);
    EXPECT_EQ(store->GetString("GAME_DATA"), Text(20, char('a' + 39 % 26)));
    EXPECT_EQ(store->GetInt("ROUND"), 39);
    EXPECT_FALSE(store->HasKey("GONE"));
    store.reset();
    fs::remove_all(dir);
}
