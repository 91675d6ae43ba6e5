#include "engine/Scene.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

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
    if (!tickListValid_) {
        tickListValid_ = true;
        tickSnapshot_.clear();
        Walk(
            [this](Node* node) {
                for (const auto& component : node->components_) {
                    if (component->MayTick())
                        tickSnapshot_.push_back(component.get());
                }
            },
            true);
    }
    for (std::size_t i = 0; i < tickSnapshot_.size(); ++i) {
        Component* component = tickSnapshot_[i];
        // Switched off components stay in the snapshot until it is taken again. One switched off
        // before this tick began and on again during it waits for the next one, as anything
        // that starts ticking does.
        if (component->IsEnabledInActiveTree() && component->TickableAtTickStart(tickCount_))
            component->StartThenTick();
    }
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
    renderer.BeginFrame(camera);
    for (std::size_t i = 0; i < roots_.size(); ++i)
        RenderNode(roots_[i], renderer, 1.0f);
    renderer.EndFrame();
}

void Scene::RenderNode(const Node* node, Renderer& renderer, float alpha) const {
    if (!node->ActiveInTree())
        return;
    alpha *= node->GroupAlpha();
    int clips = 0;
    for (const auto& component : node->components_) {
        if (!component->IsGraphic() || !component->Enabled())
            continue;
        const auto* graphic = static_cast<const Graphic*>(component.get());
        graphic->Draw(renderer, alpha);
        if (graphic->ClipsChildren()) {
            renderer.PushClip(graphic->WorldBounds());
            ++clips;
        }
    }
    for (std::size_t i = 0; i < node->children_.size(); ++i) {
        RenderNode(node->children_[i], renderer, alpha);
    }
    while (clips-- > 0)
        renderer.PopClip();
}

}  // namespace engine
