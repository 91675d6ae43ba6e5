/*
 * Shows the saved sound and music choices as button faces and flips them on a press. After
 * showing, the on face's active flag serves as the current state, so a press reads it, updates
 * both faces and passes the new value to the music object.
 */
#include "screens/SwitchesView.h"

#include "core/Music.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "screens/Game.h"

namespace GAME {

void SwitchesView::OnEnabled() {
    ShowFaces(soundOnNode, soundOffNode, SaveData::IsSound());
    ShowFaces(musicOnNode, musicOffNode, SaveData::IsMusic());
}

void SwitchesView::OnMusicClick() {
    PlayClick();
    // The opposite of the face now showing, not a fresh read of the saved choice.
    const bool on = !musicOnNode->ActiveFlag();
    ShowFaces(musicOnNode, musicOffNode, on);
    music->SetMusic(on);
}

void SwitchesView::OnSoundClick() {
    PlayClick();  // heard or not by the switch as it was
    const bool on = !soundOnNode->ActiveFlag();
    ShowFaces(soundOnNode, soundOffNode, on);
    music->SetSound(on);
}

void SwitchesView::OnRateClick() {
    game->RateGame();
}

void SwitchesView::ShowFaces(engine::Node* onNode, engine::Node* offNode, bool on) {
    onNode->SetActiveFlag(on);
    offNode->SetActiveFlag(!on);
}

}  // namespace GAME
