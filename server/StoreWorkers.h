#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// A few threads that run the store's round trips of the services that wait for their store, so
// an event loop never waits on one: a handler posts its work here and answers from it. Work
// posted before the workers go still runs.
class StoreWorkers {
  public:
    explicit StoreWorkers(std::size_t threads);
    ~StoreWorkers();
    StoreWorkers(const StoreWorkers&) = delete;
    StoreWorkers& operator=(const StoreWorkers&) = delete;

    void Post(std::function<void()> work);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
