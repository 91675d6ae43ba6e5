/*
 * Routes sounds to the backend's Do hooks and keeps a journal of their labels. One-shots and
 * background starts pass through Record, which stores a label's index in a ring; Journal unrolls
 * the ring into strings, and TakeJournal empties it as well.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

void Audio::SetJournalEnabled(bool on) {
    journalEnabled_ = on;
    if (on) {
        journal_.reserve(JOURNAL_LIMIT);
        labels_.reserve(64);  // more than the game's distinct sounds
    }
}

void Audio::Record(std::string_view label) {
    if (!journalEnabled_)
        return;
    const auto known = std::find(labels_.begin(), labels_.end(), label);
    const auto index = std::uint32_t(known - labels_.begin());
    if (known == labels_.end())
        labels_.emplace_back(label);
    if (journal_.size() < JOURNAL_LIMIT) {
        journal_.push_back(index);
    } else {
        // The ring is full, so the oldest entry is overwritten: with journalStart_ at 5, slot 5
        // takes the new index and slot 6 becomes the oldest.
        journal_[journalStart_] = index;
        journalStart_ = (journalStart_ + 1) % JOURNAL_LIMIT;
    }
}

std::vector<std::string> Audio::Journal() const {
    std::vector<std::string> entries;
    entries.reserve(journal_.size());
    // An empty journal skips the loop, so the modulo never divides by zero.
    for (std::size_t i = 0; i < journal_.size(); ++i)
        entries.push_back(labels_[journal_[(journalStart_ + i) % journal_.size()]]);
    return entries;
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
    std::vector<std::string> taken = Journal();
    // labels_ stays, so sounds already heard need no new string.
    journal_.clear();
    journalStart_ = 0;
    return taken;
}

}  // namespace engine
