#pragma once

#include "core/GameNodePool.h"
#include "engine/Component.h"

namespace GAME {

class GameManager;

// An effect layer: its children are pooled effect nodes of one kind, placed in the field's frame.
class GameEffectLayer : public engine::Component {
  public:
    explicit GameEffectLayer(GameNodePool::Kind kind) : kind(kind) {}
    virtual void Init(GameManager* manager);
    // Every effect node of the layer back to its pool.
    virtual void Reset();

  protected:
    engine::Node* Take();
    void GiveBack(engine::Node* node);

    GameManager* gameManager = nullptr;
    GameNodePool* gameNodePool = nullptr;

  private:
    GameNodePool::Kind kind;
};

}  // namespace GAME
