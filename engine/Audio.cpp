#include "engine/Audio.h"

namespace engine {

void Audio::Record(std::string_view label) {
    if (journalEnabled_)
        journal_.emplace_back(label);
}

void Audio::PlayOneShot(std::string_view clip, float volume, std::string_view label) {
    Record(label);
    DoPlayOneShot(clip, volume);
}

void Audio::PlayBackground(std::string_view clip, std::string_view label) {
    if (backgroundPlaying_)
        return;
    backgroundPlaying_ = true;
    Record(label);
    DoPlayBackground(clip);
}

void Audio::PauseBackground() {
    if (!backgroundPlaying_)
        return;
    backgroundPlaying_ = false;
    DoPauseBackground();
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    DoSetMasterVolume(volume);
}

std::vector<std::string> Audio::TakeJournal() {
    std::vector<std::string> taken;
    taken.swap(journal_);
    return taken;
}

}  // namespace engine
