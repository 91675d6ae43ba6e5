#pragma once

#include <optional>
#include <string>
#include <vector>

#include "leaderboard/RankData.h"
#include "screens/GameView.h"

namespace engine {
class Node;
class ScrollList;
}  // namespace engine

namespace GAME {

class APIInitialization;
class RankItem;

// The ranking screen: delivers the best score the server has not confirmed yet, then reads the
// board, falling back to the last board stored when the server cannot be reached. The first
// opening asks for a nickname first. Three tabs show today's, this week's and the all-time top
// list, each with the player's own row.
class RankForm : public GameView {
  public:
    enum class Period { Today, Week, AllTime };

    // Set in the scene: each tab's selected (on) and unselected (off) face.
    engine::Node* buttonDayOn = nullptr;
    engine::Node* buttonDayOff = nullptr;
    engine::Node* buttonWeekOn = nullptr;
    engine::Node* buttonWeekOff = nullptr;
    engine::Node* buttonAllTimeOn = nullptr;
    engine::Node* buttonAllTimeOff = nullptr;
    engine::ScrollList* rankScrollView = nullptr;  // its content's children are the rows
    RankItem* myRankItem = nullptr;
    engine::Node* editButtonNode = nullptr;
    engine::Node* retryButtonNode = nullptr;
    engine::Node* noInternetNode = nullptr;
    engine::Node* loadingNode = nullptr;  // the form's own, apart from the game's

    std::optional<RankData> data;
    // Filled once, from the scroll content's children in child order.
    std::vector<RankItem*> listRankItem;

    void Init(Game& game) override;
    // Uploads the pending best score first, then reads the board.
    void GetData();
    // Reads the board only.
    void GetDataRank();

    void OnDayClick();
    void OnWeekClick();
    void OnAllTimeClick();
    void OnEditClick();
    void OnRefreshClick();
    void OnBackClick();
    void OnPressBack() override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    void ClearForm();
    void ShowNoConnection();
    void ShowBoard(RankData board);
    void OnGetTop(const std::string& answer);
    void OnGetTopFailure(const std::string& error);
    void OnTabClick(Period period);
    void SelectTab(Period period);
    void Fill(Period period);
    void FitScrollContent();

    APIInitialization* apiInitialization = nullptr;
};

}  // namespace GAME
