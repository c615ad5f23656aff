// A streamed track must sound exactly as the whole clip: every sample of a loop, in blocks of any
// size, and the loop's first frames again after its last.

#include "content/MusicStream.h"
#include "content/SoundSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace nebrix::content {
namespace {

TEST(MusicStream, EveryTrackStreamsTheSamplesOfTheWholeClipAndLoops) {
    for (const std::string name : {"home", "game1", "game2", "game3"}) {
        SCOPED_TRACE(name);
        PcmClip whole = SynthesizeClip(name);
        auto stream = MusicStream::Open(name);
        ASSERT_TRUE(stream);
        const std::size_t frames = whole.samples.size() / 2;
        ASSERT_EQ(stream->LoopFrames(), frames);

        // Odd block sizes, so no block lines up with the stream's own.
        std::vector<int16_t> heard;
        heard.reserve(2 * (frames + 3000));
        const std::size_t sizes[] = {1, 777, 4096, 5000, 333};
        for (std::size_t k = 0; heard.size() < 2 * (frames + 3000); ++k) {
            std::vector<int16_t> block(2 * sizes[k % 5]);
            stream->Read(block.data(), sizes[k % 5]);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        std::size_t differ = 0;
        for (std::size_t i = 0; i < 2 * frames; ++i)
            if (heard[i] != whole.samples[i]) {
                ++differ;
                ASSERT_LE(std::abs(heard[i] - whole.samples[i]), 1) << "sample " << i;
            }
        EXPECT_EQ(differ, 0u);
        for (std::size_t i = 0; i < 2 * 3000; ++i)
            ASSERT_EQ(heard[2 * frames + i], whole.samples[i]) << "after the loop, sample " << i;

        stream->Rewind();
        std::vector<int16_t> again(2 * 100);
        stream->Read(again.data(), 100);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.samples.begin()));
    }
    EXPECT_EQ(MusicStream::Open("ClickButton"), nullptr);
    EXPECT_EQ(MusicStream::Open("nothing"), nullptr);
}

}  // namespace
}  // namespace nebrix::content
