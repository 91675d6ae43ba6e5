/*
 * Builds two leaderboard views, a short strip of challenge rows and the full ranking panel, and
 * leaves pointers to their changing parts in the fields of the components that run them. Strip and
 * Rank are the entry points, and clicks are bound to components that already exist. Rows of both
 * views get the same face, whose offsets are derived from the row's size. Positions are measured
 * from the parent's centre with y upward, so an edge appears as half a size.
 */
#include "app/RankBuilder.h"

#include <string>

#include "app/SceneKit.h"
#include "app/WidgetBuilder.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "screens/ChallengeItem.h"
#include "screens/GameMenuChallenge.h"
#include "screens/RankForm.h"
#include "screens/RankItem.h"
#include "screens/Rotate.h"

namespace GAME {

namespace {

using engine::Vec2;
using engine::Vec3;
using W = WidgetBuilder;

constexpr Vec2 STRIP_ROW{560, 60};
constexpr float STRIP_PITCH = 66;
constexpr float STRIP_TITLE = 44;  // the strip's heading above its rows
constexpr Vec2 RANK_ROW{572, 72};
constexpr float RANK_PITCH = 78;
constexpr float LIST_TOP = 290;  // of the ranking list, in the panel
constexpr float LIST_BOTTOM = -270;
// The notice band has to fit between the list's lower edge at -270 and the own row's upper edge at
// -388 + 36 = -352. The 60-high retry button, the tallest thing in it, spans -282 to -342, so
// moving any of these constants means checking the others.
constexpr float NOTICE_Y = -312;
constexpr float OWN_ROW_Y = -388;
constexpr float RANK_SLOT = 64;     // the place or the medal, at a row's left
constexpr float SCORE_WIDTH = 150;  // right-aligned, before the row's button slot
// Width over height. In a ranking row the medal is 72 * 0.86 = 61.9 high and so 48.5 wide, which
// fits the 64-wide slot.
constexpr float MEDAL_ASPECT = 72.0f / 92.0f;

// The row's square slot at its right end, where its button goes.
float ButtonX(Vec2 row) {
    // The slot is as wide as the row is high and sits 6 in from the right edge. Both row sizes
    // give the same centre: 280 - 30 - 6 and 286 - 36 - 6 are both 244.
    return row.x * 0.5f - row.y * 0.5f - 6;
}

// The face every row shows: a medal or a place at the left, the name, the score before the
// button slot at the right.
void Face(SceneKit& kit, RankRow& row, Vec2 size, float textSize) {
    // The row component must already be on its node, since the parts are created under that node
    // and stored in the component's fields.
    engine::Node* node = &row.GetNode();
    const float slotX = -size.x * 0.5f + 14 + RANK_SLOT * 0.5f;
    const float medalHeight = size.y * 0.86f;
    engine::Node** medals[] = {&row.rank1Node, &row.rank2Node, &row.rank3Node};
    // The three medals and the place label share one slot, and nothing here picks which of them
    // shows. The place number also forms the name used for both node and sprite, such as medal_2.
    for (int place = 1; place <= 3; ++place) {
        const std::string name = "medal_" + std::to_string(place);
        *medals[place - 1] =
            &kit.Image(name, node, name, {slotX, 0, 0}, {medalHeight * MEDAL_ASPECT, medalHeight})
                 ->GetNode();
    }
    const float textHeight = size.y * 0.7f;
    row.rankLabel = W::PanelText(kit, node,
                                 {.name = "Rank",
                                  .text = "?",
                                  .position = {slotX, 0, 0},
                                  .size = {RANK_SLOT, textHeight},
                                  .fontSize = textSize});
    // The name takes whatever width is left between the place slot and the score, with gaps of 12.
    // In a 572x72 row it runs from -196 to 40, the score from 52 to 202 and the button slot from
    // 208 to 280. A larger SCORE_WIDTH therefore shortens the name, not the button slot.
    const float nameLeft = slotX + RANK_SLOT * 0.5f + 12;
    const float scoreRight = ButtonX(size) - size.y * 0.5f - 6;
    const float nameRight = scoreRight - SCORE_WIDTH - 12;
    row.nameLabel = W::PanelText(kit, node,
                                 {.name = "Name",
                                  .text = "???",
                                  .position = {(nameLeft + nameRight) * 0.5f, 0, 0},
                                  .size = {nameRight - nameLeft, textHeight},
                                  .fontSize = textSize});
    row.nameLabel->SetAlign(engine::TextAlign::Left);
    row.scoreLabel = W::PanelText(kit, node,
                                  {.name = "Score",
                                   .text = "???",
                                   .position = {scoreRight - SCORE_WIDTH * 0.5f, 0, 0},
                                   .size = {SCORE_WIDTH, textHeight},
                                   .fontSize = textSize});
    row.scoreLabel->SetAlign(engine::TextAlign::Right);
    row.textSize = textSize;
}

ChallengeItem* StripRow(SceneKit& kit, engine::Node* strip, int index, float y) {
    // The button comes first because it supplies the node that ChallengeItem is added to; its
    // click can only be bound afterwards, when there is an item to call.
    engine::Button* button = W::Button(kit, strip,
                                       {.name = "Row" + std::to_string(index),
                                        .sprite = "row_bg",
                                        .position = {0, y, 0},
                                        .size = STRIP_ROW,
                                        .click = {}});  // bound below, once the row exists
    engine::Node* node = &button->GetNode();
    auto* item = node->AddComponent<ChallengeItem>();
    GAME_CLICK(ChallengeItem, OnClick, item).BindTo(*button);
    Face(kit, *item, STRIP_ROW, 26);
    // The whole row is the button; the badge only says what a tap does.
    const float badge = STRIP_ROW.y * 0.8f;
    // A plain image without a click of its own. At 48 square it leaves 6 free on each side of the
    // 60-wide slot.
    engine::Node* go =
        &kit.Image("Go", node, "button_round_green", {ButtonX(STRIP_ROW), 0, 0}, {badge, badge})
             ->GetNode();
    kit.Image("Icon", go, "icon_play", {2, 2, 0}, Vec2{badge, badge} * 0.55f);
    return item;
}

RankItem* RankRowItem(SceneKit& kit, engine::Node* parent, std::string_view name,
                      std::string_view sprite, float y) {
    // Serves both the scrolling list and the player's own row, so it adds no button; each caller
    // places its own. The name may view a temporary string, as it does in List, and is valid only
    // during the call.
    engine::Node* node = &kit.Image(name, parent, sprite, {0, y, 0}, RANK_ROW)->GetNode();
    auto* item = node->AddComponent<RankItem>();
    Face(kit, *item, RANK_ROW, 28);
    return item;
}

void Tabs(SceneKit& kit, engine::Node* panel, RankForm& form) {
    // Each entry ties a tab's handler to the addresses of the two form fields that receive its
    // faces, so the loop can fill the form without naming a tab. A new tab needs an entry here,
    // its own pair of fields and room in the row.
    const struct {
        const char* name;
        const char* label;
        ClickBinding click;
        engine::Node** on;
        engine::Node** off;
    } tabs[] = {
        {"Day", "TODAY", GAME_CLICK(RankForm, OnDayClick, &form), &form.buttonDayOn,
         &form.buttonDayOff},
        {"Week", "WEEK", GAME_CLICK(RankForm, OnWeekClick, &form), &form.buttonWeekOn,
         &form.buttonWeekOff},
        {"AllTime", "ALL TIME", GAME_CLICK(RankForm, OnAllTimeClick, &form), &form.buttonAllTimeOn,
         &form.buttonAllTimeOff},
    };
    constexpr Vec2 TAB{176, 62};
    constexpr float STEP = 188;
    // Starting one step left of centre puts the three tabs at -188, 0 and 188, with gaps of 12
    // between them; the start fits exactly three.
    float x = -STEP;
    for (const auto& tab : tabs) {
        // Compares addresses, which works because the loop takes each entry by reference; a copy
        // would never match the first element and no tab would start selected.
        const bool selected = &tab == &tabs[0];  // today's board shows first
        // The button itself is only the touch area; its two faces take turns above it.
        engine::Button* button = W::Button(kit, panel,
                                           {.name = tab.name,
                                            .sprite = "white",
                                            .position = {x, 338, 0},
                                            .size = TAB,
                                            .click = tab.click});
        engine::Node* node = &button->GetNode();
        // Full transparency hides the white sprite while the button's node stays active beneath
        // its faces.
        node->FindComponent<engine::Image>()->SetColor({1, 1, 1, 0});
        *tab.off = &kit.Image("Off", node, "tab_off", {}, TAB)->GetNode();
        *tab.on = &kit.Image("On", node, "tab_on", {}, TAB)->GetNode();
        // Created after both faces so that it is drawn over whichever one is on; one label serves
        // both states.
        W::Title(kit, node,
                 {.name = "Label",
                  .text = tab.label,
                  .position = {0, 2, 0},
                  .size = {TAB.x - 20, 44},
                  .fontSize = 28});
        (*tab.on)->SetActiveFlag(selected);
        (*tab.off)->SetActiveFlag(!selected);
        x += STEP;
    }
}

void List(SceneKit& kit, engine::Node* panel, RankForm& form) {
    // 290 down to -270 gives a 560-high window centred at 10, which shows a little over seven rows
    // at a pitch of 78.
    const float height = LIST_TOP - LIST_BOTTOM;
    kit.Panel("ListBack", panel, W::INK.WithAlpha(0.07f), {0, (LIST_TOP + LIST_BOTTOM) * 0.5f, 0},
              {RANK_ROW.x + 12, height});
    engine::Node* viewport =
        kit.Node("List", panel, {0, (LIST_TOP + LIST_BOTTOM) * 0.5f, 0}, {RANK_ROW.x + 12, height});
    // The mask takes the touches between and beside the rows' buttons, so they scroll the list.
    viewport->AddComponent<engine::RectMask>()->SetRaycastTarget(true);
    form.rankScrollView = viewport->AddComponent<engine::ScrollList>();
    // Rows are placed downward from the content's y 0, which acts as its top edge, so the node
    // starts with no height of its own.
    engine::Node* content = kit.Node("Content", viewport, {}, {RANK_ROW.x, 0});
    form.rankScrollView->SetContent(content);
    for (int i = 0; i < RankBuilder::RANK_ROWS; ++i) {
        // Each row has a gap of 6 above it: row 0 is centred at -42 and spans -6 to -78, row 1 at
        // -120 spans -84 to -156. The first n rows thus take 78 * n of content height.
        const float y = -(RANK_PITCH - RANK_ROW.y) - RANK_PITCH * float(i) - RANK_ROW.y * 0.5f;
        RankItem* item = RankRowItem(kit, content, "Row" + std::to_string(i), "row_bg", y);
        const float size = RANK_ROW.y * 0.84f;
        W::Button(kit, &item->GetNode(),
                  {.name = "Challenge",
                   .sprite = "button_round_green",
                   .icon = "icon_play",
                   .position = {ButtonX(RANK_ROW), 0, 0},
                   .size = {size, size},
                   .click = GAME_CLICK(RankItem, OnChallengeClick, item)});
        // The form is given only the scroll list, not the rows; they are the content's children,
        // created in index order and hidden until needed.
        item->GetNode().SetActiveFlag(false);
    }
    // With every row hidden there is nothing to scroll, so the height starts at zero and has to
    // follow the number of rows shown.
    form.rankScrollView->SetContentHeight(0);
}

// The notice and its retry button share a band between the list and the player's own row, so
// a stored board can show above them.
void NoConnection(SceneKit& kit, engine::Node* panel, RankForm& form) {
    form.noInternetNode =
        &kit.Image("NoInternet", panel, "toast_bg", {0, NOTICE_Y, 0}, {RANK_ROW.x, 56})->GetNode();
    kit.Image("Icon", form.noInternetNode, "icon_no_internet", {-RANK_ROW.x * 0.5f + 40, 0, 0},
              {42, 42});
    engine::Text* text = W::Title(kit, form.noInternetNode,
                                  {.name = "Text",
                                   .text = "No connection",
                                   .position = {-60, 0, 0},
                                   .size = {280, 44},
                                   .fontSize = 28});
    text->SetAlign(engine::TextAlign::Left);
    // The button is a sibling of the notice, not its child, so the two are shown and hidden
    // separately. It covers x 101 to 281, right of the text box that ends at 80.
    form.retryButtonNode = &W::Button(kit, panel,
                                      {.name = "Retry",
                                       .sprite = "button_blue",
                                       .icon = "icon_retry",
                                       .label = "RETRY",
                                       .position = {RANK_ROW.x * 0.5f - 95, NOTICE_Y, 0},
                                       .size = {180, 60},
                                       .click = GAME_CLICK(RankForm, OnRefreshClick, &form)})
                                ->GetNode();
}

}  // namespace

GameMenuChallenge* RankBuilder::Strip(SceneKit& kit, engine::Node* parent, float top) {
    // The parameter top is the strip's upper edge in its parent, while nodes are placed by their
    // centre, hence the half height taken off it below.
    const float height = STRIP_TITLE + STRIP_PITCH * STRIP_ROWS;
    engine::Node* strip =
        kit.Node("ChallengeStrip", parent, {0, top - height * 0.5f, 0}, {STRIP_ROW.x, height});
    auto* challenge = strip->AddComponent<GameMenuChallenge>();
    W::Title(kit, strip,
             {.name = "Title",
              .text = "BEAT TODAY'S BEST",
              .position = {0, height * 0.5f - STRIP_TITLE * 0.5f, 0},
              .size = {STRIP_ROW.x, STRIP_TITLE},
              .fontSize = 30});
    for (int i = 0; i < STRIP_ROWS; ++i) {
        // Measured from the strip's upper edge, row 0 is centred 44 + 33 = 77 down and row 1 at
        // 143. A 60-high row in its 66 pitch keeps 3 free above and below, and the last pitch ends
        // exactly at the strip's lower edge.
        const float y = height * 0.5f - STRIP_TITLE - STRIP_PITCH * float(i) - STRIP_PITCH * 0.5f;
        challenge->challengeItems.push_back(StripRow(kit, strip, i, y));
    }
    return challenge;
}

void RankBuilder::Rank(SceneKit& kit, engine::Node* panel, RankForm& form) {
    const Vec2 half = RANK_PANEL * 0.5f;
    W::Button(kit, panel,
              {.name = "Back",
               .sprite = "button_round_orange",
               .icon = "icon_back",
               .position = {-half.x + 62, half.y - 78, 0},
               .size = {86, 86},
               .click = GAME_CLICK(RankForm, OnBackClick, &form)});
    Tabs(kit, panel, form);
    List(kit, panel, form);
    NoConnection(kit, panel, form);
    // The player's own row belongs to the panel rather than the list's content, so it stays in
    // place while the list scrolls.
    form.myRankItem = RankRowItem(kit, panel, "Me", "row_bg_me", OWN_ROW_Y);
    const float size = RANK_ROW.y * 0.84f;
    // ButtonX is relative to the row's centre; it also holds in the panel because the own row sits
    // at x 0. Hiding that row does not hide this button, so both appear in the loop below.
    form.editButtonNode = &W::Button(kit, panel,
                                     {.name = "Edit",
                                      .sprite = "button_round_blue",
                                      .icon = "icon_edit",
                                      .position = {ButtonX(RANK_ROW), OWN_ROW_Y, 0},
                                      .size = {size, size},
                                      .click = GAME_CLICK(RankForm, OnEditClick, &form)})
                               ->GetNode();
    form.loadingNode = &kit.Image("Loading", panel, "loading_spinner",
                                  {0, (LIST_TOP + LIST_BOTTOM) * 0.5f, 0}, {96, 96})
                            ->GetNode();
    form.loadingNode->AddComponent<TROX::Rotate>()->rotationSpeed = -300;
    // Runs last because it dereferences pointers set by the steps above. Of what this method adds,
    // the back button, the tabs and the empty list remain visible.
    for (engine::Node* hidden : {&form.myRankItem->GetNode(), form.editButtonNode,
                                 form.noInternetNode, form.retryButtonNode, form.loadingNode}) {
        hidden->SetActiveFlag(false);
    }
}

}  // namespace GAME
