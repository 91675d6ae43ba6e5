#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "server/Board.h"
#include "server/PeriodWindow.h"

namespace server {

// Storage of scores and nicknames, per game. Implementations are called from many threads at
// once and throw StoreError when their backend fails.
class RankStore {
  public:
    // Runs once a queued write is stored for good, with nullptr and the device's nickname and
    // standings after it, or with what failed (a StoreError); on any thread.
    using Done = std::function<void(std::exception_ptr failure, const Board& standings)>;
    // Runs with nullptr and the top lists, or with what failed; on any thread.
    using TopsDone = std::function<void(std::exception_ptr failure, const Board::Tops& tops)>;

    virtual ~RankStore() = default;

    // Keeps, in each window, the better of the stored score and this one. Equal scores rank by
    // who reached the score first, so an equal score changes nothing.
    virtual void QueueScore(const std::string& game, const std::string& deviceId,
                            std::int64_t score, const PeriodWindows& windows, Done done) = 0;
    // windows: those of the standings handed to done.
    virtual void QueueNickname(const std::string& game, const std::string& deviceId,
                               const std::string& nickname, const PeriodWindows& windows,
                               Done done) = 0;

    // The same writes, waiting for their outcome; they throw what failed.
    void SubmitScore(const std::string& game, const std::string& deviceId, std::int64_t score,
                     const PeriodWindows& windows);
    void SetNickname(const std::string& game, const std::string& deviceId,
                     const std::string& nickname);

    // Runs done with the device's nickname and standings, or with what failed; by default at
    // once, from ReadOwn.
    virtual void QueueReadOwn(const std::string& game, const std::string& deviceId,
                              const PeriodWindows& windows, Done done);
    // The device's nickname and standings.
    virtual Board ReadOwn(const std::string& game, const std::string& deviceId,
                          const PeriodWindows& windows) = 0;

    // The first topSize entries of each window.
    virtual Board::Tops ReadTops(const std::string& game, const PeriodWindows& windows,
                                 std::size_t topSize) = 0;
    // Runs done with them, or with what failed; by default at once, from ReadTops.
    virtual void QueueReadTops(const std::string& game, const PeriodWindows& windows,
                               std::size_t topSize, TopsDone done);

  protected:
    // Hands the outcome of work that returns standings or top lists, or throws, to done.
    template <typename Handler, typename Work>
    static void Report(const Handler& done, Work work) {
        decltype(work()) outcome;
        try {
            outcome = work();
        } catch (...) {
            done(std::current_exception(), outcome);
            return;
        }
        done(nullptr, outcome);
    }
};

}  // namespace server
