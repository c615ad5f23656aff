// SDL_mixer backend with SDL's dummy audio driver: clips are made off the frame thread and music
// asked for early starts once made.

#include "platform/AudioClip.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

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

// A track of `seconds` that counts the frames asked of it.
class CountingFeed : public platform::sdl::MusicFeed {
public:
    CountingFeed(double seconds, std::atomic<std::size_t>& read)
        : frames_(static_cast<std::size_t>(seconds * 44100)), read_(read) {}
    std::size_t LoopFrames() const override { return frames_; }
    void Read(int16_t* out, std::size_t frames) override {
        for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = 600;
        read_ += frames;
    }
    void Rewind() override {}

private:
    std::size_t frames_;
    std::atomic<std::size_t>& read_;
};

// Polls for up to five seconds of wall time.
template <class F>
bool Eventually(F done) {
    for (int i = 0; i < 500 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST_F(SdlAudioTest, StreamedMusicIsMadeAsItPlaysNeverWhole) {
    std::atomic<std::size_t> read{0};
    std::atomic<int> opened{0};
    platform::sdl::MusicSource music =
        [&](const std::string& name) -> std::unique_ptr<platform::sdl::MusicFeed> {
        ++opened;
        if (name == "missing") return nullptr;
        return std::make_unique<CountingFeed>(name == "jingle" ? 0.05 : 60.0, read);
    };
    SdlAudio audio(Sound::On, Source(), {}, music);
    if (!audio.active()) GTEST_SKIP() << "no audio device";

    audio.PlayMusic(AudioClip{"home", "home"}, 0.5f, true);
    audio.WaitForMusic();
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_TRUE(Eventually([&] { return read.load() > 44100 / 2; })) << "the hook never asked";
    EXPECT_LT(read.load(), 20 * 44100u) << "a minute's track was made far ahead of its playing";
    EXPECT_EQ(made_.load(), 0) << "music went the clips' way";

    // A track that plays once ends by itself; an unknown one never plays.
    audio.PlayMusic(AudioClip{"jingle", "jingle"}, 0.5f, false);
    audio.WaitForMusic();
    EXPECT_TRUE(Eventually([&] { return !audio.MusicPlaying(); }));
    audio.PlayMusic(AudioClip{"missing", ""}, 0.5f, true);
    audio.WaitForMusic();
    EXPECT_FALSE(audio.MusicPlaying());

    // The two last tracks asked for stay open: the jingle again opens nothing new.
    int before = opened.load();
    audio.PlayMusic(AudioClip{"jingle", "jingle"}, 0.5f, true);
    audio.WaitForMusic();
    EXPECT_EQ(opened.load(), before);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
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
