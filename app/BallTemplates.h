#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace GAME {

// Node templates of the balls: field ball, shooter ball, moving ball.
class BallTemplates {
public:
    static engine::Node* MakeBall(engine::Scene& scene);
    static engine::Node* MakeBallShoot(engine::Scene& scene);
    static engine::Node* MakeBallNew(engine::Scene& scene);
};

}  // namespace GAME
