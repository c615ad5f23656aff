// The sprite baker: pixels made on workers are handed out once, and the disk cache never hands
// out a torn or damaged file.

#include "e2e/AutomateProcess.h"

#include "platform/sdl/SpriteBaker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;
using platform::sdl::SpriteBaker;
using platform::sdl::SpriteBitmap;
using platform::sdl::SpriteSource;

// Builds a source that counts its draw calls. The counter is held by reference, so it must outlive
// the baker, and it is atomic because sprites are drawn on worker threads.
SpriteSource Counted(std::atomic<int>& draws) {
    SpriteSource s;
    s.draw = [&draws](std::string_view name) {
        ++draws;
        // An unknown name gives a bitmap of width 0, but the call has already been counted.
        if (name.rfind("sprite_", 0) != 0) return SpriteBitmap{};
        // The last letter of the name becomes the blue byte, so each sprite can be told apart:
        // sprite_c gives 0xFF000063. The 32 pixels are 8 x 4.
        uint32_t px = 0xFF000000u | static_cast<uint32_t>(name.back());
        return SpriteBitmap{8, 4, std::vector<uint32_t>(32, px)};
    };
    s.names = [] { return std::vector<std::string>{"sprite_a", "sprite_b", "sprite_c"}; };
    return s;
}

TEST(SpriteBakerTest, HandsOutEachSpriteOnceAndKeepsItForTheNextRun) {
    TempDir dir;
    std::atomic<int> draws = 0;
    {
        SpriteBaker baker(Counted(draws), {"sprite_c"}, {dir.path(), 2});
        // Taken before WaitAll, so Take itself has to deliver the sprite even if the work is not
        // finished yet.
        SpriteBitmap c = baker.Take("sprite_c");
        EXPECT_EQ(c.width, 8);
        EXPECT_EQ(c.argb[0], 0xFF000000u | 'c');
        baker.WaitAll();
        EXPECT_EQ(baker.Take("unknown").width, 0);
        // Only the three real sprites are stored; the empty bitmap for the unknown name is not.
        EXPECT_EQ(baker.stats().written, 3);
        // A renderer that let go of a sprite asks again: its file answers, nothing is redrawn.
        EXPECT_TRUE(baker.Source().reloadable);
        EXPECT_EQ(baker.Take("sprite_c").argb[0], 0xFF000000u | 'c');
        EXPECT_EQ(baker.Take("sprite_c").argb[31], 0xFF000000u | 'c');
    }
    EXPECT_EQ(draws, 4);  // three sprites and the unknown name
    draws = 0;
    // A new baker on the same directory stands for the next run of the game. It must find all
    // three files and draw nothing.
    SpriteBaker again(Counted(draws), {}, {dir.path(), 2});
    again.WaitAll();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(again.stats().fromCache, 3);
    EXPECT_EQ(again.Take("sprite_b").argb[5], 0xFF000000u | 'b');
}

TEST(SpriteBakerTest, ADamagedCacheFileIsRedrawnAndReplaced) {
    TempDir dir;
    const SpriteBitmap good{8, 4, std::vector<uint32_t>(32, 0xFF112233u)};
    const std::string path = SpriteBaker::CachePath(dir.path(), "sprite_a");
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // A whole file here is a 24-byte header and 128 bytes of pixels, 152 in all. Cutting 5 leaves
    // 147, and size - 3 is byte 149, inside the last pixel, where only the checksum can tell. Byte
    // 8 is the low byte of the width: 9 x 4 pixels would need 144 bytes, not 128.
    const Damage cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"a flipped pixel", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"sizes that do not match", [](std::string& b) { b[8] = 9; }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // Starts each round from a whole file, so that one kind of damage is tested at a time.
        ASSERT_TRUE(SpriteBaker::WriteCacheFile(path, good));
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        d.apply(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        SpriteBitmap out;
        EXPECT_FALSE(SpriteBaker::ReadCacheFile(path, out));
        EXPECT_FALSE(SpriteBaker::CheckCacheFile(path));

        std::atomic<int> draws = 0;
        SpriteBaker baker(Counted(draws), {}, {dir.path(), 1});
        baker.WaitAll();
        // Only sprite_a is damaged. The other two are drawn in the first round and come from their
        // files after that.
        EXPECT_EQ(baker.stats().rejected, 1);
        // The damaged file was made from pixels 0xFF112233, so the letter's colour proves that the
        // sprite was drawn again.
        EXPECT_EQ(baker.Take("sprite_a").argb[0], 0xFF000000u | 'a');
        EXPECT_TRUE(SpriteBaker::ReadCacheFile(path, out));  // replaced by a whole one
        EXPECT_TRUE(SpriteBaker::CheckCacheFile(path));
    }
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().extension(), ".sprite") << e.path();
}

// The checksum the cache keeps for `words` zero pixels (FNV-1a over 32-bit words).
uint64_t ZeroChecksum(uint64_t words) {
    uint64_t h = 1469598103934665603ull;
    // XOR with a zero word changes nothing, so only the multiplication is left of each step. It
    // wraps modulo 2^64, as unsigned arithmetic does.
    for (uint64_t i = 0; i < words; ++i) h *= 1099511628211ull;
    return h;
}

TEST(SpriteBakerTest, ACacheEntryThatIsNoPlainFileOrTooBigIsRefusedUnreadAndRedrawn) {
    TempDir dir;
    const std::string path = SpriteBaker::CachePath(dir.path(), "sprite_a");
    struct Plant {
        const char* what;
        std::function<void()> make;
    };
    // Each entry is refused for what it is, not for bad content: the link leads to a whole file,
    // and the huge sprite carries a matching checksum.
    const Plant cases[] = {
        // A FIFO nobody writes to: opening it for reading waited for ever.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        // Whole and well formed, but 8192 x 8192 pixels: 256 MB of zeros (a sparse file) with
        // the checksum that matches them. No sprite of the game is that big.
        {"a huge sprite",
         [&] {
             // The 24 header bytes are the magic and a 1, then width and height, then the
             // checksum.
             const uint32_t side = 8192;
             char header[24] = {'N', 'B', 'X', 'S', 1, 0, 0, 0};
             std::memcpy(header + 8, &side, 4);
             std::memcpy(header + 12, &side, 4);
             uint64_t sum = ZeroChecksum(uint64_t(side) * side);
             std::memcpy(header + 16, &sum, 8);
             { std::ofstream(path, std::ios::binary).write(header, sizeof header); }
             // Growing a file fills it with zeros: 24 + 8192 x 8192 x 4 = 268435480 bytes. The
             // writing stream is already closed, so the header is in place.
             fs::resize_file(path, sizeof header + uint64_t(side) * side * 4);
         }},
        {"a link to a whole sprite file",
         [&] {
             const std::string real = dir.path() + "/elsewhere.bin";
             ASSERT_TRUE(SpriteBaker::WriteCacheFile(
                 real, SpriteBitmap{8, 4, std::vector<uint32_t>(32, 0xFF112233u)}));
             fs::create_symlink(real, path);
         }},
    };
    for (const Plant& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears what the previous round left, since mkfifo and create_symlink fail on an existing
        // name. A missing file is no error here, and removing a link leaves its target alone.
        fs::remove(path, ec);
        c.make();
        // Reads on another thread so that a read that blocks can be noticed after five seconds.
        // The future waits for its thread when destroyed, so a stuck reader has to be released
        // before the round can end.
        auto read = std::async(std::launch::async, [&] {
            SpriteBitmap out;
            return SpriteBaker::ReadCacheFile(path, out);
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the read waits";
            std::ofstream unblock(path);  // lets the stuck reader go
            read.wait();
            continue;
        }
        EXPECT_FALSE(read.get());
        EXPECT_FALSE(SpriteBaker::CheckCacheFile(path));

        std::atomic<int> draws = 0;
        SpriteBaker baker(Counted(draws), {}, {dir.path(), 1});
        baker.WaitAll();
        EXPECT_EQ(baker.stats().rejected, 1);
        // The planted files hold other pixels, so this colour can only come from a new drawing.
        EXPECT_EQ(baker.Take("sprite_a").argb[0], 0xFF000000u | 'a');
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));  // replaced by a plain one
        SpriteBitmap out;
        EXPECT_TRUE(SpriteBaker::ReadCacheFile(path, out));
    }
}

TEST(SpriteBakerTest, OldCacheVersionsArePrunedAndNothingElse) {
    TempDir dir;
    for (const char* d : {"v1.0.0-aaaa", "v1.0.0-bbbb", "notes"})
        fs::create_directories(fs::path(dir.path()) / d);
    // Of the two version directories only the one named here stays. "notes" does not look like a
    // version and must survive.
    platform::sdl::PruneSpriteCaches(dir.path(), "v1.0.0-bbbb");
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "v1.0.0-aaaa"));
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "v1.0.0-bbbb"));
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "notes"));
}

}  // namespace
}  // namespace nebrix::testing
