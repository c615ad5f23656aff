// Where a screenshot lands: only ever a regular file, through a temporary file nobody else made.
#include "platform/sdl/SdlRenderer.h"

#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;
using platform::sdl::Frame;
using platform::sdl::SdlRenderer;

Frame Red() {
    Frame f;
    f.width = f.height = 4;
    // The count must match width times height: 4 x 4 = 16 pixels, each opaque red in ARGB order.
    f.argb.assign(16, 0xFFFF0000u);
    return f;
}

// A file that cannot be opened reads as an empty string, so comparing with "keep" also catches a
// victim that was deleted.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScreenshotFile, ReplacesOnlyARegularFileAndLeavesNothingBehind) {
    TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the save replaces it.
    std::ofstream(shot) << "old";
    ASSERT_TRUE(SdlRenderer::SavePng(Red(), shot).ok());
    auto back = SdlRenderer::LoadPng(shot);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().At(1, 1), 0xFFFF0000u);
    // The temporary file is gone and was never the fixed, guessable name.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "shot.png");
}

TEST(ScreenshotFile, RefusesATargetThatIsNotARegularFile) {
    TempDir dir;
    const std::string fifo = dir.path() + "/fifo.png", link = dir.path() + "/link.png",
                      victim = dir.path() + "/victim", folder = dir.path() + "/folder.png";
    // Opening a FIFO for writing normally blocks until a reader appears, so a save that did so
    // here would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(victim) << "keep";
    // The link leads to an ordinary file, so a check that followed links would accept the target
    // and overwrite "keep".
    fs::create_symlink(victim, link);
    fs::create_directory(folder);
    for (const std::string& target : {fifo, link, folder, std::string("/dev/null")}) {
        auto saved = SdlRenderer::SavePng(Red(), target);
        ASSERT_FALSE(saved.ok()) << target;
        EXPECT_NE(saved.error().find("not a regular file"), std::string::npos) << saved.error();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Read(victim), "keep");
}

// The old writer used "<target>.part" and followed whatever link stood there.
TEST(ScreenshotFile, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
    TempDir dir;
    const std::string shot = dir.path() + "/shot.png", victim = dir.path() + "/victim";
    std::ofstream(victim) << "keep";
    // The link stands at shot.png.part; writing through it would change the victim's text.
    fs::create_symlink(victim, shot + ".part");
    ASSERT_TRUE(SdlRenderer::SavePng(Red(), shot).ok());
    EXPECT_EQ(Read(victim), "keep");
    // symlink_status looks at the name itself without following it, so a link to a regular file
    // would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
}

}  // namespace
}  // namespace nebrix::testing
