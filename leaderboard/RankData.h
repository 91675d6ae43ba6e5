/*
 * Holds one board snapshot that travels through JSON in both directions: as DATA inside a server
 * answer, and as the cached board that SaveData stores and reads back. A single template lists the
 * members for both, so a member missing from that list is neither written nor restored.
 */
#pragma once

#include <string>
#include <vector>

#include "leaderboard/RankDataItem.h"

namespace GAME {

// The leaderboard as the server sees the asking device: its own ranks and scores per period,
// and the top list of each period.
struct RankData {
    int AVATAR_ID = 0;
    std::string NICKNAME;
    int USER_RANK_ALL_TIME = 0;
    int USER_RANK_MONTH = 0;
    int USER_RANK_TODAY = 0;
    int USER_RANK_WEEK = 0;
    int USER_SCORE_ALL_TIME = 0;
    int USER_SCORE_MONTH = 0;
    int USER_SCORE_TODAY = 0;
    int USER_SCORE_WEEK = 0;
    std::vector<RankDataItem> TOP_ALL_TIME;
    std::vector<RankDataItem> TOP_MONTH;
    std::vector<RankDataItem> TOP_TODAY;
    std::vector<RankDataItem> TOP_WEEK;

    // Self is deduced, so a const record can be visited for writing and a mutable one for reading.
    // The strings are the stored keys: renaming one cuts that member off from boards already
    // cached.
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("AVATAR_ID", self.AVATAR_ID);
        v("NICKNAME", self.NICKNAME);
        v("USER_RANK_ALL_TIME", self.USER_RANK_ALL_TIME);
        v("USER_RANK_MONTH", self.USER_RANK_MONTH);
        v("USER_RANK_TODAY", self.USER_RANK_TODAY);
        v("USER_RANK_WEEK", self.USER_RANK_WEEK);
        v("USER_SCORE_ALL_TIME", self.USER_SCORE_ALL_TIME);
        v("USER_SCORE_MONTH", self.USER_SCORE_MONTH);
        v("USER_SCORE_TODAY", self.USER_SCORE_TODAY);
        v("USER_SCORE_WEEK", self.USER_SCORE_WEEK);
        v("TOP_ALL_TIME", self.TOP_ALL_TIME);
        v("TOP_MONTH", self.TOP_MONTH);
        v("TOP_TODAY", self.TOP_TODAY);
        v("TOP_WEEK", self.TOP_WEEK);
    }
};

}  // namespace GAME
