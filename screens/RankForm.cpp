/*
 * Loads the ranking in up to two server calls and shows it one period at a time. GetData uploads a
 * pending score and goes on to GetDataRank only when that succeeds; the answer ends in ShowBoard,
 * which keeps the board in data. From then on the tabs redraw from data through SelectTab and
 * Fill, with no further call. ClearForm empties both the rows and data before each load, so a tab
 * pressed meanwhile changes its face but fills nothing.
 */
#include "screens/RankForm.h"

#include <algorithm>

#include "engine/JsonReader.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ScrollList.h"
#include "leaderboard/APIInitialization.h"
#include "leaderboard/RankAPI.h"
#include "persistence/Constant.h"
#include "persistence/SaveData.h"
#include "screens/Game.h"
#include "screens/RankItem.h"

namespace GAME {

namespace {

RequestParams DeviceParams() {
    RequestParams params;
    params.Add("device_id", SaveData::GetDeviceId()).Add("game_name", Constant::GAME_NAME);
    return params;
}

// The values one tab shows.
struct PeriodBoard {
    int rank;
    int score;
    // Refers into the RankData passed to BoardOf, so a PeriodBoard must not outlive that board or
    // be used after data is replaced.
    const std::vector<RankDataItem>& top;
    // A pointer to the member holding the period's score text, so Fill can read the right field of
    // each entry without knowing the period.
    std::string RankDataItem::*scoreText;
};

PeriodBoard BoardOf(const RankData& data, RankForm::Period period) {
    switch (period) {
        case RankForm::Period::Week:
            return {data.USER_RANK_WEEK, data.USER_SCORE_WEEK, data.TOP_WEEK, &RankDataItem::WEEK};
        case RankForm::Period::AllTime:
            return {data.USER_RANK_ALL_TIME, data.USER_SCORE_ALL_TIME, data.TOP_ALL_TIME,
                    &RankDataItem::ALL_TIME};
        case RankForm::Period::Today:
            break;
    }
    // Today leaves the switch to end here, which gives a period outside the enum a board as well.
    return {data.USER_RANK_TODAY, data.USER_SCORE_TODAY, data.TOP_TODAY, &RankDataItem::TODAY};
}

}  // namespace

void RankForm::Init(Game& game_) {
    GameView::Init(game_);
    apiInitialization = game_.apiInitialization;
}

void RankForm::OnCreated() {
    // The scene decides how many rows there are.
    for (engine::Node* row : rankScrollView->Content()->Children()) {
        // Children without a RankItem are skipped, so an index in listRankItem can differ from the
        // child index.
        if (auto* item = row->FindComponent<RankItem>())
            listRankItem.push_back(item);
    }
}

void RankForm::OnEnabled() {
    if (SaveData::IsUpdateNickName()) {
        GetData();
        return;
    }
    // The board loads once the player has had the chance to choose a name.
    ClearForm();
    game->ShowUpdateNickNameForm();
    // Set as soon as the nickname form has been asked for, whether or not a name is chosen, so
    // later openings go straight to GetData.
    SaveData::SetUpdateNickName(true);
}

void RankForm::GetData() {
    const int pending = SaveData::GetLastScore();
    // Zero or less means no score waits for delivery. With 120 pending, the 120 is uploaded first,
    // so that the board read afterwards can include it.
    if (pending <= 0) {
        GetDataRank();
        return;
    }
    ClearForm();
    loadingNode->SetActiveFlag(true);
    RequestParams params;
    params.Add("score", pending)
        .Add("device_id", SaveData::GetDeviceId())
        .Add("game_name", Constant::GAME_NAME);
    apiInitialization->UpdateScore(
        params,
        [self = Weak<RankForm>()](const std::string& answer) {
            // Outside the form check on purpose: the score has been delivered even if the form is
            // gone by now, and must not stay pending.
            SaveData::ResetLastScore();
            if (RankForm* form = self.Get()) {
                form->GetRuntime().GetLog().Info("OnSuccess " + answer);
                form->GetDataRank();
            }
        },
        [self = Weak<RankForm>()](const std::string& error) {
            // Without the score delivered, the board is not read: it would not show it.
            if (RankForm* form = self.Get()) {
                form->GetRuntime().GetLog().Info("onFailure " + error);
                form->ShowNoConnection();
            }
        });
}

void RankForm::GetDataRank() {
    ClearForm();
    // Has to follow ClearForm, which hides this node too.
    loadingNode->SetActiveFlag(true);
    apiInitialization->GetTop(
        DeviceParams(),
        [self = Weak<RankForm>()](const std::string& answer) {
            if (RankForm* form = self.Get())
                form->OnGetTop(answer);
        },
        [self = Weak<RankForm>()](const std::string& error) {
            if (RankForm* form = self.Get())
                form->OnGetTopFailure(error);
        });
}

void RankForm::OnGetTop(const std::string& answer) {
    noInternetNode->SetActiveFlag(false);
    editButtonNode->SetActiveFlag(true);
    retryButtonNode->SetActiveFlag(false);
    game->HideLoadingNode();
    loadingNode->SetActiveFlag(false);
    // An answer that cannot be read leaves the form empty.
    if (const auto api = engine::JsonReader::Parse<RankAPI>(answer)) {
        // Stored for OnGetTopFailure and for the menu strip, which read the same copy. The strip's
        // fetch time is not touched, so its own refresh schedule stays as it was.
        SaveData::SetTop(api->DATA);
        ShowBoard(api->DATA);
    }
}

void RankForm::OnGetTopFailure(const std::string& error) {
    GetRuntime().GetLog().Info("onFailure " + error);
    ShowNoConnection();
    // Comes after ShowNoConnection, so a stored board appears together with the no-internet notice
    // and the retry button. Without a stored copy the form stays empty below them.
    if (auto cached = SaveData::GetTop())
        ShowBoard(std::move(*cached));
}

void RankForm::ShowNoConnection() {
    noInternetNode->SetActiveFlag(true);
    editButtonNode->SetActiveFlag(false);
    retryButtonNode->SetActiveFlag(true);
    // Two loading nodes are taken down on failure as on success: the one that covers the whole
    // game and the form's own.
    game->HideLoadingNode();
    loadingNode->SetActiveFlag(false);
}

void RankForm::ShowBoard(RankData board) {
    data = std::move(board);
    // Each newly loaded board opens on today's list, whichever tab was selected before.
    SelectTab(Period::Today);
    Fill(Period::Today);
}

void RankForm::OnDayClick() {
    OnTabClick(Period::Today);
}

void RankForm::OnWeekClick() {
    OnTabClick(Period::Week);
}

void RankForm::OnAllTimeClick() {
    OnTabClick(Period::AllTime);
}

void RankForm::OnTabClick(Period period) {
    PlayClick();
    SelectTab(period);
    Fill(period);
}

void RankForm::SelectTab(Period period) {
    const struct {
        Period period;
        engine::Node* on;
        engine::Node* off;
    } tabs[] = {{Period::Today, buttonDayOn, buttonDayOff},
                {Period::Week, buttonWeekOn, buttonWeekOff},
                {Period::AllTime, buttonAllTimeOn, buttonAllTimeOff}};
    for (const auto& tab : tabs) {
        // Both faces are set for each of the three tabs, so exactly one tab looks selected
        // whatever showed before.
        tab.on->SetActiveFlag(tab.period == period);
        tab.off->SetActiveFlag(tab.period != period);
    }
}

void RankForm::Fill(Period period) {
    if (!data)
        return;
    const PeriodBoard board = BoardOf(*data, period);
    myRankItem->GetNode().SetActiveFlag(true);
    myRankItem->Init(*game, board.rank, data->NICKNAME, board.score);
    // With 10 rows and 7 entries, n is 7 and the last 3 rows are hidden; with 12 entries the last
    // 2 are not shown.
    const std::size_t n = std::min(board.top.size(), listRankItem.size());
    for (std::size_t i = 0; i < listRankItem.size(); ++i) {
        engine::Node& row = listRankItem[i]->GetNode();
        const bool wanted = i < n;
        if (wanted) {
            const RankDataItem& entry = board.top[i];
            const std::optional<int> score = RankRow::ParseScore(entry.*board.scoreText);
            if (!score)
                break;  // the rows from here on keep what they showed
            listRankItem[i]->Init(*game, entry.rank, entry.NICKNAME, *score);
        }
        // The flag is written only when it changes, so rows that already show are not switched
        // again.
        if (row.ActiveFlag() != wanted)
            row.SetActiveFlag(wanted);
    }
    FitScrollContent();
}

void RankForm::FitScrollContent() {
    // The content's top edge is its origin; it reaches down to the lowest row that shows.
    float height = 0;
    for (const RankItem* item : listRankItem) {
        const engine::Node& row = item->GetNode();
        // Hidden rows do not count, so an empty list has height 0. A row 100 high with pivot 0.5
        // at y -250 reaches down to 50 + 250 = 300.
        if (row.ActiveFlag())
            height = std::max(height, row.Size().y * row.Pivot().y - row.LocalPosition().y);
    }
    rankScrollView->SetContentHeight(height);
    // Back to the start, so an offset scrolled to in a longer list is not carried into the next
    // one.
    rankScrollView->SetScrollOffset(0);
}

void RankForm::ClearForm() {
    loadingNode->SetActiveFlag(false);
    noInternetNode->SetActiveFlag(false);
    editButtonNode->SetActiveFlag(false);
    retryButtonNode->SetActiveFlag(false);
    myRankItem->GetNode().SetActiveFlag(false);
    for (RankItem* item : listRankItem)
        item->GetNode().SetActiveFlag(false);
    // Runs after the rows are hidden, as the height is measured from those still showing.
    FitScrollContent();
    data.reset();
}

void RankForm::OnEditClick() {
    PlayClick();
    game->ShowUpdateNickNameForm();
}

void RankForm::OnRefreshClick() {
    PlayClick();
    GetData();
}

void RankForm::OnBackClick() {
    PlayClick();
    Hide();
}

void RankForm::OnPressBack() {
    // While the game's loading cover shows, the back action is swallowed and the form stays open;
    // the form's own loadingNode does not block it.
    if (game->IsShowLoadingNode())
        return;
    Hide();
}

}  // namespace GAME
