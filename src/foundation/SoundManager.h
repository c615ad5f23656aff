#pragma once

// Effects and music, with the two switches the settings popup turns. The switches are read from
// the preferences once, when the manager wakes; afterwards only the mute/resume calls change them
// (and store the new value at once). With sound off an effect still plays, at volume 0.

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

#include <vector>

namespace nebrix {

class SoundManager : public Singleton<SoundManager> {
    NEBRIX_CLASS(SoundManager)
public:
    platform::AudioClipPtr clickButton, openPopup, closePopup, solvingCard, wrongCard, addMoreCard,
        flipCard, bomCountDown, bomExplosion, win, lose, booster, missingCard, rocketFly,
        luckyWheelRotate, receiveReward, twin, unlockCard, faildGame, clearLock;
    std::vector<platform::AudioClipPtr> treakClip;  // entry k-1 sounds a streak of k
    std::vector<platform::AudioClipPtr> homeMusic;
    std::vector<platform::AudioClipPtr> gameMusic;

    bool sound_on = true;
    bool music_on = true;

    platform::Ref<platform::AudioSource> mAudioSource;  // effects, played once and overlapping
    platform::Ref<platform::AudioSource> mMusicSource;  // music, looping

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void CheckSoundState();
    void CheckMusicState();
    void MuteSound();
    void ResumeSound();
    void MuteMusic();
    void ResumeMusic();
    void PlayMusicHome(float volume);
    void PlayMusicGame(float volume);
    void PlaySound(SoundType::SoundName soundName, float volume);
    void PlayWinTreak(int winTreakCount, float volume);

    // The slot a sound name plays; null for a value without one.
    const platform::AudioClipPtr* Slot(SoundType::SoundName soundName) const;

private:
    void EnsureSources();
    void PlayMusic(const platform::AudioClipPtr& clip, float volume);
};

}  // namespace nebrix
