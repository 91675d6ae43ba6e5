#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsEventQueue.h"
#include "analytics/AnalyticsParameter.h"
#include "engine/Component.h"

namespace TROX {

// The analytics service the game reports to: each event (name, parameters with their kinds,
// device id, local time, run session) goes to the persistent queue at once, and the queue is
// uploaded in gzipped batches to {HOST}analytics/batch from the frame loop. An event is on its
// way within FLUSH_SECONDS of frame time, and at once when the app goes to the background; an
// unreachable or failing server is retried with a growing pause. Lives in the lasting scene.
class AnalyticsService : public engine::Component {
  public:
    // The outcome of the dependency check, by its name in the log.
    enum class Status { Available, Disabled };
    struct SentEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    static constexpr float FLUSH_SECONDS = 5;
    static constexpr std::size_t BATCH_SIZE = 50;
    static constexpr std::size_t QUEUE_CAPACITY = 10000;
    static constexpr float FIRST_RETRY_SECONDS = 5;
    static constexpr float LONGEST_RETRY_SECONDS = 300;
    // A session that never dumps keeps only the latest sent events.
    static constexpr std::size_t JOURNAL_LIMIT = 256;
    static constexpr std::string_view BATCH_PATH = "analytics/batch";
    // "off" turns analytics off: the dependency check fails and nothing is queued.
    static constexpr std::string_view SETTING = "ANALYTICS";

    // The service of the running game, or none before the start-up built it.
    static AnalyticsService* DefaultInstance() { return defaultInstance; }
    static const char* StatusName(Status status);

    // Asks whether the service can run; the answer comes on a later frame.
    void CheckAndFixDependencies(std::function<void(Status)> then);
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});

    // Every event handed to the service since the last call, oldest first (scripted sessions).
    static std::vector<SentEvent> TakeJournal();
    const AnalyticsEventQueue* Queue() const { return queue.get(); }

    // The service stays the default one until it is freed: components that go in the same
    // teardown still log their last events (the session's end at quit).
    ~AnalyticsService() override;

  protected:
    void OnCreated() override;
    void Tick() override;
    void OnAppBackground(bool paused) override;

  private:
    std::string Record(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    void Upload();
    void Uploaded(long status, bool connectionError, const std::string& body, std::int64_t lastId,
                  std::int64_t dropped, std::size_t count);
    void Forget(std::int64_t lastId, std::int64_t dropped);
    void RetryLater();

    static inline AnalyticsService* defaultInstance = nullptr;
    static inline std::vector<SentEvent> journal;

    std::unique_ptr<AnalyticsEventQueue> queue;
    std::vector<std::function<void()>> pendingAnswers;
    bool enabled = true;
    std::string session;
    double pendingSince = -1;  // frame time the oldest unsent event was first seen, -1: none
    double nextAttempt = 0;
    float retryDelay = 0;
    bool uploading = false;
    // Events a batch takes: halved while the server finds batches too large, grown back after.
    std::size_t batchLimit = BATCH_SIZE;
    bool flushNow = false;
};

}  // namespace TROX
