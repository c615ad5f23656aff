/*
 * Plays one-shot effects and a music track through two audio sources on the manager's own object.
 * Callers name an effect, Slot maps the name to a clip field and PlaySound plays it; the home and
 * game calls choose a clip for the one music source, so starting either replaces the other. Each
 * switch is held twice, in the preferences and in a flag, and the mute and resume calls write
 * both. Awake creates the sources and reads the switches, and until then the play calls return
 * without a sound unless a source was already assigned.
 */
#include "foundation/SoundManager.h"

#include "foundation/GameConfig.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

#include <algorithm>

namespace nebrix {

using platform::AudioClipPtr;
using platform::Prefs;
using SN = SoundType::SoundName;

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    KeepAcrossScenes();
    EnsureSources();
    CheckSoundState();
    CheckMusicState();
}

// Adds a source only where the Ref is empty, so one assigned beforehand is kept. Music needs its
// own source because its volume, loop flag and Stop must not touch the effects.
void SoundManager::EnsureSources() {
    if (!mAudioSource) mAudioSource = gameObject()->AddComponent<platform::AudioSource>();
    if (!mMusicSource) {
        auto* music = gameObject()->AddComponent<platform::AudioSource>();
        music->music = true;
        music->loop = true;
        mMusicSource = music;
    }
}

namespace {
// Only a stored 1 means on; a missing key is a first start, which turns the switch on.
bool ReadSwitch(std::string_view key) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, 1);
        return true;
    }
    return Prefs::GetInt(key, 0) == 1;
}
}  // namespace

void SoundManager::CheckSoundState() {
    sound_on = ReadSwitch(GameConfig::SOUND_ON);
}

void SoundManager::CheckMusicState() {
    music_on = ReadSwitch(GameConfig::MUSIC_ON);
}

void SoundManager::MuteSound() {
    Prefs::SetInt(GameConfig::SOUND_ON, 0);
    sound_on = false;
}

void SoundManager::ResumeSound() {
    Prefs::SetInt(GameConfig::SOUND_ON, 1);
    sound_on = true;
}

void SoundManager::MuteMusic() {
    Prefs::SetInt(GameConfig::MUSIC_ON, 0);
    music_on = false;
    // Turns the volume down instead of stopping the source, so ResumeMusic only has to raise it
    // again and need not choose or restart a track.
    if (mMusicSource) mMusicSource->SetVolume(0);
}

void SoundManager::ResumeMusic() {
    Prefs::SetInt(GameConfig::MUSIC_ON, 1);
    music_on = true;
    // The level is fixed at 0.5, whatever volume the track was started with: one started at 0.8,
    // muted and resumed goes on at 0.5.
    if (mMusicSource) mMusicSource->SetVolume(0.5f);
}

void SoundManager::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (!mMusicSource || !clip) return;
    mMusicSource->Stop();
    mMusicSource->clip = clip;
    // With music off the track still starts, silently, so a later ResumeMusic has something to
    // bring up.
    mMusicSource->SetVolume(music_on ? volume : 0);
    mMusicSource->Play();
}

void SoundManager::PlayMusicHome(float volume) {
    if (homeMusic.empty()) return;
    PlayMusic(homeMusic.front(), volume);
}

void SoundManager::PlayMusicGame(float volume) {
    if (gameMusic.empty()) return;
    int i = platform::Random::Range(0, static_cast<int>(gameMusic.size()));
    PlayMusic(gameMusic[static_cast<size_t>(i)], volume);
}

// Returns the address of the field, which gives two kinds of nothing: a null pointer when the name
// has no slot, and a pointer to an empty clip when the slot was never filled. PlaySound tests for
// both.
const AudioClipPtr* SoundManager::Slot(SN soundName) const {
    switch (soundName) {
        case SN::ClickButton:
            return &clickButton;
        case SN::OpenPopup:
            return &openPopup;
        case SN::ClosePopup:
            return &closePopup;
        case SN::SolvingCard:
            return &solvingCard;
        case SN::WrongCard:
            return &wrongCard;
        case SN::MoreCard:
            return &addMoreCard;
        case SN::FlipCard:
            return &flipCard;
        case SN::BomCountDown:
            return &bomCountDown;
        case SN::Booster:
            return &booster;
        case SN::Win:
            return &win;
        case SN::Lose:
            return &lose;
        case SN::TwinCard:
            return &twin;
        case SN::MissingCard:
            return &missingCard;
        case SN::ReceiveReward:
            return &receiveReward;
        case SN::RocketFly:
            return &rocketFly;
        case SN::LuckyRotate:
            return &luckyWheelRotate;
        case SN::UnlockCard:
            return &unlockCard;
        case SN::FaildGame:
            return &faildGame;
        case SN::BomExplosion:
            return &bomExplosion;
        case SN::ClearLock:
            return &clearLock;
        default:
            break;
    }
    // Streak names map by distance from Streak1: Streak4 is 14, 14 - 11 = 3, so it plays
    // treakClip[3]. A list too short for the name gives null, not its last clip.
    int n = static_cast<int>(soundName);
    int first = static_cast<int>(SN::Streak1);
    if (n >= first && n <= static_cast<int>(SN::Streak15)) {
        auto k = static_cast<size_t>(n - first);
        return k < treakClip.size() ? &treakClip[k] : nullptr;
    }
    return nullptr;
}

void SoundManager::PlaySound(SN soundName, float volume) {
    const AudioClipPtr* slot = Slot(soundName);
    if (!slot || !*slot || !mAudioSource) return;
    mAudioSource->PlayOneShot(*slot, sound_on ? volume : 0);
}

void SoundManager::PlayWinTreak(int winTreakCount, float volume) {
    if (treakClip.empty() || !mAudioSource || winTreakCount < 1) return;
    // Long streaks stay on the last clip: with 15 clips, a streak of 20 gives k = 15 and plays
    // entry 14. The test for counts below 1 has to come first, since a negative count would turn
    // into a huge size_t and zero would make k - 1 wrap round.
    size_t k = std::min(static_cast<size_t>(winTreakCount), treakClip.size());
    const AudioClipPtr& clip = treakClip[k - 1];
    if (clip) mAudioSource->PlayOneShot(clip, sound_on ? volume : 0);
}

void SoundManager::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, sound_on, music_on);
    NEBRIX_OPS(d, MuteSound, ResumeSound, MuteMusic, ResumeMusic);
    // Operations with arguments are registered by hand, each lambda reading them by position and
    // returning a null json value.
    d.Op("PlayMusicHome", platform::Operation([this](const platform::CallArgs& a) {
             PlayMusicHome(a.Float(0));
             return nlohmann::json();
         }));
    d.Op("PlayMusicGame", platform::Operation([this](const platform::CallArgs& a) {
             PlayMusicGame(a.Float(0));
             return nlohmann::json();
         }));
    d.Op("PlaySound", platform::Operation([this](const platform::CallArgs& a) {
             PlaySound(a.Enum<SN>(0), a.Float(1));
             return nlohmann::json();
         }));
    d.Op("PlayWinTreak", platform::Operation([this](const platform::CallArgs& a) {
             PlayWinTreak(a.Int(0), a.Float(1));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
