/*
 * Keeps a tree of nodes consistent while it is rearranged, switched on and off, and torn down.
 * Each node caches whether it and all its ancestors are active; RefreshActiveInTree recomputes
 * that, corrects the parent's count and bits, calls the component hooks and moves on to the
 * children. SetParent, SetActiveFlag and MarkDestroyed all go through it. A node owns its
 * components but holds its children as plain pointers, and destroyed nodes are queued with the
 * scene.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_ || destroyed_)
        return;  // already there, or about to be freed: its place among the children stays
    if (parent && (parent == this || IsAncestorOf(parent)))
        return;  // would make a cycle
    // What moves while switched off, and stays so, changes nothing that ticks.
    const bool wasActive = activeInTree_;
    Transform2D world;
    // Taken before the node is unlinked, since WorldMatrix climbs through parent_.
    if (keepWorld)
        world = WorldMatrix();
    if (parent_) {
        // The index is looked up before the erase, and the bit removed after it, because
        // RemoveChildActiveBit reads the list as already shortened.
        const std::size_t at = parent_->ChildIndex(this);
        parent_->children_.erase(parent_->children_.begin() + std::ptrdiff_t(at));
        parent_->RemoveChildActiveBit(at);
        parent_->activeChildren_ -= activeInTree_;
    } else {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        indexInParent_ = parent_->children_.size();
        parent_->children_.push_back(this);
        // Entered with the node's old state, which RefreshActiveInTree then corrects. An active
        // node moved under an inactive parent adds 1 here and takes 1 off there.
        parent_->SetChildActiveBit(indexInParent_, activeInTree_);
        parent_->activeChildren_ += activeInTree_;
    } else {
        scene_->AddRoot(this);
    }
    if (keepWorld) {
        // The new parent's inverse cancels its effect, so parent times local gives the old world
        // matrix again.
        const Transform2D local =
            (parent_ ? parent_->WorldMatrix().Inverse() : Transform2D{}) * world;
        position_ = {local.tx, local.ty, local.tz};
        rotation_ = local.RotationDegrees();
        const Vec2 s = local.Scale();
        // The matrix yields only x and y scale, so z keeps its value.
        scale_ = {s.x, s.y, scale_.z};
    }
    RefreshActiveInTree();
    // When the node was active and still is, the refresh returned early and told the scene
    // nothing, so the move is reported here.
    if (wasActive && activeInTree_ && SubtreeMayTick())
        scene_->TickingSubtreeChanged(this);
    if (parent_ && parent_->destroyed_)
        MarkDestroyed();  // freed with its new parent, never left under a freed node
}

bool Node::AnyComponentMayTick() const {
    return std::any_of(components_.begin(), components_.end(),
                       [](const auto& component) { return component->MayTick(); });
}

bool Node::SubtreeMayTick() const {
    // An inactive node rules out its whole subtree, so the search goes no deeper.
    if (!activeInTree_)
        return false;
    return AnyComponentMayTick() ||
           std::any_of(children_.begin(), children_.end(),
                       [](const Node* child) { return child->SubtreeMayTick(); });
}

std::size_t Node::ChildIndex(const Node* child) const {
    // The stored index is only a hint, since removing a sibling shifts those after it. With A, B,
    // C and A removed, B still says 1, finds C there, and is searched for and corrected to 0. The
    // child must be in the list.
    std::size_t at = child->indexInParent_;
    if (at >= children_.size() || children_[at] != child) {
        at = std::size_t(std::find(children_.begin(), children_.end(), child) - children_.begin());
        child->indexInParent_ = at;
    }
    return at;
}

void Node::SetChildActiveBit(std::size_t index, bool active) {
    // Children beyond the last bit are counted in activeChildren_ but have no bit.
    if (index >= kChildBits)
        return;
    const std::uint64_t bit = std::uint64_t(1) << index;
    childActiveBits_ = active ? childActiveBits_ | bit : childActiveBits_ & ~bit;
}

void Node::RemoveChildActiveBit(std::size_t index) {
    if (index >= kChildBits)
        return;
    // Bits under the index stay and those above move down one, as the list did. Removing index 2
    // from 11010 keeps 10 at the bottom, shifts 11 down above it and gives 1110.
    const std::uint64_t below = (std::uint64_t(1) << index) - 1;
    childActiveBits_ = (childActiveBits_ & below) | ((childActiveBits_ >> 1) & ~below);
    // The child that moved into the last bit's place had none.
    if (children_.size() >= kChildBits)
        SetChildActiveBit(kChildBits - 1, children_[kChildBits - 1]->activeInTree_);
}

bool Node::IsAncestorOf(const Node* other) const {
    // Starts at the parent, so a node is not its own ancestor, and null gives false.
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
        if (p == this)
            return true;
    }
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    // Among children sharing a name, the first in order wins.
    for (Node* child : children_) {
        if (child->name_ == name)
            return child;
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    // An empty path gives this node itself. "a/b" looks for a, then for b under it, and the first
    // missing name ends the walk with null.
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

Transform2D Node::WorldMatrix() const {
    Transform2D m = LocalMatrix();
    // Parents multiply from the left, nearest first, so a point passes through the node's own
    // matrix before the root's.
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::WorldPosition() const {
    // position_ is given in the parent's space, so the node's own rotation and scale play no part.
    return parent_ ? parent_->WorldMatrix().Apply(position_) : position_;
}

void Node::SetWorldPosition(const Vec3& world) {
    position_ = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
}

bool Node::ContainsWorldPoint(Vec2 world) const {
    const Vec3 local = WorldToLocal(Vec3(world));
    // The pivot is a fraction of the size, measured from the lower left: size 100 with pivot 0.5
    // spans -50 to 50. Points on the edges count as inside.
    const float left = -pivot_.x * size_.x, bottom = -pivot_.y * size_.y;
    return local.x >= left && local.x <= left + size_.x && local.y >= bottom &&
           local.y <= bottom + size_.y;
}

void Node::SetActiveFlag(bool active) {
    if (activeFlag_ == active)
        return;
    activeFlag_ = active;
    RefreshActiveInTree();
}

void Node::RefreshActiveInTree() {
    // Reads the parent's cached state, so a parent must be updated before its children.
    const bool now = !destroyed_ && activeFlag_ && (!parent_ || parent_->activeInTree_);
    if (now == activeInTree_)
        return;
    // Called while activeInTree_ still holds the old value.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->NoteTickableChange();
    // Set before the hooks run, so a hook that causes another refresh of this node finds the new
    // state in place.
    activeInTree_ = now;
    if (parent_) {
        parent_->activeChildren_ += now ? 1 : -1;
        parent_->SetChildActiveBit(parent_->ChildIndex(this), now);
    }
    // Its children check themselves as the refresh reaches them.
    if (now && AnyComponentMayTick())
        scene_->TickingSubtreeChanged(this);
    // Hooks may change the tree; index loops re-read the lists at every step.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->HandleTreeActive(now);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActiveInTree();
}

void Node::AddAlphaGroup() {
    // An existing group keeps its alpha; only a new one starts at 1.
    if (!hasAlphaGroup_) {
        hasAlphaGroup_ = true;
        groupAlpha_ = 1.0f;
    }
}

void Node::SetGroupAlpha(float alpha) {
    hasAlphaGroup_ = true;
    groupAlpha_ = alpha;
}

Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Bound before it joins the list, so it knows its node by the time a hook reaches it. The node
    // takes ownership and the returned pointer is only borrowed.
    raw->Bind(*this);
    components_.push_back(std::move(component));
    scene_->TickListChanged();
    if (raw->IsGraphic())
        RefreshDrawsSomething();
    // A node already active gets no refresh, so the newcomer is told directly.
    if (activeInTree_)
        raw->HandleTreeActive(true);
    return raw;
}

// Leaves onlyGraphic_ set only when exactly one graphic is enabled; with two, drawsSomething_ is
// true and the pointer null.
void Node::RefreshDrawsSomething() {
    int on = 0;
    onlyGraphic_ = nullptr;
    for (const auto& component : components_) {
        if (component->IsGraphic() && component->Enabled()) {
            ++on;
            onlyGraphic_ = component.get();
        }
    }
    drawsSomething_ = on > 0;
    if (on > 1)
        onlyGraphic_ = nullptr;
}

void Node::SurviveSceneChanges() {
    SetParent(nullptr, true);
    survivesSceneChanges_ = true;
}

void Node::Destroy() {
    if (destroyed_)
        return;
    // Must come before the marking, as SetParent ignores a node already marked destroyed.
    SetParent(nullptr);
    MarkDestroyed();
}

void Node::DestroyComponents() {
    // A hook may add a component to this node: the index loop re-reads the list.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->HandleDestroy();
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    // Switches off the whole subtree first, so hooks for going inactive run before this node is
    // queued and its children are marked.
    RefreshActiveInTree();
    scene_->QueueDestroy(this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->MarkDestroyed();
}

}  // namespace engine
