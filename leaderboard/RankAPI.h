/*
 * Pairs each JSON key of the answer with its member in one visitor template, used for both reading
 * and writing; DATA is itself a record with such a list.
 */
#pragma once

#include <string>

#include "leaderboard/RankData.h"

namespace GAME {

// The envelope of every leaderboard answer.
struct RankAPI {
    int STATUS = 0;
    int TIME = 0;
    std::string MSG;
    std::string TOKEN;
    int MSG_CODE = 0;
    RankData DATA;

    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("STATUS", self.STATUS);
        v("TIME", self.TIME);
        v("MSG", self.MSG);
        v("TOKEN", self.TOKEN);
        v("MSG_CODE", self.MSG_CODE);
        v("DATA", self.DATA);
    }
};

}  // namespace GAME
