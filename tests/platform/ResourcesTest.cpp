/*
 * Checks how Resources turns a name such as "Level/Level3" into text, first from in-memory
 * overrides and then from a .json file under the root. It also covers the refusals: names that
 * leave the root, and files too large to read. Root and overrides are shared by the whole process,
 * so the fixture sets the root for each test and clears both afterwards.
 */
#include "platform/Resources.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        root_.Write("Level/Level3.json", "{\"from\":\"file\"}");
        // Lies outside the root but really exists, so a refusal of its name cannot be mistaken for
        // a file that is not there.
        outside_.Write("secret.json", "secret");
        Resources::SetRoot(root_.path());
    }
    void TearDown() override {
        Resources::ClearOverrides();
        Resources::SetRoot("");
        Debug::SetStderr(true);
    }
    ScopedTempDir root_, outside_;
};

TEST_F(ResourcesTest, OverrideComesBeforeTheFile) {
    EXPECT_EQ(Resources::LoadText("Level/Level3"), "{\"from\":\"file\"}");
    EXPECT_FALSE(Resources::LoadText("Level/Level4"));
    Resources::Override("Level/Level3", "{\"from\":\"memory\"}");
    EXPECT_EQ(Resources::LoadText("Level/Level3"), "{\"from\":\"memory\"}");
    Resources::ClearOverrides();
    EXPECT_EQ(Resources::LoadText("Level/Level3"), "{\"from\":\"file\"}");
}

TEST_F(ResourcesTest, AFileChangedOrRemovedOnDiskIsReadAnew) {
    ASSERT_EQ(Resources::LoadText("Level/Level3"), "{\"from\":\"file\"}");
    // Same size, later time: a cache keyed on the size alone would miss this.
    root_.Write("Level/Level3.json", "{\"from\":\"disk\"}");
    auto path = std::filesystem::path(root_.path()) / "Level/Level3.json";
    // Moving the time forward by hand makes it differ even when both writes fall within one tick
    // of the file system's clock.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_EQ(Resources::LoadText("Level/Level3"), "{\"from\":\"disk\"}");
    std::filesystem::remove(path);
    EXPECT_FALSE(Resources::LoadText("Level/Level3"));
}

TEST_F(ResourcesTest, NamesLeavingTheRootAreRefused) {
    // Builds a relative path that truly leads from the root to the outside file. The .json is left
    // off because loading adds it.
    std::string up = std::filesystem::relative(outside_.File("secret"), root_.path()).string();
    ASSERT_NE(up.find(".."), std::string::npos);
    // With an override in place for this name, the refusal below shows that the name is checked
    // before the overrides are consulted.
    Resources::Override("../x", "never");
    for (const std::string& name :
         {up, std::string("../x"), std::string("Level/../../x"), outside_.File("secret"),
          std::string(""), std::string("Level/Level3\0x", 14)}) {
        // The last name holds a NUL after "Level/Level3", hence its length of 14. Passed on as a C
        // string it would shrink to the name of a file that exists.
        EXPECT_FALSE(Resources::LoadText(name)) << name;
    }
}

// A level that is a link to an endless file must fail at once, not be read into memory.
TEST_F(ResourcesTest, AnEndlessOrHugeFileIsRefusedNamingIt) {
    std::filesystem::create_symlink("/dev/zero", root_.File("Level/Level5.json"));
    // One byte over the limit, the smallest size that must be refused.
    root_.Write("Level/Level6.json", std::string(BoundedInput::kMaxTextFileBytes + 1, ' '));
    for (const char* name : {"Level/Level5", "Level/Level6"}) {
        // Starts as true so that the check below proves Load cleared it: the file is there but
        // refused, which callers can tell from a missing one.
        bool missing = true;
        auto r = Resources::Load(name, &missing);
        ASSERT_FALSE(r) << name;
        EXPECT_FALSE(missing);
        EXPECT_NE(r.error().find(std::string(name) + ".json"), std::string::npos) << r.error();
        EXPECT_FALSE(Resources::LoadText(name));
    }
}

TEST_F(ResourcesTest, AssetsDirPrefersTheFlag) {
    // A path given by the flag is returned as it stands, even if no such directory exists.
    EXPECT_EQ(Resources::FindAssetsDir("/nowhere/nebrix", std::string("/my/assets")), "/my/assets");
    std::string found = Resources::FindAssetsDir("/nowhere/nebrix", std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(found)) << found;
}

}  // namespace
}  // namespace nebrix::platform
