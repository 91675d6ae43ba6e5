#include <gtest/gtest.h>

#include "server/TopListCache.h"

namespace server::test {
namespace {

constexpr const char* GAME = "PLINDO";
constexpr const char* WINDOWS = "2024-05-20 2024-W21 2024-05 all";

// Every period lists the same two devices, scored 100 and 90.
TopListCache::Tops FullLists() {
    Board::Tops tops;
    for (auto& list : tops) {
        list.push_back({"first", "", {100, 100, 100, 100}});
        list.push_back({"second", "", {90, 90, 90, 90}});
    }
    return std::make_shared<const TopListCache::Lists>(TopListCache::Lists{tops, ""});
}

class TopListCacheTest : public testing::Test {
  protected:
    TopListCache cache{1000};
    std::uint64_t seen = 0;

    bool Cached(std::int64_t now = 0, std::size_t size = 2) {
        return cache.Find(GAME, WINDOWS, size, now, seen) != nullptr;
    }
    void Fill() {
        ASSERT_FALSE(Cached());
        cache.Keep(GAME, WINDOWS, 2, FullLists(), 0, seen);
        ASSERT_TRUE(Cached());
    }
};

TEST_F(TopListCacheTest, AWriteForgetsOnlyTheListsItCouldChange) {
    Fill();
    cache.Written(GAME, "third", 90);  // equal to the last place: ranks after it
    cache.Written(GAME, "third", std::nullopt);
    cache.Written("OTHER", "third", 1000);
    EXPECT_TRUE(Cached());
    cache.Written(GAME, "third", 91);
    EXPECT_FALSE(Cached());

    Fill();
    cache.Written(GAME, "second", 1);  // a listed device: its scores or name may show
    EXPECT_FALSE(Cached());
    Fill();
    cache.Written(GAME, "first", std::nullopt);
    EXPECT_FALSE(Cached());
}

TEST_F(TopListCacheTest, AListThatIsNotFullIsChangedByAnyScore) {
    ASSERT_FALSE(Cached(0, 3));
    cache.Keep(GAME, WINDOWS, 3, FullLists(), 0, seen);
    ASSERT_TRUE(Cached(0, 3));
    cache.Written(GAME, "third", 0);
    EXPECT_FALSE(Cached(0, 3));
}

TEST_F(TopListCacheTest, ListsReadWhileAWriteReachedThemAreNotKept) {
    ASSERT_FALSE(Cached());
    std::uint64_t before = seen;
    cache.Written(GAME, "third", 500);
    cache.Keep(GAME, WINDOWS, 2, FullLists(), 0, before);
    EXPECT_FALSE(Cached());

    // A write that could not reach them does not stop them.
    ASSERT_FALSE(Cached());
    cache.Written(GAME, "third", 5);
    cache.Keep(GAME, WINDOWS, 2, FullLists(), 0, seen);
    EXPECT_TRUE(Cached());
}

TEST_F(TopListCacheTest, ListsAgeOutAreRefreshedByOneCallerAndBelongToTheirWindows) {
    Fill();
    EXPECT_TRUE(Cached(999));
    EXPECT_FALSE(Cached(1000));
    // That caller refreshes them; the others go on with the old lists meanwhile, until the
    // refresh is given up as lost and the next caller takes it over.
    EXPECT_TRUE(Cached(1500));
    EXPECT_FALSE(Cached(2000));
    EXPECT_TRUE(Cached(2001));
    cache.Keep(GAME, WINDOWS, 2, FullLists(), 2001, seen);
    EXPECT_TRUE(Cached(2900));
    EXPECT_EQ(cache.Find(GAME, "2024-05-21 2024-W21 2024-05 all", 2, 0, seen), nullptr);
    TopListCache off(0);
    off.Keep(GAME, WINDOWS, 2, FullLists(), 0, seen);
    EXPECT_EQ(off.Find(GAME, WINDOWS, 2, 0, seen), nullptr);
}

}  // namespace
}  // namespace server::test
