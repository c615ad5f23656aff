// SDL_mixer backend with SDL's dummy audio driver: clips are made off the frame thread and music
// asked for early starts once made.

#include "platform/AudioClip.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace nebrix {
namespace {

using platform::AudioClip;
using platform::sdl::ClipSamples;
using platform::sdl::SdlAudio;
using platform::sdl::Sound;

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // One second of a quiet square wave for every name but "missing".
    platform::sdl::ClipSource Source() {
        return [this](const std::string& name) {
            ++made_;
            if (name == "missing") return ClipSamples{};
            ClipSamples c{2, std::vector<int16_t>(44100 * 2)};
            for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 100) % 2 ? 800 : -800;
            return c;
        };
    }
    std::atomic<int> made_{0};
};

TEST_F(SdlAudioTest, MusicAskedForBeforeItIsMadeStartsOnceMade) {
    SdlAudio audio(Sound::On, Source(), {});
    if (!audio.active()) GTEST_SKIP() << "no audio device";
    audio.PlayMusic(AudioClip{"home", "home"}, 0.5f, true);
    audio.WaitForClips({"home"});
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_EQ(audio.MusicName(), "home");

    // Stopping before a new track is made means it never starts.
    audio.PlayMusic(AudioClip{"game1", "game"}, 0.5f, true);
    audio.StopMusic();
    audio.WaitForClips({"game1"});
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(SdlAudioTest, ClipsAreMadeOnceAndUnknownOnesStaySilent) {
    SdlAudio audio(Sound::On, Source(), {"ClickButton"});
    if (!audio.active()) GTEST_SKIP() << "no audio device";
    audio.WaitForClips({"ClickButton", "missing"});
    for (int i = 0; i < 20; ++i)
        audio.PlayOneShot(AudioClip{"ClickButton", ""}, 1);  // more than the pool
    audio.PlayOneShot(AudioClip{"missing", ""}, 1);
    audio.PlayMusic(AudioClip{"missing", ""}, 1, true);
    audio.Pump();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(made_.load(), 2);
}

TEST_F(SdlAudioTest, MutedMakesNothing) {
    SdlAudio audio(Sound::Muted, Source(), {"ClickButton", "home"});
    audio.PlayOneShot(AudioClip{"ClickButton", ""}, 1);
    audio.PlayMusic(AudioClip{"home", "home"}, 1, true);
    audio.WaitForClips({"home"});
    EXPECT_FALSE(audio.active());
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(made_.load(), 0);
}

}  // namespace
}  // namespace nebrix
