#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace GAME {

// The game mode, process-wide: unset until the menu starts the first game.
class GameType {
  public:
    static constexpr std::string_view NORMAL = "NORMAL";
    static constexpr std::string_view CHALLENGE = "CHALLENGE";

    static void SetType(std::string_view type) { current = std::string(type); }
    static void SetNormal() { SetType(NORMAL); }
    static void SetChallenge() { SetType(CHALLENGE); }
    static bool IsNormal() { return current && *current == NORMAL; }
    static bool IsChallenge() { return current && *current == CHALLENGE; }
    // The stored mode; none before the first setter call.
    static const std::optional<std::string>& GetType() { return current; }

  private:
    static inline std::optional<std::string> current;
};

}  // namespace GAME
