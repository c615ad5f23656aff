// Runs `nebrix play` on SDL's offscreen video driver for a fixed number of frames and checks the
// screenshot it leaves behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace nebrix {
namespace {

namespace fs = std::filesystem;

class PlayScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("nebrix_play_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Play(const std::string& args) {
        // The offscreen GL driver leaves a few allocations behind in modules it has unloaded by
        // exit, which no suppression can name; the render tests check our own code for leaks.
        std::string cmd =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_VIDEODRIVER=offscreen "
            "SDL_AUDIODRIVER=dummy NEBRIX_CACHE_DIR='" +
            (dir_ / "cache").string() + "' '" + std::string(NEBRIX_BINARY) +
            "' play --mute --data-dir '" + dir_.string() + "' " + args + " >'" +
            (dir_ / "out.txt").string() + "' 2>&1";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string Output() const {
        std::ifstream in(dir_ / "out.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(PlayScreenshotTest, WritesAPngOfTheLastFrameAndQuits) {
    fs::path png = dir_ / "shot.png";
    ASSERT_EQ(Play("--window 960x600 --frames 20 --screenshot '" + png.string() + "'"), 0)
        << Output();
    ASSERT_TRUE(fs::exists(png)) << Output();
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(PlayScreenshotTest, AfterSecondsOfGameTimeItSavesTheFrameAndQuits) {
    fs::path png = dir_ / "after.png";
    ASSERT_EQ(Play("--window 640x360 --after 1.5 --screenshot '" + png.string() + "'"), 0)
        << Output();
    ASSERT_TRUE(fs::exists(png)) << Output();
    EXPECT_GT(fs::file_size(png), 1000u);
    // The art drawn on the way is kept for the next start.
    EXPECT_FALSE(fs::is_empty(dir_ / "cache" / "sprites"));
    EXPECT_NE(Play("--after 1 --frames 5"), 0);  // one way of saying when, not two
}

TEST_F(PlayScreenshotTest, AnUnwritableScreenshotPathFails) {
    EXPECT_NE(Play("--frames 2 --screenshot '" + (dir_ / "no" / "such" / "dir.png").string() + "'"),
              0);
}

}  // namespace
}  // namespace nebrix
