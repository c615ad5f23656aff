// A streamed track must sound exactly as the whole clip: every sample of a loop, in blocks of any
// size, and the loop's first frames again after its last.

#include "content/MusicStream.h"
#include "content/SoundSynth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace nebrix::content {
namespace {

// Compares the stream with the clip made in one piece: first the whole loop, then 3000 frames
// beyond its end, then the start again after a rewind.
TEST(MusicStream, EveryTrackStreamsTheSamplesOfTheWholeClipAndLoops) {
    for (const std::string name : {"home", "game1", "game2", "game3"}) {
        SCOPED_TRACE(name);
        PcmClip whole = SynthesizeClip(name);
        auto stream = MusicStream::Open(name);
        ASSERT_TRUE(stream);
        // Samples are stored left, right, left, right, so a frame is two samples; Read and
        // LoopFrames count in frames.
        const std::size_t frames = whole.samples.size() / 2;
        ASSERT_EQ(stream->LoopFrames(), frames);

        // Odd block sizes, so no block lines up with the stream's own.
        std::vector<int16_t> heard;
        heard.reserve(2 * (frames + 3000));
        const std::size_t sizes[] = {1, 777, 4096, 5000, 333};
        // One round of the five sizes is 10207 frames. Reading goes on until at least 3000 frames
        // past the loop's end are held, so the joint falls inside a block or between two, wherever
        // the sizes put it.
        for (std::size_t k = 0; heard.size() < 2 * (frames + 3000); ++k) {
            std::vector<int16_t> block(2 * sizes[k % 5]);
            stream->Read(block.data(), sizes[k % 5]);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        std::size_t differ = 0;
        for (std::size_t i = 0; i < 2 * frames; ++i)
            if (heard[i] != whole.samples[i]) {
                // A difference of more than 1 stops the test at its sample. Differences of 1 are
                // counted and still fail below, so the two messages tell rounding from wrong
                // sound.
                ++differ;
                ASSERT_LE(std::abs(heard[i] - whole.samples[i]), 1) << "sample " << i;
            }
        EXPECT_EQ(differ, 0u);
        for (std::size_t i = 0; i < 2 * 3000; ++i)
            ASSERT_EQ(heard[2 * frames + i], whole.samples[i]) << "after the loop, sample " << i;

        // The stream now stands somewhere in its second pass, so the rewind has real ground to
        // cover.
        stream->Rewind();
        std::vector<int16_t> again(2 * 100);
        stream->Read(again.data(), 100);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.samples.begin()));
    }
    // Effects are not streamed: the name of an existing effect gives null just as an unknown name
    // does.
    EXPECT_EQ(MusicStream::Open("ClickButton"), nullptr);
    EXPECT_EQ(MusicStream::Open("nothing"), nullptr);
}

// Reads in blocks of 3001 frames and cuts the last to what is left, so 5000 frames are read as
// 3001 and 1999. It moves the stream on, so a second call continues where the first ended.
std::vector<int16_t> Heard(MusicStream& s, std::size_t frames) {
    std::vector<int16_t> out(2 * frames);
    for (std::size_t at = 0; at < frames; at += 3001)
        s.Read(out.data() + 2 * at, std::min<std::size_t>(3001, frames - at));
    return out;
}

// The cache must sound exactly as the live track, and a damaged file must never be heard.
TEST(MusicStream, ACachedTrackPlaysTheLiveSamplesAndABadFileIsMadeAgain) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("nebrix-music-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto live = MusicStream::Open("game1");
    ASSERT_TRUE(live);
    ASSERT_FALSE(live->FromCache());
    const std::size_t frames = live->LoopFrames() + 2000;  // across the loop point
    const std::vector<int16_t> expected = Heard(*live, frames);

    // The directory is still empty, so this opening has to write the file and then play from it.
    auto first = MusicStream::Open("game1", dir.string());
    ASSERT_TRUE(first && first->FromCache());
    EXPECT_EQ(Heard(*first, frames), expected);
    const fs::path file = dir / "game1.pcm";
    ASSERT_TRUE(fs::exists(file));
    const auto size = fs::file_size(file);

    auto damage = [&](std::uintmax_t at, char byte) {
        // Opening for both reading and writing keeps the contents, so a single byte is replaced
        // and the length stays the same.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f.put(byte);
    };
    // The changed byte leaves the file's length as it was, so a check of the size alone would miss
    // it; the other cases change the length.
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a flipped sample", [&] { damage(size / 2, 0x5a); }},
        {"a short file", [&] { fs::resize_file(file, size - 4); }},
        {"a foreign file", [&] { std::ofstream(file, std::ios::binary) << "not music"; }},
        {"an empty file", [&] { std::ofstream(file, std::ios::binary); }},
        {"a longer file", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "x"; }},
    };
    // The order of the cases does not matter, because each opening must leave a whole file behind
    // for the next one to spoil.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        auto again = MusicStream::Open("game1", dir.string());
        ASSERT_TRUE(again);
        EXPECT_EQ(Heard(*again, frames), expected);
        EXPECT_EQ(fs::file_size(file), size);  // made again and written whole
    }
    auto rewound = MusicStream::Open("game1", dir.string());
    ASSERT_TRUE(rewound && rewound->FromCache());
    Heard(*rewound, 5000);
    rewound->Rewind();
    // 200 samples are the first 100 frames in two channels.
    EXPECT_EQ(Heard(*rewound, 100), std::vector<int16_t>(expected.begin(), expected.begin() + 200));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nebrix::content
