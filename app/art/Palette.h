#pragma once

#include "app/art/Rgba.h"

namespace art {

// The game's colours: six egg colours kept far apart (blue and purple are the nearest pair, still
// more than 50 apart in Lab), and a warm prehistoric set for scenery and panels.
class Palette {
  public:
    static constexpr int EGG_COLOURS = 6;
    static constexpr Rgba EGG[EGG_COLOURS] = {
        Rgba::Hex(0xE8322B),  // red
        Rgba::Hex(0xFFD21F),  // yellow
        Rgba::Hex(0x4DBD33),  // green
        Rgba::Hex(0x2F7DE1),  // blue
        Rgba::Hex(0xB045D0),  // purple
        Rgba::Hex(0x2ED3D3),  // turquoise
    };

    static constexpr Rgba INK = Rgba::Hex(0x3A2314);  // outlines: a deep warm brown, never black
    static constexpr Rgba SHADOW = Rgba::Hex(0x2A1608, 0.45f);
    static constexpr Rgba WHITE = Rgba::Hex(0xFFFFFF);
    static constexpr Rgba CREAM = Rgba::Hex(0xFFF3D9);
    static constexpr Rgba SAND = Rgba::Hex(0xF2C879);
    static constexpr Rgba WOOD = Rgba::Hex(0x9A5B2E);
    static constexpr Rgba WOOD_DARK = Rgba::Hex(0x5E3518);

    static constexpr Rgba SKY_TOP = Rgba::Hex(0x2F86C6);
    static constexpr Rgba SKY_MID = Rgba::Hex(0x8CC9E0);
    static constexpr Rgba SKY_GLOW = Rgba::Hex(0xFFD9A0);
    static constexpr Rgba SUN = Rgba::Hex(0xFFF1B8);
    static constexpr Rgba VOLCANO = Rgba::Hex(0x6B4A45);
    static constexpr Rgba VOLCANO_DARK = Rgba::Hex(0x3F2A2C);
    static constexpr Rgba LAVA = Rgba::Hex(0xFF7A1C);
    static constexpr Rgba LAVA_HOT = Rgba::Hex(0xFFD24A);
    static constexpr Rgba JUNGLE = Rgba::Hex(0x3E9B3A);
    static constexpr Rgba JUNGLE_LIGHT = Rgba::Hex(0x7BCB48);
    static constexpr Rgba JUNGLE_DARK = Rgba::Hex(0x1F5A2C);
    static constexpr Rgba STONE = Rgba::Hex(0x9C8A76);
    static constexpr Rgba STONE_LIGHT = Rgba::Hex(0xC9B9A2);
    static constexpr Rgba STONE_DARK = Rgba::Hex(0x5E5044);

    static constexpr Rgba BUTTON_GREEN = Rgba::Hex(0x4CC23A);
    static constexpr Rgba BUTTON_BLUE = Rgba::Hex(0x2F8BE6);
    static constexpr Rgba BUTTON_ORANGE = Rgba::Hex(0xFF9422);
    static constexpr Rgba BUTTON_RED = Rgba::Hex(0xE8432F);
    static constexpr Rgba GOLD = Rgba::Hex(0xFFC23A);
    static constexpr Rgba SILVER = Rgba::Hex(0xC9D3DC);
    static constexpr Rgba BRONZE = Rgba::Hex(0xD28A4E);
};

}  // namespace art
