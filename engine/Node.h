#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Transform2D.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree. Child order is part of the game's rules (the first child in order
// wins ties), so it is kept stable: attaching appends, detaching removes, nothing ever sorts.
// The scene owns every node; everyone else holds plain pointers that die with the scene.
class alignas(64) Node {
  public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- tree ---
    Node* Parent() const { return parent_; }
    const std::vector<Node*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    // Room for that many children, so that attaching them later does not reach the heap.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    Node* LastChild() const { return children_.empty() ? nullptr : children_.back(); }
    // Appends this node as the last child of parent (nullptr makes it a root of its scene).
    // With keepWorld, the node keeps its place, rotation and scale on screen. A destroyed node
    // stays where it is until it is freed; a node attached under a destroyed one goes with it.
    void SetParent(Node* parent, bool keepWorld = false);
    bool IsAncestorOf(const Node* other) const;
    Node* FindChild(std::string_view name) const;  // direct child by name
    Node* Find(std::string_view path) const;       // "a/b/c" below this node

    // --- transform (local to the parent) ---
    const Vec3& LocalPosition() const { return position_; }
    void SetLocalPosition(const Vec3& p) { position_ = p; }
    const Vec3& LocalScale() const { return scale_; }
    void SetLocalScale(const Vec3& s) { scale_ = s; }
    void SetLocalScale(float s) { scale_ = {s, s, s}; }
    float LocalRotation() const { return rotation_; }  // degrees about z
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    // Layout size of the node's rectangle in its own units, and the pivot inside it (0..1).
    const Vec2& Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }

    Transform2D LocalMatrix() const { return Transform2D::FromTrs(position_, rotation_, scale_); }
    Transform2D WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(const Vec3& world);
    Vec3 LocalToWorld(const Vec3& local) const { return WorldMatrix().Apply(local); }
    Vec3 WorldToLocal(const Vec3& world) const { return WorldMatrix().Inverse().Apply(world); }
    // True when a point in the parent-independent world frame lies inside the node's rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // --- activity ---
    bool ActiveFlag() const { return activeFlag_; }
    bool ActiveInTree() const { return activeInTree_; }
    // Whether a graphic among its components is switched on (it may still draw nothing).
    bool DrawsSomething() const { return drawsSomething_; }
    // How many of its children are active in the tree.
    std::size_t ActiveChildCount() const { return activeChildren_; }
    void SetActiveFlag(bool active);

    // --- alpha group: fades the node and all its children together ---
    bool HasAlphaGroup() const { return hasAlphaGroup_; }
    void AddAlphaGroup();
    float GroupAlpha() const { return hasAlphaGroup_ ? groupAlpha_ : 1.0f; }
    void SetGroupAlpha(float alpha);  // adds the group when missing

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* FindComponent() const;
    template <class T>
    T* FindComponentInSubtree() const;  // this node first, then children depth first
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Makes the node a root that is carried, with its subtree, into every scene loaded after
    // this one (the holders of services that outlive a scene).
    void SurviveSceneChanges();
    bool SurvivesSceneChanges() const { return survivesSceneChanges_; }

    // Detaches and deactivates the node at once; it is freed at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    friend class Component;  // tells it when a graphic is switched on or off
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActiveInTree();
    // Whether something here, or active below, would be in a tick snapshot: what neither holds
    // can be switched on or moved without the snapshot being taken again.
    bool AnyComponentMayTick() const;
    bool SubtreeMayTick() const;
    // A graphic here was attached, or switched on or off.
    void RefreshDrawsSomething();
    void MarkDestroyed();
    void DestroyComponents();
    // Where child is among children_.
    std::size_t ChildIndex(const Node* child) const;
    static constexpr std::size_t kChildBits = 64;
    // Where the second cache line starts: the node's place, size and pivot.
    static constexpr std::size_t kPlaceLine = 64;
    void SetChildActiveBit(std::size_t index, bool active);
    void RemoveChildActiveBit(std::size_t index);  // the children after it have moved down

    // What the frame's drawing walk reads of every node it passes fills the node's first cache
    // line (the class is aligned to one): most nodes it passes draw nothing, and each costs it a
    // trip to memory.
    bool activeInTree_ = false;
    bool hasAlphaGroup_ = false;
    bool drawsSomething_ = false;  // a graphic among its components is switched on
    bool activeFlag_ = true;
    float groupAlpha_ = 1.0f;
    std::size_t activeChildren_ = 0;  // of children_, those active in the tree
    // Bit i: whether children_[i] is active in the tree, for the first 64. The walk reads these
    // instead of the children, so that those switched off (the pools' hidden nodes) are passed
    // without a trip to their memory.
    std::uint64_t childActiveBits_ = 0;
    std::vector<Node*> children_;
    // The one graphic switched on, when there is exactly one (most nodes that draw): the walk
    // draws it without looking through the components.
    const Component* onlyGraphic_ = nullptr;
    Node* parent_ = nullptr;
    // The second line: what the walk reads of a node it places and draws (asked for with the
    // first).
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    std::string name_;
    bool destroyed_ = false;
    bool survivesSceneChanges_ = false;
    // Where it was last found among its parent's children: checked before it is trusted, since
    // detaching a sibling before it moves it down.
    mutable std::size_t indexInParent_ = 0;
    // The last lookup that found a component. Components are only ever appended, so the first
    // of a type stays the first, and per-frame lookups skip the casts.
    mutable const std::type_info* foundType_ = nullptr;
    mutable void* found_ = nullptr;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::FindComponent() const {
    if (foundType_ == &typeid(T))  // a different address for the same type only misses
        return static_cast<T*>(found_);
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            foundType_ = &typeid(T);
            found_ = t;
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Node::FindComponentInSubtree() const {
    if (auto* t = FindComponent<T>())
        return t;
    for (Node* child : children_) {
        if (auto* t = child->FindComponentInSubtree<T>())
            return t;
    }
    return nullptr;
}

}  // namespace engine
