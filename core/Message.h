#pragma once

#include <array>
#include <string_view>

namespace GAME {

// The game's fixed texts.
struct Message {
    // Combo banners for the 3rd to 9th scoring shot in a row: index = combo count - 3.
    static constexpr std::array<std::string_view, 7> COMBOS = {
        "COMBO",          "SUPER COMBO",      "CAMBRIAN COMBO", "TRIASSIC COMBO",
        "JURASSIC COMBO", "CRETACEOUS COMBO", "DYNOMITE COMBO"};
    // Chat bubble words for one award of 1000 points or more (before the multiplier).
    static constexpr std::array<std::string_view, 3> CHATS = {"GOOD", "NICE", "COOL"};
    // ... and for one award of 500 to 999 points.
    static constexpr std::array<std::string_view, 3> CHATS_2 = {"WOW", "EXCELLENT", "PERFECT"};
};

}  // namespace GAME
