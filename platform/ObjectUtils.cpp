#include "platform/ObjectUtils.h"

#include "engine/Node.h"

namespace TROX {

void ObjectUtils::RemoveChildren(engine::Node& node) {
    while (node.LastChild())
        node.LastChild()->Destroy();  // Destroy detaches at once
}

}  // namespace TROX
