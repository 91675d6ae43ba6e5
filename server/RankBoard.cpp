/*
 * Holds each device's best score in a hash map and the same scores in rank order, and changes both
 * together. Find takes the score from the map and the rank from the order.
 */
#include "server/RankBoard.h"

namespace server {

void RankBoard::Reset(const std::string& window) {
    window_ = window;
    order_.Clear();
    scores_.clear();
}

void RankBoard::Keep(const std::string& deviceId, Score score) {
    auto [found, inserted] = scores_.try_emplace(deviceId, score);
    if (!inserted) {
        if (score.score <= found->second.score)
            return;
        // The old place is the key to its entry in the order, so it must be erased before
        // found->second is overwritten.
        order_.Erase({found->second.score, found->second.reached});
        found->second = score;
    }
    order_.Insert({score.score, score.reached}, found->first);
}

Board::Standing RankBoard::Find(const std::string& deviceId) const {
    auto found = scores_.find(deviceId);
    if (found == scores_.end())
        return {};
    RankOrder::Place place{found->second.score, found->second.reached};
    // Ranks start at 1: with two places ahead the rank is 3.
    return {static_cast<std::int64_t>(order_.CountAhead(place)) + 1, found->second.score};
}

std::int64_t RankBoard::ScoreOf(const std::string& deviceId) const {
    auto found = scores_.find(deviceId);
    return found == scores_.end() ? 0 : found->second.score;
}

void RankBoard::VisitTop(std::size_t count,
                         const std::function<void(const std::string&)>& visit) const {
    order_.VisitFirst(count, visit);
}

}  // namespace server
