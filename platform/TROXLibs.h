#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"

namespace TROX {

// The start-up event holder: its node lives for the whole process, across scene changes, and
// each time it is enabled it raises onInitialized, to which the start-up scene binds the set-up
// of the SDK wrappers. A second holder built by a later scene removes its own node and raises
// nothing, so the set-up runs once per process.
class TROXLibs : public engine::Component {
  public:
    engine::Event onInitialized;

    // The holder that lives, or nullptr before the first one is created.
    static TROXLibs* Live() { return live_.Get(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    static inline engine::WeakRef<TROXLibs> live_;
};

}  // namespace TROX
