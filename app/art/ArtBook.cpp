/*
 * Keeps one table that pairs each sprite's name and design size with the function that paints it.
 * The Add functions fill the table when Book is first called; All copies out the names and sizes,
 * and Find looks entries up by name for SizeOf and PaintInto. Paint is those two steps on a bitmap
 * of its own. The tables are built once and not changed afterwards, which keeps the references and
 * pointers into them valid.
 */
#include "app/art/ArtBook.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/art/AdPainter.h"
#include "app/art/BonusPainter.h"
#include "app/art/ButtonPainter.h"
#include "app/art/Canvas.h"
#include "app/art/EggPainter.h"
#include "app/art/FormPainter.h"
#include "app/art/HudPainter.h"
#include "app/art/IconPainter.h"
#include "app/art/MascotPainter.h"
#include "app/art/MaskBuffers.h"
#include "app/art/Palette.h"
#include "app/art/ScenePainter.h"

namespace art {

namespace {

// The size is in design units; SizeOf turns it into pixels, and PaintInto gives the Canvas the
// same scale, so one painter serves every resolution.
struct Entry {
    SpriteInfo info;
    std::function<void(Canvas&)> paint;
};

// Adds five sprites for each colour: the egg, its glow and three pieces. The lambdas capture the
// loop counters by value because they run long after the loops have ended.
void AddEggs(std::vector<Entry>& book) {
    for (int c = 0; c < Palette::EGG_COLOURS; ++c) {
        const std::string n = std::to_string(c);
        book.push_back({{"egg_" + n, EggPainter::WIDTH, EggPainter::HEIGHT},
                        [c](Canvas& canvas) { EggPainter::Egg(canvas, c); }});
        book.push_back(
            {{"egg_glow_" + n, 84, 88}, [c](Canvas& canvas) { EggPainter::GlowEgg(canvas, c); }});
        for (int k = 0; k < 3; ++k) {
            // The name gives the colour first and then the piece: "piece_2_1" is colour 2, piece
            // 1.
            book.push_back({{"piece_" + n + "_" + std::to_string(k), 30, 30},
                            [c, k](Canvas& canvas) { EggPainter::Piece(canvas, c, k); }});
        }
    }
    book.push_back({{"burst_core", 100, 100}, EggPainter::BurstCore});
    book.push_back({{"bomb", 70, 76}, EggPainter::Bomb});
}

// The lambdas keep only the pointer n, which is enough because it points to a string literal that
// lives as long as the program.
void AddBonuses(std::vector<Entry>& book) {
    constexpr float SIZE = 40;
    for (const char* n : {"2", "3", "4"}) {
        book.push_back({{std::string("icon_x") + n, SIZE, SIZE},
                        [n](Canvas& c) { BonusPainter::Multiplier(c, n); }});
    }
    for (const char* n : {"5", "10", "15", "20"}) {
        book.push_back({{std::string("icon_score") + n, SIZE, SIZE},
                        [n](Canvas& c) { BonusPainter::Score(c, n); }});
    }
    book.push_back({{"icon_up", SIZE, SIZE}, BonusPainter::Up});
    // The bare badge, in the same orange that Multiplier puts under its digits.
    book.push_back(
        {{"badge_x", 64, 64}, [](Canvas& c) { BonusPainter::Badge(c, Palette::BUTTON_ORANGE); }});
}

// The colour table is local and gone when this returns, so each lambda holds its own copy of the
// colour.
void AddButtons(std::vector<Entry>& book) {
    const struct {
        const char* name;
        Rgba colour;
    } colours[] = {{"green", Palette::BUTTON_GREEN},
                   {"blue", Palette::BUTTON_BLUE},
                   {"orange", Palette::BUTTON_ORANGE},
                   {"red", Palette::BUTTON_RED}};
    for (const auto& [name, colour] : colours) {
        book.push_back({{std::string("button_") + name, 300, 100},
                        [colour](Canvas& c) { ButtonPainter::Wide(c, colour); }});
    }
    for (const auto& [name, colour] : colours) {
        book.push_back({{std::string("button_round_") + name, 110, 110},
                        [colour](Canvas& c) { ButtonPainter::Round(c, colour); }});
    }
    // Each lambda keeps a view of the name, not a copy, so the characters behind
    // IconPainter::Names() must outlive the book. These names share the "icon_" prefix with the
    // bonus icons: an icon called "up" here would clash with "icon_up".
    for (const std::string_view name : IconPainter::Names()) {
        book.push_back({{"icon_" + std::string(name), IconPainter::SIZE, IconPainter::SIZE},
                        [name](Canvas& c) { IconPainter::Paint(c, name); }});
    }
}

void AddPlayScreen(std::vector<Entry>& book) {
    book.push_back({{"arrow", 24, 300}, HudPainter::Arrow});
    book.push_back({{"launcher", 150, 90}, HudPainter::Launcher});
    book.push_back({{"next_slot", 90, 90}, HudPainter::NextSlot});
    book.push_back({{"hand_arm", 90, 260}, HudPainter::HandArm});
    book.push_back({{"hand_palm", 110, 110}, HudPainter::HandPalm});
    book.push_back({{"hand_thumb", 40, 60}, HudPainter::HandThumb});
    book.push_back({{"hourglass_frame", 70, 100}, HudPainter::HourglassFrame});
    // The two halves of the sand come from one painter and have equal sizes; the flag picks the
    // top or the bottom one.
    book.push_back(
        {{"hourglass_sand_top", 46, 34}, [](Canvas& c) { HudPainter::HourglassSand(c, true); }});
    book.push_back({{"hourglass_sand_bottom", 46, 34},
                    [](Canvas& c) { HudPainter::HourglassSand(c, false); }});
    book.push_back({{"bottom_line", 560, 8}, HudPainter::BottomLine});
    // Background and fill are both 200 x 24, so one can lie exactly over the other.
    book.push_back({{"bar_bg", 200, 24}, [](Canvas& c) { HudPainter::Bar(c, false); }});
    book.push_back({{"bar_fill", 200, 24}, [](Canvas& c) { HudPainter::Bar(c, true); }});
    book.push_back({{"panel_score", 720, 150}, HudPainter::ScorePanel});
    book.push_back({{"star", 48, 48}, HudPainter::Sparkle});
    book.push_back({{"stone", 720, 160}, ScenePainter::Stone});
    // The backgrounds and the overlays share one size, 720 x 1280, so an overlay covers a
    // background completely at the same scale.
    book.push_back({{"background_game", 720, 1280}, ScenePainter::GameBackground});
    book.push_back({{"background_menu", 720, 1280}, ScenePainter::MenuBackground});
    book.push_back({{"alert_overlay", 720, 1280}, ScenePainter::Alert});
    book.push_back({{"danger_overlay", 720, 1280}, ScenePainter::Danger});
    book.push_back({{"flash_overlay", 720, 1280}, ScenePainter::Flash});
}

void AddForms(std::vector<Entry>& book) {
    book.push_back({{"dinosaur", 180, 180}, MascotPainter::Dinosaur});
    book.push_back({{"logo_emblem", 300, 240}, MascotPainter::Emblem});
    book.push_back({{"chat_bubble", 220, 120}, FormPainter::ChatBubble});
    book.push_back({{"panel", 620, 820}, FormPainter::Panel});
    book.push_back({{"panel_header", 520, 110}, FormPainter::Header});
    book.push_back({{"white", 8, 8}, FormPainter::Solid});
    for (int place = 1; place <= 3; ++place) {
        book.push_back({{"medal_" + std::to_string(place), 72, 92},
                        [place](Canvas& c) { FormPainter::Medal(c, place); }});
    }
    // The two looks of a row, a tab or a banner come from one painter with a flag and have the
    // same size, so exchanging them does not move the layout.
    book.push_back({{"row_bg", 640, 84}, [](Canvas& c) { FormPainter::Row(c, false); }});
    book.push_back({{"row_bg_me", 640, 84}, [](Canvas& c) { FormPainter::Row(c, true); }});
    book.push_back({{"tab_on", 200, 70}, [](Canvas& c) { FormPainter::Tab(c, true); }});
    book.push_back({{"tab_off", 200, 70}, [](Canvas& c) { FormPainter::Tab(c, false); }});
    book.push_back({{"badge_new", 90, 50}, FormPainter::NewBadge});
    book.push_back(
        {{"banner_completed", 600, 200}, [](Canvas& c) { FormPainter::Banner(c, true); }});
    book.push_back({{"banner_failed", 600, 200}, [](Canvas& c) { FormPainter::Banner(c, false); }});
    book.push_back({{"toast_bg", 480, 80}, FormPainter::Toast});
    book.push_back({{"loading_spinner", 96, 96}, FormPainter::Spinner});
    book.push_back({{"input_bg", 480, 80}, FormPainter::Input});
    book.push_back({{"gift_box", 120, 120}, FormPainter::Gift});
    book.push_back({{"ad_frame", 600, 400}, FormPainter::AdFrame});
}

void AddAds(std::vector<Entry>& book) {
    // A tenth of the backgrounds' 720 x 1280 in each direction. It holds nothing but a vertical
    // gradient, so there is no fine detail for the small size to lose.
    book.push_back({{"ad_fullscreen_bg", 72, 128}, AdPainter::Backdrop});
    book.push_back({{"ad_creative", 600, 560}, AdPainter::Creative});
    // The same painter as "ad_creative" on a much flatter canvas; Valley fits its box to either.
    book.push_back({{"ad_native_image", 560, 240}, AdPainter::Creative});
    book.push_back({{"ad_native_icon", 96, 96}, AdPainter::Icon});
    book.push_back({{"ad_banner", 720, 110}, AdPainter::Banner});
    book.push_back({{"ad_mrec", 300, 250}, AdPainter::Rectangle});
    book.push_back({{"ad_close", 80, 80}, AdPainter::Close});
    book.push_back({{"ad_choices", 40, 30}, AdPainter::AdChoices});
    book.push_back({{"ad_test_mark", 130, 40}, AdPainter::TestMark});
}

// Built on the first call; the language makes that initialisation happen once even with several
// threads. The vector is complete before it is returned, and it must not grow later, since Find
// keeps pointers to its elements. The order of the Add calls is also the order of All.
const std::vector<Entry>& Book() {
    static const std::vector<Entry> book = [] {
        std::vector<Entry> b;
        AddEggs(b);
        AddBonuses(b);
        AddButtons(b);
        AddPlayScreen(b);
        AddForms(b);
        AddAds(b);
        return b;
    }();
    return book;
}

}  // namespace

// Copies the descriptions once, in the book's order, so that callers see names and sizes but not
// the paint functions.
const std::vector<SpriteInfo>& ArtBook::All() {
    static const std::vector<SpriteInfo> infos = [] {
        std::vector<SpriteInfo> s;
        for (const Entry& entry : Book()) {
            s.push_back(entry.info);
        }
        return s;
    }();
    return infos;
}

// Only the mask buffers are trimmed. The book stays, so further sprites can be painted afterwards.
void ArtBook::ReleaseScratch() {
    MaskBuffers::Trim();
}

namespace {

// Returns null for an unknown name. The index is built on the first lookup, and its keys are views
// of the names stored in the book, so no strings are copied.
const Entry* Find(std::string_view name) {
    static const std::unordered_map<std::string_view, const Entry*> byName = [] {
        std::unordered_map<std::string_view, const Entry*> m;
        for (const Entry& entry : Book()) {
            // emplace keeps the first entry of a repeated name: a later duplicate would still be
            // listed by All but could not be painted.
            m.emplace(entry.info.name, &entry);
        }
        return m;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace

engine::Bitmap::Size ArtBook::SizeOf(std::string_view name, float pixelsPerUnit) {
    const Entry* entry = Find(name);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!entry || !(pixelsPerUnit > 0)) {
        return {};
    }
    // Rounds to the nearest pixel, halves upwards: "ad_choices", 40 x 30, becomes 30 x 23 at 0.75.
    // The minimum of 1 keeps thin sprites alive: "bottom_line", 8 high, would round to 0 at 0.05.
    // A size of 0 therefore only ever means that there is no sprite to paint.
    return {std::max(1, int(std::lround(entry->info.width * pixelsPerUnit))),
            std::max(1, int(std::lround(entry->info.height * pixelsPerUnit)))};
}

// An unknown name leaves the target untouched. The target's size is not checked here, so it must
// come from SizeOf with the same name and scale.
void ArtBook::PaintInto(std::string_view name, float pixelsPerUnit, engine::BitmapView target) {
    if (const Entry* entry = Find(name)) {
        Canvas canvas(target, pixelsPerUnit);
        entry->paint(canvas);
    }
}

engine::Bitmap ArtBook::Paint(std::string_view name, float pixelsPerUnit) {
    const engine::Bitmap::Size size = SizeOf(name, pixelsPerUnit);
    // Checking the width is enough, since SizeOf returns either 0 x 0 or at least 1 x 1.
    if (size.width == 0) {
        return {};
    }
    engine::Bitmap bitmap(size.width, size.height);
    PaintInto(name, pixelsPerUnit, bitmap);
    return bitmap;
}

}  // namespace art
