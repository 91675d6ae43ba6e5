#pragma once

namespace engine {
class Node;
}

namespace TROX {

class ObjectUtils {
  public:
    // Destroys every child node of node.
    static void RemoveChildren(engine::Node& node);
};

}  // namespace TROX
