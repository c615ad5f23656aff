/*
 * Checks the synthesized effects and music by measuring their samples: length, loudness, glitches,
 * pitch, the joint of a loop and the bytes of a written WAV file. EffectNames and kMusic hold the
 * names the tests expect, and one test sets them against the list that the synthesizer gives.
 * Clips come from a cache that all tests of the process share, so no test may rely on a clip being
 * made anew unless it calls SynthesizeClip itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/SoundSynth.h"

namespace nebrix::content {
namespace {

// About 29162.6 on the 16-bit scale, so a peak of 29162 passes and 29163 does not.
constexpr double kCeiling = 0.89 * 32767.0;

// Synthesis is the slow part, so every clip is made once for the whole suite.
const PcmClip& Clip(const std::string& name) {
    // Adding to a std::map leaves its other entries in place, so a returned reference stays good
    // while further clips are made.
    static std::map<std::string, PcmClip> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, SynthesizeClip(name)).first;
    return it->second;
}

std::vector<std::string> EffectNames() {
    std::vector<std::string> names = {
        "ClickButton", "OpenPopup",  "ClosePopup",   "SolvingCard",   "WrongCard",
        "MoreCard",    "FlipCard",   "BomCountDown", "Booster",       "Win",
        "Lose",        "TwinCard",   "MissingCard",  "ReceiveReward", "RocketFly",
        "LuckyRotate", "UnlockCard", "FaildGame",    "BomExplosion",  "ClearLock"};
    // 20 names above and 15 streak steps make 35 effects.
    for (int k = 1; k <= 15; ++k) names.push_back("Streak" + std::to_string(k));
    return names;
}

const std::vector<std::string> kMusic = {"home", "game1", "game2", "game3"};

int Peak(const PcmClip& clip) {
    int peak = 0;
    // Widened to int first, where -32768 has a positive counterpart.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Fundamental of the left channel by autocorrelation over a window after the attack.
double Fundamental(const PcmClip& clip) {
    // At 44100 Hz the window skips the first 882 frames and spans 4410. Lags run from 14 to 221,
    // which covers pitches from 3150 Hz down to about 200 Hz. The last read is at frame 5512, so a
    // clip must hold at least 5513 frames.
    const int rate = clip.sampleRate, begin = rate / 50, length = rate / 10;
    auto at = [&](int i) { return static_cast<double>(clip.samples[2 * i]); };
    double best = 0.0;
    std::vector<double> corr(rate / 200 + 2, 0.0);
    for (int lag = rate / 3000; lag < static_cast<int>(corr.size()); ++lag) {
        double sum = 0.0;
        for (int i = begin; i < begin + length; ++i) sum += at(i) * at(i + lag);
        corr[lag] = sum;
        best = std::max(best, sum);
    }
    // The first strong peak is the period; later peaks are its multiples.
    for (int lag = rate / 3000 + 1; lag + 1 < static_cast<int>(corr.size()); ++lag) {
        // Taking the highest peak outright could pick twice the period and report half the pitch,
        // so the first local peak above 85% of the best wins.
        if (corr[lag] > 0.85 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1]) {
            double a = corr[lag - 1], b = corr[lag], c = corr[lag + 1];
            // Fits a parabola through the peak and its neighbours to find the top between whole
            // lags. With 8, 10 and 9 the shift is 1/6 towards the larger side. It matters at high
            // pitches: 523.25 Hz has a period of 84.28 frames, and a plain 84 would read as 525
            // Hz.
            double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return rate / (lag + shift);
        }
    }
    // No peak was found; 0 fails the rising-pitch test, which asks for more than the previous
    // value.
    return 0.0;
}

TEST(SoundSynth, EveryEffectIsShortCleanAndUnderTheCeiling) {
    for (const std::string& name : EffectNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(HasClip(name));
        const PcmClip& clip = Clip(name);
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.Seconds(), 0.05);
        EXPECT_LE(clip.Seconds(), 2.5);
        EXPECT_LE(Peak(clip), kCeiling);
        EXPECT_GT(Peak(clip), 0.5 * 32767) << "normalized clips use most of the range";
        // A lone sample far from its neighbours is a glitch, and it also spoils normalization.
        const auto& x = clip.samples;
        int spike = 0;
        // Steps of 2 stay within one channel. Where both neighbours nearly agree, spike is the
        // distance from their mean: 20000 between two zeros gives 40000 / 2 = 20000 and just
        // fails.
        for (std::size_t i = 2; i + 2 < x.size(); ++i) {
            if (std::abs(x[i - 2] - x[i + 2]) < 3000)
                spike = std::max(spike, std::abs(2 * x[i] - x[i - 2] - x[i + 2]) / 2);
        }
        EXPECT_LT(spike, 20000);
        double sum = 0.0;
        for (int16_t s : clip.samples) sum += s;
        EXPECT_LT(std::abs(sum / clip.samples.size()), 30.0) << "DC offset";
        // Fades at both ends: no click when the clip starts or stops.
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(std::abs(clip.samples[i]), 200);
            EXPECT_LT(std::abs(clip.samples[clip.samples.size() - 1 - i]), 200);
        }
    }
}

TEST(SoundSynth, StreakClipsRiseInPitchStepByStep) {
    double previous = 0.0;
    for (int k = 1; k <= 15; ++k) {
        double f = Fundamental(Clip("Streak" + std::to_string(k)));
        SCOPED_TRACE("Streak" + std::to_string(k) + " at " + std::to_string(f) + " Hz");
        // A semitone is a ratio of about 1.0595, so 1.03 leaves room for the error of the
        // measurement yet rejects a repeated note.
        EXPECT_GT(f, previous * 1.03) << "each step is at least a semitone up";
        previous = f;
    }
    EXPECT_NEAR(Fundamental(Clip("Streak1")), 523.25, 10.0);
}

TEST(SoundSynth, MusicTracksAreLongAndLoopWithoutAJump) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(HasClip(name));
        ASSERT_TRUE(IsMusic(name));
        const PcmClip& clip = Clip(name);
        EXPECT_GE(clip.Seconds(), 40.0);
        EXPECT_LE(clip.Seconds(), 60.0);
        EXPECT_LE(Peak(clip), kCeiling);
        std::size_t n = clip.samples.size();
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LT(std::abs(clip.samples[ch]), 100);
            EXPECT_LT(std::abs(clip.samples[n - 2 + ch]), 100);
            // When the track loops, its last frame is followed by its first, so the two must lie
            // close together in the same channel.
            EXPECT_LT(std::abs(clip.samples[ch] - clip.samples[n - 2 + ch]), 150);
        }
        // Sound all the way through: no silent gap where the loop was cut.
        for (std::size_t second = 1; second + 1 < static_cast<std::size_t>(clip.Seconds());
             ++second) {
            // A second is 88200 samples, 44100 frames in two channels. The first second and the
            // end of the track are left out, since the music may be quiet there: a track of 45.5 s
            // is checked from second 1 to second 43.
            int peak = 0;
            for (std::size_t i = second * 88200; i < (second + 1) * 88200; ++i)
                peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
            EXPECT_GT(peak, 1000) << "second " << second;
        }
    }
}

TEST(SoundSynth, TracksDifferFromEachOtherAndRepeatExactly) {
    EXPECT_NE(Clip("game1").samples, Clip("game2").samples);
    EXPECT_NE(Clip("game2").samples, Clip("game3").samples);
    // One side is made afresh and the other comes from the cache, so this compares two separate
    // runs of the synthesis.
    EXPECT_EQ(SynthesizeClip("Streak3").samples, Clip("Streak3").samples);
}

TEST(SoundSynth, NamesListEveryClipOnceAndUnknownNamesGiveNothing) {
    auto names = ClipNames();
    // The total is 35 effects and 4 tracks, 39 names. With no name listed twice and every expected
    // one known to HasClip elsewhere, an extra name would show in the count.
    EXPECT_EQ(names.size(), EffectNames().size() + kMusic.size());
    for (const auto& n : names) EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
    EXPECT_FALSE(HasClip("Streak16"));
    // Names are matched with their case.
    EXPECT_FALSE(HasClip("clickbutton"));
    EXPECT_TRUE(SynthesizeClip("NoSuchClip").samples.empty());
    EXPECT_EQ(PcmClip{}.Seconds(), 0.0);
}

TEST(SoundSynth, WavFileHoldsTheSamples) {
    auto path = std::filesystem::temp_directory_path() / "nebrix-content-test.wav";
    const PcmClip& clip = Clip("ClickButton");
    ASSERT_TRUE(WriteWav(clip, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The header takes 44 bytes and each sample 2.
    ASSERT_EQ(bytes.size(), 44 + clip.samples.size() * 2);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // WAV stores the low byte first. The mask keeps a low byte such as 0xF0 from being extended
    // with its sign, which would overwrite the high byte.
    int16_t first = static_cast<int16_t>((bytes[45] << 8) | (bytes[44] & 0xff));
    EXPECT_EQ(first, clip.samples[0]);
    std::filesystem::remove(path);
    // A path that cannot be opened is reported by the return value.
    EXPECT_FALSE(WriteWav(clip, "/nonexistent-dir/x.wav"));
}

}  // namespace
}  // namespace nebrix::content
