#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An event without arguments whose handlers a scene binds; raising it calls them in the order
// they were bound.
class Event {
  public:
    void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    bool HasListeners() const { return !handlers_.empty(); }
    void Invoke() const {
        // A handler may bind another; that one runs from the next raise.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i)
            handlers_[i]();
    }

  private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace engine
