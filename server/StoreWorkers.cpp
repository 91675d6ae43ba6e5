/*
 * Runs posted work on a fixed set of threads fed from one first-in, first-out queue. The mutex
 * guards the queue and the stop flag; the destructor sets the flag, wakes the threads and joins
 * them once the queue is drained.
 */
#include "server/StoreWorkers.h"

namespace server {

StoreWorkers::StoreWorkers(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Run(); });
}

StoreWorkers::~StoreWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void StoreWorkers::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void StoreWorkers::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;  // stopping, and nothing is left to do
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so other threads can post and take work meanwhile.
        work();
    }
}

}  // namespace server
