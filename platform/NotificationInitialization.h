#pragma once

#include "engine/Component.h"

namespace TROX {

class NotificationManager;

// Schedules the daily reminder when it starts.
class NotificationInitialization : public engine::Component {
  public:
    // Set in the scene.
    NotificationManager* notificationManager = nullptr;

  protected:
    void OnStarted() override;
};

}  // namespace TROX
