/*
 * Builds the text at once, then sends it from a routine a frame later, falling back to the
 * clipboard if the platform does not take it.
 */
#include "screens/ShareManager.h"

#include "engine/Component.h"
#include "engine/Platform.h"
#include "engine/RoutineWaits.h"
#include "engine/Runtime.h"
#include "screens/Toast.h"

namespace TROX {

void ShareManager::Share(engine::Component& host, std::string_view title, std::string_view message,
                         std::string_view url) {
    // Copied into a string of its own, since the caller's views may not last until the next frame.
    std::string text;
    text.append(title).append("\n").append(message).append(":").append(url);
    host.StartRoutine(Send(std::move(text)));
}

engine::Routine ShareManager::Send(std::string text) {
    co_await engine::NextFrame{};
    engine::Platform& platform = engine::Runtime::Current().GetPlatform();
    if (platform.ShareText(text))
        co_return;
    platform.SetClipboardText(text);
    // Without a toast instance the text is still copied, only silently.
    if (Toast* toast = Toast::Instant())
        toast->ShowToast(COPIED);
}

}  // namespace TROX
