/*
 * Makes the first holder the lasting one and raises its event on enabling; a later holder returns
 * before it can replace live_.
 */
#include "platform/TROXLibs.h"

#include "engine/Node.h"

namespace TROX {

void TROXLibs::OnCreated() {
    if (TROXLibs* first = live_.Get(); first && first != this) {
        GetNode().Destroy();
        return;
    }
    live_ = Weak<TROXLibs>();
    GetNode().SurviveSceneChanges();
}

void TROXLibs::OnEnabled() {
    if (onInitialized.HasListeners())
        onInitialized.Invoke();
}

}  // namespace TROX
