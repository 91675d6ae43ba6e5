/*
 * Fills a row's labels and medals and reads score text. Name and score pass through one fitting
 * step, which sets the text and then the font size; the rank takes its own path, switching between
 * a medal and a number. Parsing touches no row, so it can run before one exists.
 */
#include "screens/RankRow.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Utils.h"

namespace GAME {

namespace {

constexpr float GLYPH_WIDTH = 0.62f;  // of the font size: an average bold glyph

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte "é" is one glyph.
int CodePoints(std::string_view utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// The whole text must be a number that fits 32 bits: "+12" gives 12, while "", "+", "12a" and an
// overflow give nothing. The plus is dropped first because from_chars rejects it.
std::optional<int> RankRow::ParseScore(std::string_view text) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void RankRow::ShowRank(int rank) {
    rankLabel->SetText(rank < UNKNOWN_RANK ? TROX::Utils::NumberWithCommas(rank) : "?");
    engine::Node* medals[] = {rank1Node, rank2Node, rank3Node};
    for (int place = 1; place <= 3; ++place)
        medals[place - 1]->SetActiveFlag(place == rank);
    // Ranks below 1 have no medal either, so they show as a number.
    rankLabel->GetNode().SetActiveFlag(rank < 1 || rank > 3);
}

void RankRow::ShowTexts(std::string_view name, std::string_view score) {
    Fit(*nameLabel, name);
    Fit(*scoreLabel, score);
}

// With a width of 310, 20 glyphs give 310 / (0.62 * 20) = 25, below the default 28; a short text
// keeps textSize. Counting at least one glyph avoids dividing by zero on an empty text.
void RankRow::Fit(engine::Text& label, std::string_view text) const {
    label.SetText(text);
    const float width = label.GetNode().Size().x;
    const int glyphs = std::max(1, CodePoints(text));
    label.SetFontSize(std::min(textSize, width / (GLYPH_WIDTH * float(glyphs))));
}

}  // namespace GAME
