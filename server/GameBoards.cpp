/*
 * Keeps each device's best score per period, along with an ordering of the devices for each
 * period's current window. Writes go through Keep, which starts a board afresh when its window
 * changes; reads go through Current, which ignores scores from another window. Generation numbers
 * tie a device's score to the board it was counted on.
 */
#include "server/GameBoards.h"

namespace server {

namespace {

RankOrder::Place PlaceOf(const GameBoards::Score& score) {
    return {score.score, score.reached};
}

}  // namespace

void GameBoards::KeepScore(const std::string& deviceId, std::size_t period,
                           const std::string& window, Score score) {
    auto found = devices_.try_emplace(deviceId).first;
    Keep(found->first, found->second, period, window, score);
}

void GameBoards::KeepScores(const std::string& deviceId, const PeriodWindows& windows,
                            Score score) {
    auto found = devices_.try_emplace(deviceId).first;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period)
        Keep(found->first, found->second, period, windows[period].key, score);
}

void GameBoards::Keep(const std::string& deviceId, Device& device, std::size_t period,
                      const std::string& window, Score score) {
    PeriodBoard& board = boards_[period];
    // Generation 0 marks a board not yet used. A new generation makes every device's older best
    // stale at once, without visiting the devices.
    if (board.generation == 0 || board.window != window) {
        board.window = window;
        board.generation = ++generations_;
        board.order.Clear();
    }
    Best& best = device.best[period];
    if (best.generation == board.generation) {
        // An equal score changes nothing, so the earlier time of reaching it stands.
        if (score.score <= best.score.score)
            return;
        // The old place must be erased before best is overwritten, since it is computed from it.
        board.order.Erase(PlaceOf(best.score));
    }
    best = {board.generation, score};
    board.order.Insert(PlaceOf(score), deviceId);
}

void GameBoards::SetNickname(const std::string& deviceId, const std::string& nickname) {
    // Creates the device if needed, so a nickname can come before the first score.
    devices_[deviceId].nickname = nickname;
}

// Null means no score in the requested window. Reads do not reset an outdated board; they treat it
// as empty until the next Keep.
const GameBoards::Score* GameBoards::Current(const Device& device, std::size_t period,
                                             const PeriodWindows& windows) const {
    const PeriodBoard& board = boards_[period];
    const Best& best = device.best[period];
    if (board.generation == 0 || best.generation != board.generation ||
        board.window != windows[period].key) {
        return nullptr;
    }
    return &best.score;
}

// True if the score would beat the device's best in at least one period. An unknown device always
// improves, and an equal score does not, matching Keep.
bool GameBoards::Improves(const std::string& deviceId, std::int64_t score,
                          const PeriodWindows& windows) const {
    auto found = devices_.find(deviceId);
    if (found == devices_.end())
        return true;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        const Score* best = Current(found->second, period, windows);
        if (!best || score > best->score)
            return true;
    }
    return false;
}

Board GameBoards::Standings(const std::string& deviceId, const PeriodWindows& windows) const {
    Board board;
    auto found = devices_.find(deviceId);
    if (found == devices_.end())
        return board;
    board.nickname = found->second.nickname;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        if (const Score* best = Current(found->second, period, windows)) {
            auto ahead = boards_[period].order.CountAhead(PlaceOf(*best));
            // With 4 places ahead the rank is 5. Periods without a score keep rank 0.
            board.standings[period] = {static_cast<std::int64_t>(ahead) + 1, best->score};
        }
    }
    return board;
}

Board::Tops GameBoards::Tops(const PeriodWindows& windows, std::size_t topSize) const {
    Board::Tops tops;
    for (std::size_t period = 0; period < PERIOD_COUNT; ++period) {
        if (boards_[period].generation == 0 || boards_[period].window != windows[period].key)
            continue;
        boards_[period].order.VisitFirst(topSize, [&](const std::string& deviceId) {
            // Ids enter an order only through Keep, after their device was created, so at() finds
            // them.
            const Device& device = devices_.at(deviceId);
            Board::Entry entry{deviceId, device.nickname, {}};
            // Each entry carries the device's scores in all periods, not just the one being
            // listed, with 0 where it has none.
            for (std::size_t other = 0; other < PERIOD_COUNT; ++other) {
                const Score* best = Current(device, other, windows);
                entry.scores[other] = best ? best->score : 0;
            }
            tops[period].push_back(std::move(entry));
        });
    }
    return tops;
}

}  // namespace server
