/*
 * Drives the headless audio device alone to fix the journal's rules. Entries are the labels given
 * as the last argument, not the clip names, and they are recorded only while the journal is
 * enabled. Journal looks at the list, TakeJournal hands it over and empties it, and a full journal
 * gives up its oldest entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessAudio.h"

namespace {

using Labels = std::vector<std::string>;

TEST(AudioJournalTest, KeepsWhatPlayedInOrderUntilTakenAndNothingWhenOff) {
    engine::HeadlessAudio audio;
    // Played before the journal is enabled, so it must not turn up later either.
    audio.PlayOneShot("shoot", 1, "PlayShoot");
    audio.SetJournalEnabled(true);
    audio.PlayBackground("loop", "Background");
    audio.PlayOneShot("shoot", 1, "PlayShoot");
    audio.PlayOneShot("combo", 1, "PlayCombo(3)");
    audio.PlayOneShot("shoot", 1, "PlayShoot");
    EXPECT_EQ(audio.Journal(), (Labels{"Background", "PlayShoot", "PlayCombo(3)", "PlayShoot"}));
    EXPECT_EQ(audio.TakeJournal(),
              (Labels{"Background", "PlayShoot", "PlayCombo(3)", "PlayShoot"}));
    EXPECT_TRUE(audio.TakeJournal().empty());
    audio.PlayOneShot("alert", 1, "PlayAlertNewBall");
    EXPECT_EQ(audio.TakeJournal(), (Labels{"PlayAlertNewBall"}));
}

TEST(AudioJournalTest, ANeverTakenJournalKeepsTheLatestEntriesOldestFirst) {
    engine::HeadlessAudio audio;
    audio.SetJournalEnabled(true);
    const std::size_t extra = 3;
    // Labels repeat every seven entries, so a list shifted by one or two places would show the
    // wrong label at its ends.
    for (std::size_t i = 0; i < engine::Audio::JOURNAL_LIMIT + extra; ++i)
        audio.PlayOneShot("clip", 1, "Sound" + std::to_string(i % 7));
    const Labels kept = audio.TakeJournal();
    ASSERT_EQ(kept.size(), engine::Audio::JOURNAL_LIMIT);
    // Three entries too many push out numbers 0 to 2, which leaves number 3, "Sound3", as the
    // oldest.
    EXPECT_EQ(kept.front(), "Sound" + std::to_string(extra % 7));
    EXPECT_EQ(kept.back(),
              "Sound" + std::to_string((engine::Audio::JOURNAL_LIMIT + extra - 1) % 7));
    audio.PlayOneShot("clip", 1, "After");  // a taken journal starts again from empty
    EXPECT_EQ(audio.TakeJournal(), (Labels{"After"}));
}

}  // namespace
