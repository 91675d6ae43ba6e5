/*
 * Resolves the store page URL from the runtime settings on each call, with the built-in address
 * when the setting is absent.
 */
#include "persistence/Constant.h"

#include "engine/Runtime.h"

namespace GAME {

std::string Constant::GOOGLE_PLAY_URL() {
    const auto& settings = engine::Runtime::Current().GetSettings();
    return settings.Has(GOOGLE_PLAY_URL_SETTING) ? settings.Get(GOOGLE_PLAY_URL_SETTING)
                                                 : std::string(GOOGLE_PLAY_URL_DEFAULT);
}

}  // namespace GAME
