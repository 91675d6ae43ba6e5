#pragma once

#include <optional>
#include <string>

#include "leaderboard/RankData.h"
#include "screens/GameView.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace GAME {

class APIInitialization;

// The ranking screen: delivers the best score the server has not confirmed yet, then reads the
// board, falling back to the last board stored when the server cannot be reached. The first
// opening asks for a nickname first. This holds the board and the player's own row; the top
// lists and their tabs are the ranking rows' business.
class RankForm : public GameView {
  public:
    static constexpr int UNKNOWN_RANK = 1000;  // ranks from here on show as "?"

    // Set in the scene.
    engine::Node* editButtonNode = nullptr;
    engine::Node* retryButtonNode = nullptr;
    engine::Node* noInternetNode = nullptr;
    engine::Node* loadingNode = nullptr;  // the form's own, apart from the game's
    engine::Node* myRankNode = nullptr;
    engine::Text* myRankLabel = nullptr;

    std::optional<RankData> data;

    void Init(Game& game) override;
    // Uploads the pending best score first, then reads the board.
    void GetData();
    // Reads the board only.
    void GetDataRank();

    void OnEditClick();
    void OnRefreshClick();
    void OnBackClick();
    void OnPressBack() override;

  protected:
    void OnEnable() override;

  private:
    void ClearForm();
    void ShowNoConnection();
    void ShowBoard(RankData board);
    void OnGetTop(const std::string& answer);
    void OnGetTopFailure(const std::string& error);

    APIInitialization* apiInitialization = nullptr;
};

}  // namespace GAME
