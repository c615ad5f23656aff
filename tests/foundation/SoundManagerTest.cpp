/*
 * Checks the sound manager's two stored switches and what it sends to the audio device. The test
 * world records audio entries instead of playing them, and an event log reports the same actions
 * by name. Switching off does not stop clips from starting; they start at volume 0. Clips come
 * from the services builder, so a manager made without it stays silent.
 */
#include "foundation/SoundManager.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace nebrix {
namespace {

using platform::Prefs;
using SN = SoundType::SoundName;

class SoundManagerTest : public testing::TestWorld {
protected:
    // Building the services may leave audio entries and events behind; both records are emptied so
    // that a test sees only its own.
    SoundManager* Build() {
        BuildPersistentServices();
        audio().entries.clear();
        platform::EventLog::Drain();
        return SoundManager::Instance();
    }
    // Needs at least one entry, as back() on an empty list is undefined.
    const platform::RecordingAudio::Entry& Last() { return audio().entries.back(); }
};

TEST_F(SoundManagerTest, FirstStartTurnsBothSwitchesOnAndStoresThem) {
    SoundManager* s = Build();
    EXPECT_TRUE(s->sound_on);
    EXPECT_TRUE(s->music_on);
    // The fallback -1 would show if the key had not been written, so this proves the 1 was stored.
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 1);
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 1);
}

// Exactly 1 means on; 2 and -1 read as off although they are not zero.
TEST_F(SoundManagerTest, OnlyAStoredOneReadsAsOn) {
    struct Case {
        int stored;
        bool on;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Prefs::SetInt("sound_on", c.stored);
        Prefs::SetInt("music_on", c.stored);
        SoundManager* s = platform::CreateObject("s")->AddComponent<SoundManager>();
        // The switches are read again here, after the values of this case were stored.
        s->CheckSoundState();
        s->CheckMusicState();
        EXPECT_EQ(s->sound_on, c.on) << c.stored;
        EXPECT_EQ(s->music_on, c.on) << c.stored;
        EXPECT_EQ(Prefs::GetInt("sound_on"), c.stored);  // reading never rewrites
    }
}

TEST_F(SoundManagerTest, EffectsPlayTheirSlotAndReportTheVolumeUsed) {
    SoundManager* s = Build();
    s->PlaySound(SN::WrongCard, 1);
    s->PlaySound(SN::MoreCard, 0.5f);
    auto events = platform::EventLog::Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["type"], "sound");
    EXPECT_EQ(events[0]["name"], "WrongCard");
    EXPECT_EQ(events[0]["volume"], 1.0);
    EXPECT_EQ(events[1]["name"], "MoreCard");
    EXPECT_EQ(events[1]["volume"], 0.5);
}

TEST_F(SoundManagerTest, WithSoundOffTheClipStillStartsSilently) {
    SoundManager* s = Build();
    s->MuteSound();
    EXPECT_EQ(Prefs::GetInt("sound_on"), 0);
    s->PlaySound(SN::Win, 1);
    ASSERT_EQ(audio().entries.size(), 1u);
    EXPECT_EQ(Last().name, "Win");
    EXPECT_EQ(Last().volume, 0);
    s->ResumeSound();
    EXPECT_EQ(audio().entries.size(), 1u);  // the silent clip is not replayed
    s->PlaySound(SN::Win, 1);
    EXPECT_EQ(Last().volume, 1);
}

TEST_F(SoundManagerTest, EmptySlotsAndUnknownValuesPlayNothing) {
    SoundManager* s = Build();
    // An empty clip slot must be skipped, just like the value 99, which names no sound at all.
    s->lose = nullptr;
    s->PlaySound(SN::Lose, 1);
    s->PlaySound(static_cast<SN>(99), 1);
    EXPECT_TRUE(audio().entries.empty());
}

// Streak numbers count from 1 and are capped at 15: 20 plays the same clip as 15.
TEST_F(SoundManagerTest, StreaksPastTheLastClipRepeatIt) {
    SoundManager* s = Build();
    s->PlayWinTreak(1, 1);
    s->PlayWinTreak(15, 1);
    s->PlayWinTreak(20, 1);
    ASSERT_EQ(audio().entries.size(), 3u);
    EXPECT_EQ(audio().entries[0].name, "Streak1");
    EXPECT_EQ(audio().entries[1].name, "Streak15");
    EXPECT_EQ(audio().entries[2].name, "Streak15");
    s->PlaySound(SN::Streak3, 1);
    EXPECT_EQ(Last().name, "Streak3");
}

TEST_F(SoundManagerTest, MusicOffInHomeKeepsTheLevelMusicSilentUntilSwitchedOn) {
    SoundManager* s = Build();
    s->PlayMusicHome(0.5f);
    EXPECT_EQ(Last().kind, "music");
    EXPECT_EQ(Last().name, "home");
    s->MuteMusic();
    EXPECT_EQ(Prefs::GetInt("music_on"), 0);
    // Muted music is still started, at volume 0, and the requested 0.5 is remembered.
    s->PlayMusicGame(0.5f);
    EXPECT_EQ(Last().kind, "music");
    // Searching backwards from position 0 finds "game" only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(Last().name.rfind("game", 0), 0u);
    EXPECT_EQ(Last().volume, 0);
    EXPECT_TRUE(s->mMusicSource->loop);
    s->ResumeMusic();
    // Switching on raises the volume of the track already running to 0.5; a restart would have
    // been recorded as "music".
    EXPECT_EQ(Last().kind, "music_volume");
    EXPECT_EQ(Last().volume, 0.5f);
}

// The event carries the plain group name "game", while the audio entry names a particular clip
// that begins with it.
TEST_F(SoundManagerTest, MusicEventNamesTheTrackGroup) {
    SoundManager* s = Build();
    s->PlayMusicGame(0.5f);
    auto events = platform::EventLog::Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["type"], "music");
    EXPECT_EQ(events.back()["name"], "game");
    EXPECT_EQ(events.back()["volume"], 0.5);
}

// The services are not built here, so each clip slot is empty and every play request has to return
// without an entry.
TEST_F(SoundManagerTest, ManagerMadeOnDemandHasNoClipsAndPlaysNothing) {
    SoundManager* s = SoundManager::Instance();
    s->PlaySound(SN::Win, 1);
    s->PlayWinTreak(3, 1);
    s->PlayMusicHome(0.5f);
    s->PlayMusicGame(0.5f);
    EXPECT_TRUE(audio().entries.empty());
}

}  // namespace
}  // namespace nebrix
