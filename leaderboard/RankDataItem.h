/*
 * Describes one row of a top list, with a visitor template that lets it be read and written as
 * part of RankData's vectors.
 */
#pragma once

#include <string>

namespace GAME {

// One leaderboard entry; its period scores are decimal text.
struct RankDataItem {
    std::string NICKNAME;
    std::string TODAY;
    std::string WEEK;
    std::string MONTH;
    std::string ALL_TIME;
    std::string AVATAR_ID;
    // A number, unlike the other members, and its JSON key is lowercase.
    int rank = 0;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("NICKNAME", self.NICKNAME);
        v("TODAY", self.TODAY);
        v("WEEK", self.WEEK);
        v("MONTH", self.MONTH);
        v("ALL_TIME", self.ALL_TIME);
        v("AVATAR_ID", self.AVATAR_ID);
        v("rank", self.rank);
    }
};

}  // namespace GAME
