#include "engine/Scene.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
    changedTicking_.reserve(kMaxMendsPerTick);
    // Room for the nodes a busy frame destroys, so that destroying one in play does not reach
    // the heap.
    destroyed_.reserve(256);
    collecting_.reserve(256);
}

Scene::~Scene() {
    tearingDown_ = true;
    // Disable everything first (OnDisabled in tree order), then destroy (OnDestroyed), then free.
    // Hooks may still create nodes (born destroyed, see CreateNode): the index loop re-reads the
    // list, which may grow under it.
    for (const auto& node : nodes_)
        node->destroyed_ = true;
    for (Node* root : std::vector<Node*>(roots_))
        root->RefreshActiveInTree();
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        nodes_[i]->DestroyComponents();
    nodes_.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    nodes_.push_back(std::make_unique<Node>(*this, std::move(name)));
    Node* node = nodes_.back().get();
    AddRoot(node);
    // A hook running while the scene is torn down still gets a node to fill in, but one that never
    // activates: its components receive no hooks, and it is freed with the rest of the scene.
    if (tearingDown_) {
        node->destroyed_ = true;
        return node;
    }
    if (parent)
        node->SetParent(parent);
    else
        node->RefreshActiveInTree();
    return node;
}

std::vector<std::unique_ptr<Node>> Scene::TakeSurvivors() {
    std::vector<std::unique_ptr<Node>> survivors;
    auto survives = [](const Node* node) {
        while (node->parent_)
            node = node->parent_;
        return node->survivesSceneChanges_ && !node->destroyed_;
    };
    for (auto& node : nodes_) {
        if (survives(node.get()))
            survivors.push_back(std::move(node));
    }
    std::erase(nodes_, nullptr);
    std::erase_if(roots_, [&](const Node* root) { return survives(root); });
    TickListChanged();
    return survivors;
}

void Scene::AdoptSurvivors(std::vector<std::unique_ptr<Node>> survivors) {
    for (auto& node : survivors) {
        node->scene_ = this;
        for (const auto& component : node->components_)
            component->changedInTick_ = 0;  // counted in the other scene's ticks
        if (!node->parent_)
            roots_.push_back(node.get());
        nodes_.push_back(std::move(node));
    }
}

void Scene::RemoveRoot(Node* node) {
    auto it = std::find(roots_.begin(), roots_.end(), node);
    if (it != roots_.end())
        roots_.erase(it);
}

void Scene::Tick() {
    ++tickCount_;
    if (!tickListValid_)
        TakeTickSnapshot();
    else if (!changedTicking_.empty())
        MendTickSnapshot();
    for (std::size_t i = 0; i < tickSnapshot_.size(); ++i) {
        Component* component = tickSnapshot_[i];
        // Switched off components stay in the snapshot until it is taken again. One switched off
        // before this tick began and on again during it waits for the next one, as anything
        // that starts ticking does.
        if (component->IsEnabledInActiveTree() && component->TickableAtTickStart(tickCount_))
            component->StartThenTick();
    }
}

void Scene::TakeTickSnapshot() {
    tickListValid_ = true;
    changedTicking_.clear();
    tickSnapshot_.clear();
    Walk([this](Node* node) { AppendMayTick(*node, tickSnapshot_); }, true);
}

void Scene::AppendMayTick(const Node& node, std::vector<Component*>& list) {
    for (const auto& component : node.components_) {
        if (component->MayTick())
            list.push_back(component.get());
    }
}

void Scene::MendTickSnapshot() {
    // What could not tick now is left out, as a new snapshot would: what stays is in tree order,
    // since anything that starts ticking again or moves while it may tick is noted.
    std::erase_if(tickSnapshot_, [](const Component* component) {
        return !component->IsEnabledInActiveTree() || !component->MayTick();
    });
    // Every move is mended in the tree as it stands now, so a node moved twice, or moved with
    // its parent, lands where it is.
    for (Node* moved : changedTicking_)
        RelocateInTickSnapshot(moved);
    changedTicking_.clear();
}

void Scene::RelocateInTickSnapshot(Node* moved) {
    std::erase_if(tickSnapshot_, [moved](const Component* component) {
        const Node* node = component->node_;
        return node == moved || moved->IsAncestorOf(node);
    });
    if (!moved->ActiveInTree())
        return;
    movedComponents_.clear();
    auto collect = [this](Node* node) { AppendMayTick(*node, movedComponents_); };
    WalkFrom(moved, collect, true);
    PathFromRoot(moved, movedPath_);
    const auto at = std::partition_point(tickSnapshot_.begin(), tickSnapshot_.end(),
                                         [this](const Component* component) {
                                             return ComesBeforeInTree(component->node_, movedPath_);
                                         });
    tickSnapshot_.insert(at, movedComponents_.begin(), movedComponents_.end());
}

void Scene::PathFromRoot(const Node* node, std::vector<const Node*>& path) {
    path.clear();
    for (; node; node = node->parent_)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
}

bool Scene::ComesBeforeInTree(const Node* node, const std::vector<const Node*>& pathToOther) {
    PathFromRoot(node, nodePath_);
    std::size_t depth = 0;
    while (depth < nodePath_.size() && depth < pathToOther.size() &&
           nodePath_[depth] == pathToOther[depth])
        ++depth;
    if (depth == nodePath_.size() || depth == pathToOther.size())
        return nodePath_.size() < pathToOther.size();  // an ancestor comes before what is below it
    const auto& siblings = depth == 0 ? roots_ : nodePath_[depth - 1]->children_;
    for (const Node* sibling : siblings) {
        if (sibling == nodePath_[depth])
            return true;
        if (sibling == pathToOther[depth])
            return false;
    }
    return false;
}

void Scene::NotifyApplicationPause(bool paused) {
    backgroundSnapshot_.clear();
    Walk(
        [this](Node* node) {
            for (const auto& component : node->components_)
                backgroundSnapshot_.push_back(component.get());
        },
        true);
    for (Component* component : backgroundSnapshot_)
        component->HandleAppBackground(paused);
}

void Scene::CollectDestroyed() {
    if (destroyed_.empty())
        return;
    // A destroy hook may destroy further nodes; they join the queue and are collected in this same
    // pass, so no node is freed while it is still a root or queued.
    while (!destroyed_.empty()) {
        collecting_.clear();
        collecting_.swap(destroyed_);
        for (Node* node : collecting_)
            node->DestroyComponents();
        for (Node* node : collecting_) {
            if (!node->parent_ || !node->parent_->destroyed_)
                RemoveRoot(node);
        }
    }
    collecting_.clear();
    TickListChanged();
    auto doomed = [](const std::unique_ptr<Node>& n) { return n->destroyed_; };
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), doomed), nodes_.end());
}

void Scene::Render(Renderer& renderer, const Camera& camera) const {
    for (const void* place : lastWalk_)
        __builtin_prefetch(place);
    walk_.clear();
    renderer.BeginFrame(camera);
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i]->ActiveInTree())
            RenderNode(roots_[i], renderer, 1.0f, nullptr);
    }
    lastWalk_.swap(walk_);
    renderer.EndFrame();
}

void Scene::RenderNode(const Node* node, Renderer& renderer, float alpha,
                       const Transform2D* parentWorld) const {
    if (!node->DrawsSomething() && node->activeChildren_ == 0)
        return;
    const auto* line = reinterpret_cast<const char*>(node);
    walk_.push_back(line);
    walk_.push_back(line + Node::kPlaceLine);
    if (node->onlyGraphic_)
        walk_.push_back(node->onlyGraphic_);
    if (!node->children_.empty())
        walk_.push_back(node->children_.data());
    alpha *= node->GroupAlpha();
    const Transform2D world =
        parentWorld ? *parentWorld * node->LocalMatrix() : node->LocalMatrix();
    int clips = 0;
    auto draw = [&](const Component* component) {
        const auto* graphic = static_cast<const Graphic*>(component);
        graphic->Draw(renderer, alpha, world);
        if (graphic->ClipsChildren()) {
            renderer.PushClip(graphic->WorldBounds(world));
            ++clips;
        }
    };
    if (node->onlyGraphic_) {
        draw(node->onlyGraphic_);
    } else if (node->DrawsSomething()) {
        for (const auto& component : node->components_) {
            if (component->IsGraphic() && component->Enabled())
                draw(component.get());
        }
    }
    // The children switched on are asked for at once, so that their trips to memory overlap
    // instead of following one another; of the first 64, those switched off (most of them) are
    // known from the parent's bits and never looked into. The walk ends at the last one on.
    const auto& children = node->children_;
    std::size_t toDraw = node->activeChildren_;
    const std::uint64_t firstOn = node->childActiveBits_;
    for (std::uint64_t bits = firstOn; bits != 0; bits &= bits - 1) {
        const auto* child =
            reinterpret_cast<const char*>(children[std::size_t(__builtin_ctzll(bits))]);
        __builtin_prefetch(child);
        __builtin_prefetch(child + Node::kPlaceLine);
    }
    for (std::uint64_t bits = firstOn; bits != 0; bits &= bits - 1) {
        --toDraw;
        RenderNode(children[std::size_t(__builtin_ctzll(bits))], renderer, alpha, &world);
    }
    for (std::size_t i = Node::kChildBits; toDraw > 0 && i < children.size(); ++i) {
        if (children[i]->ActiveInTree()) {
            --toDraw;
            RenderNode(children[i], renderer, alpha, &world);
        }
    }
    while (clips-- > 0)
        renderer.PopClip();
}

}  // namespace engine
