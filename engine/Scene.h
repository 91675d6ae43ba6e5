#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Camera;
class Renderer;
class Runtime;

// A loaded scene: owns all of its nodes. Frame order inside the scene: components tick (OnStarted
// before the first Tick) in tree order over a snapshot taken as the tick begins; nodes
// attached during the walk tick from the next frame, nodes detached, hidden or destroyed during
// it are skipped. Destroyed nodes are freed at the end of the frame, together with every node
// their destroy hooks destroy. While the scene is torn down, CreateNode gives nodes that are
// born destroyed. The snapshot is kept from frame to frame and leaves out components that have
// started and tick nothing; what is switched off stays in it, passed over, until it is next taken
// or mended. It is taken again when a component is switched on or added or a node is freed; a
// node switched on, or an active subtree moved, that holds a component that may tick only has its
// part of the snapshot mended in place as the next tick begins, in the same tree order.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return runtime_; }

    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<Node*>& Roots() const { return roots_; }
    std::size_t NodeCount() const { return nodes_.size(); }

    // Depth-first in tree order, roots in order; stops descending below inactive nodes when
    // activeOnly is set.
    template <class F>
    void Walk(F&& visit, bool activeOnly) const {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            WalkFrom(roots_[i], visit, activeOnly);
    }
    // The first component of type T in tree order (active nodes only when activeOnly).
    template <class T>
    T* FindComponent(bool activeOnly = true) const;

    // The surviving roots (Node::SurviveSceneChanges) and their subtrees, taken out of this
    // scene before it is torn down; AdoptSurvivors appends them to the next one, last in order,
    // so they draw and take pointer events above what the next scene builds.
    std::vector<std::unique_ptr<Node>> TakeSurvivors();
    void AdoptSurvivors(std::vector<std::unique_ptr<Node>> survivors);

    void Tick();
    void NotifyApplicationPause(bool paused);
    void Render(Renderer& renderer, const Camera& camera) const;
    void CollectDestroyed();

  private:
    friend class Node;
    friend class Component;
    // What ticks, or in which order, may have changed: the snapshot is taken again.
    void TickListChanged() { tickListValid_ = false; }
    // An active subtree that may tick has moved or been switched on: its part of the snapshot is
    // mended as the next tick begins, without taking the whole snapshot again. Past a handful of
    // such changes in one frame, one new snapshot costs less.
    void TickingSubtreeChanged(Node* node) {
        if (changedTicking_.size() < kMaxMendsPerTick)
            changedTicking_.push_back(node);
        else
            TickListChanged();
    }
    static constexpr std::size_t kMaxMendsPerTick = 16;
    void TakeTickSnapshot();
    static void AppendMayTick(const Node& node, std::vector<Component*>& list);
    void MendTickSnapshot();
    void RelocateInTickSnapshot(Node* moved);
    static void PathFromRoot(const Node* node, std::vector<const Node*>& path);
    bool ComesBeforeInTree(const Node* node, const std::vector<const Node*>& pathToOther);
    template <class F>
    static void WalkFrom(Node* node, F& visit, bool activeOnly) {
        if (activeOnly && !node->ActiveInTree())
            return;
        visit(node);
        const auto& children = node->Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            WalkFrom(children[i], visit, activeOnly);
    }
    void AddRoot(Node* node) { roots_.push_back(node); }
    void RemoveRoot(Node* node);
    void QueueDestroy(Node* node) { destroyed_.push_back(node); }
    // parentWorld: the parent's world matrix (null for a root), so that each node's is worked out
    // once, from its parent's, rather than from the root for every draw.
    void RenderNode(const Node* node, Renderer& renderer, float alpha,
                    const Transform2D* parentWorld) const;

    // The memory the last frame's drawing walk read, in its order: the next walk asks for all of
    // it at once before it starts, so that its trips to memory overlap instead of each waiting
    // for the one before (most of a frame's scene has left the caches by the next frame).
    // Addresses of nodes destroyed since are only asked for, never read.
    mutable std::vector<const void*> lastWalk_, walk_;

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    std::vector<Node*> destroyed_;
    std::vector<Node*> collecting_;  // the batch being destroyed, kept to reuse its storage
    std::vector<Component*> tickSnapshot_;
    bool tickListValid_ = false;
    std::vector<Node*> changedTicking_;  // since the snapshot was last taken or mended
    std::vector<Component*> movedComponents_;
    std::vector<const Node*> movedPath_, nodePath_;  // reused by RelocateInTickSnapshot
    std::uint64_t tickCount_ = 0;                    // ticks begun, this one included
    std::vector<Component*> backgroundSnapshot_;
    bool tearingDown_ = false;
};

template <class T>
T* Scene::FindComponent(bool activeOnly) const {
    T* found = nullptr;
    Walk(
        [&](Node* node) {
            if (!found)
                found = node->FindComponent<T>();
        },
        activeOnly);
    return found;
}

}  // namespace engine
