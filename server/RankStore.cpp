/*
 * Builds the store's blocking writes on its queued ones, and its default queued reads on its
 * blocking ones. The default reads run on the calling thread and call done before they return.
 */
#include "server/RankStore.h"

#include <future>

namespace server {

namespace {

// Runs a queued write and waits for its outcome.
template <typename Queue>
void Wait(Queue queue) {
    // The callback must run exactly once: get() blocks until it has, then rethrows its failure to
    // the caller. A thread that is needed to run the callback must therefore not wait here.
    std::promise<void> stored;
    queue([&stored](std::exception_ptr failure, const Board&) {
        if (failure)
            stored.set_exception(failure);
        else
            stored.set_value();
    });
    stored.get_future().get();
}

}  // namespace

void RankStore::QueueReadOwn(const std::string& game, const std::string& deviceId,
                             const PeriodWindows& windows, Done done) {
    Report(done, [&] { return ReadOwn(game, deviceId, windows); });
}

void RankStore::QueueReadTops(const std::string& game, const PeriodWindows& windows,
                              std::size_t topSize, TopsDone done) {
    Report(done, [&] { return ReadTops(game, windows, topSize); });
}

void RankStore::SubmitScore(const std::string& game, const std::string& deviceId,
                            std::int64_t score, const PeriodWindows& windows) {
    Wait([&](Done done) { QueueScore(game, deviceId, score, windows, std::move(done)); });
}

void RankStore::SetNickname(const std::string& game, const std::string& deviceId,
                            const std::string& nickname) {
    Wait([&](Done done) {
        // Empty windows will do, because Wait ignores the standings they would select.
        QueueNickname(game, deviceId, nickname, PeriodWindows{}, std::move(done));
    });
}

}  // namespace server
