/*
 * Resolves the leaderboard's base URL from the runtime settings on each call, with a built-in
 * default when the setting is absent.
 */
#include "leaderboard/APIConstant.h"

#include "engine/Runtime.h"

namespace GAME {

std::string APIConstant::HOST() {
    const auto& settings = engine::Runtime::Current().GetSettings();
    return settings.Has(HOST_SETTING) ? settings.Get(HOST_SETTING) : std::string(HOST_DEFAULT);
}

}  // namespace GAME
