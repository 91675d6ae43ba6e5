#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Audio playback: named one-shot clips that overlap freely, and one looping background source
// with pause and resume. When the journal is on, what really played is kept in it (by the label
// the caller gives, e.g. the sound player's operation) so that scripted sessions and tests can
// see it. Entries are held as indexes into the distinct labels heard, in room reserved once, so
// that recording a sound in play never reaches the heap. A journal nobody takes keeps only the
// latest JOURNAL_LIMIT entries: far more than a session plays between two dumps (a 10-minute game
// plays a few thousand), so a dump misses none, while a soak that never dumps stays bounded.
class Audio {
  public:
    // 4 MB of room, whose pages are touched only as entries fill them.
    static constexpr std::size_t JOURNAL_LIMIT = 1'048'576;

    virtual ~Audio() = default;

    void PlayOneShot(std::string_view clip, float volume, std::string_view label);
    // Starts the background loop, or resumes it where it was paused.
    void PlayBackground(std::string_view clip, std::string_view label);
    void PauseBackground();
    bool IsBackgroundPlaying() const { return backgroundPlaying_; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    void SetJournalEnabled(bool on);
    // What the journal holds, oldest first.
    std::vector<std::string> Journal() const;
    std::vector<std::string> TakeJournal();

  protected:
    virtual void DoPlayOneShot(std::string_view clip, float volume) = 0;
    virtual void DoPlayBackground(std::string_view clip) = 0;
    virtual void DoPauseBackground() = 0;
    virtual void DoSetMasterVolume(float volume) = 0;

  private:
    void Record(std::string_view label);

    bool journalEnabled_ = false;
    std::vector<std::string> labels_;     // each label once, in the order first heard
    std::vector<std::uint32_t> journal_;  // a ring of indexes into labels_
    std::size_t journalStart_ = 0;        // the oldest entry once the ring is full
    bool backgroundPlaying_ = false;
    float masterVolume_ = 1;
};

}  // namespace engine
