#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace server {

// Connections that one thread at a time may use: a thread leases an idle one, or a new one when
// none is idle, and gives it back when the lease ends. The pool never holds more connections
// than were ever in use at once.
template <typename T>
class ResourcePool {
  public:
    class Lease {
      public:
        Lease(ResourcePool& pool, std::unique_ptr<T> item) : pool_(&pool), item_(std::move(item)) {}
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (item_)
                pool_->GiveBack(std::move(item_));
        }

        T& operator*() const { return *item_; }
        T* operator->() const { return item_.get(); }
        // For a connection that failed: it is closed instead of going back to the pool.
        void Discard() { item_.reset(); }

      private:
        ResourcePool* pool_;
        std::unique_ptr<T> item_;
    };

    explicit ResourcePool(std::function<std::unique_ptr<T>()> create)
        : create_(std::move(create)) {}

    // Throws what creating a connection throws.
    Lease Acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<T> item = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(item));
            }
        }
        return Lease(*this, create_());
    }

  private:
    void GiveBack(std::unique_ptr<T> item) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(item));
    }

    std::function<std::unique_ptr<T>()> create_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> idle_;
};

}  // namespace server
