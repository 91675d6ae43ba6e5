/*
 * Moves nodes between the per-kind queues and the scene. InitPool fills the queues, GetPool takes
 * the oldest idle node and attaches it, and PutPool hides, detaches and queues it again. The
 * templates must be set before InitPool runs, since Make calls them.
 */
#include "core/GameNodePool.h"

#include <iterator>
#include <numeric>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace GAME {

engine::Node* GameNodePool::Make(Kind kind) {
    engine::Node* node = templates[int(kind)](GetScene());
    ++made[int(kind)];
    return node;
}

std::size_t GameNodePool::MadeInAll() const {
    return std::accumulate(std::begin(made), std::end(made), std::size_t(0));
}

void GameNodePool::InitPool() {
    for (int k = 0; k < int(Kind::COUNT); ++k) {
        queues[k].Clear();
        for (int i = 0; i < START_COUNT[k]; ++i) {
            engine::Node* node = Make(Kind(k));
            node->SetActiveFlag(false);
            node->SetParent(nullptr);
            queues[k].Push(node);
        }
    }
}

engine::Node* GameNodePool::GetPool(Kind kind, engine::Node* parent) {
    NodeQueue& queue = queues[int(kind)];
    engine::Node* node = queue.Pop();
    // A dry queue grows by one: with 30 balls out, the next request makes ball 31 and reserves
    // room for 31 more children.
    if (!node) {
        node = Make(kind);
        // The layer's list of children grows with its pool, not later in play.
        if (parent)
            parent->ReserveChildren(parent->ChildCount() + made[int(kind)]);
    }
    // A recycled node still carries its last position and scale, so both are reset.
    node->SetActiveFlag(true);
    node->SetParent(parent);
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalScale(1);
    return node;
}

void GameNodePool::PutPool(Kind kind, engine::Node* node) {
    node->SetActiveFlag(false);
    node->SetParent(nullptr);
    queues[int(kind)].Push(node);
}

}  // namespace GAME
