#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace GAME {

// The "ad" lines of scripted sessions (fill, fail, close, click) and the dump's "ads" key: the
// session's hold on the sandbox ad network.
class AdCommands {
  public:
    static bool Run(engine::Runtime& runtime, const std::vector<std::string_view>& words,
                    std::string& error);
    // Per format "none", "loading", "ready" or "showing"; null when ads are off.
    static nlohmann::ordered_json States(engine::Runtime& runtime);
};

}  // namespace GAME
