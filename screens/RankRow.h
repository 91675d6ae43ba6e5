#pragma once

#include <optional>
#include <string_view>

#include "screens/GameView.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace GAME {

// What the menu's challenge rows and the ranking rows share: a place shown as a number, or as a
// medal for the first three; a name; a score.
class RankRow : public GameView {
  public:
    static constexpr int UNKNOWN_RANK = 1000;  // places from here on show as "?"

    // Set in the scene.
    engine::Text* rankLabel = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* scoreLabel = nullptr;
    engine::Node* rank1Node = nullptr;
    engine::Node* rank2Node = nullptr;
    engine::Node* rank3Node = nullptr;
    float textSize = 28;  // of the name and the score, shrunk when a long one would not fit

    // A score the server sent as text, read the way the score labels read it: "0" shows
    // exactly for the texts that give none.
    static std::optional<int> ParseScore(std::string_view text);

  protected:
    void ShowRank(int rank);
    void ShowTexts(std::string_view name, std::string_view score);

  private:
    void Fit(engine::Text& label, std::string_view text) const;
};

}  // namespace GAME
