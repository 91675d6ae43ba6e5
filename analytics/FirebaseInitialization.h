#pragma once

#include "engine/Event.h"
#include "platform/Singleton.h"

namespace Packs::Analytics {

// Starts the analytics service when its component starts: runs the service's dependency check
// and, when it succeeds, raises onInitialized, to which the start-up binds the set-up of the
// analytics facade and of the remote configuration. A failed check is one error line, and
// nothing bound to the event runs in that run.
class FirebaseInitialization : public TROX::Singleton<FirebaseInitialization> {
  public:
    // Bound in the start-up scene.
    engine::Event onInitialized;

    void init();

  protected:
    void OnStarted() override;
};

}  // namespace Packs::Analytics
