#include "screens/SwitchesView.h"

#include "core/Music.h"
#include "engine/Node.h"
#include "persistence/SaveData.h"
#include "screens/Game.h"

namespace GAME {

void SwitchesView::OnEnable() {
    ShowFaces(soundOnNode, soundOffNode, SaveData::IsSound());
    ShowFaces(musicOnNode, musicOffNode, SaveData::IsMusic());
}

void SwitchesView::OnMusicClick() {
    PlayClick();
    const bool on = !musicOnNode->ActiveSelf();
    ShowFaces(musicOnNode, musicOffNode, on);
    music->SetMusic(on);
}

void SwitchesView::OnSoundClick() {
    PlayClick();  // heard or not by the switch as it was
    const bool on = !soundOnNode->ActiveSelf();
    ShowFaces(soundOnNode, soundOffNode, on);
    music->SetSound(on);
}

void SwitchesView::OnRateClick() {
    game->RateGame();
}

void SwitchesView::ShowFaces(engine::Node* onNode, engine::Node* offNode, bool on) {
    onNode->SetActive(on);
    offNode->SetActive(!on);
}

}  // namespace GAME
