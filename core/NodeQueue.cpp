/*
 * Implements the ring: the oldest node sits at head_ and the next free slot is count_ places
 * further, wrapping at the end.
 */
#include "core/NodeQueue.h"

namespace GAME {

void NodeQueue::Push(engine::Node* node) {
    if (count_ == ring_.size()) {
        // Unroll the ring into a larger buffer, oldest first.
        std::vector<engine::Node*> grown;
        grown.reserve(ring_.empty() ? 8 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            grown.push_back(ring_[(head_ + i) % ring_.size()]);
        // The size, not the capacity, is the ring's length in every modulo.
        grown.resize(grown.capacity(), nullptr);
        ring_.swap(grown);
        head_ = 0;
    }
    // With 8 slots, head 6 and count 3, the node goes to slot 9 % 8 = 1.
    ring_[(head_ + count_) % ring_.size()] = node;
    ++count_;
}

engine::Node* NodeQueue::Pop() {
    // Also keeps the modulo below from dividing by zero before the first Push.
    if (count_ == 0)
        return nullptr;
    engine::Node* node = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return node;
}

}  // namespace GAME
