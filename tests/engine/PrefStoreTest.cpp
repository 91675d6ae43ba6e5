#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

constexpr std::int64_t NOW = 1'798'000'000;  // 2026-12-23 ...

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
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";  // a file where the data folder should be
    engine::Log log;
    testing::internal::CaptureStderr();
    auto store = PrefStore::Open((blocker / "plindo" / "prefs.db").string(), log, NOW);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_NE(err.find("in memory only"), std::string::npos);
    store->SetInt("HIGH_SCORE", 5);
    EXPECT_EQ(store->GetInt("HIGH_SCORE"), 5);
}
