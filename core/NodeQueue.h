#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Node;
}

namespace GAME {

// First-in-first-out queue of idle pooled nodes, on a ring buffer that only grows.
class NodeQueue {
  public:
    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }
    void Push(engine::Node* node);
    engine::Node* Pop();  // the oldest
    void Clear() {
        head_ = 0;
        count_ = 0;
    }

  private:
    std::vector<engine::Node*> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace GAME
