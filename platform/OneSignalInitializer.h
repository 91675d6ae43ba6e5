#pragma once

#include <string>

#include "engine/Component.h"

namespace TROX {
class PushService;
}

// The push service's start-up: when it starts, one log line, then the push service is
// initialised with the application's identifier.
class OneSignalInitializer : public engine::Component {
  public:
    // Set in the scene.
    std::string YOUR_ONESIGNAL_APP_ID;
    TROX::PushService* pushService = nullptr;

  protected:
    void OnStarted() override;
};
