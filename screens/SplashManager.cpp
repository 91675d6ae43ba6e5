#include "screens/SplashManager.h"

#include <string>

#include "engine/Platform.h"
#include "engine/ProgressBar.h"
#include "engine/Runtime.h"
#include "persistence/Constant.h"

namespace GAME {

void SplashManager::Start() {
    engine::Platform& platform = GetRuntime().GetPlatform();
    platform.SetTargetFrameRate(60);
    platform.SetScreenNeverSleeps(true);
}

void SplashManager::Update() {
    if (!isRunLoading) {
        if (loadingbar)
            loadingbar->SetValue(1);
        return;
    }
    deltaScrolling += DeltaTime();
    const float ratio = deltaScrolling / timeScrolling;
    if (ratio <= 1) {
        if (loadingbar)
            loadingbar->SetValue(ratio);
        return;
    }
    deltaScrolling = 0;
    isRunLoading = false;
    GetRuntime().LoadScene(std::string(Constant::SCENE_GAME));
}

}  // namespace GAME
