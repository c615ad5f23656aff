/*
 * Exercises Device's process-wide settings: an install id kept as a file in a data directory, and
 * a reachability value that tests can set. Tests point Device at a temporary directory, ask for
 * the id and compare it with the text of the device-id file. Device's state is static and outlives
 * a fixture, so teardown has to put it back.
 */
#include "platform/Device.h"

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::SetDataDir(dir_.path()); }
    // The reachability test ends on NotReachable but expects the local network at its start, so
    // without this reset a repeated run in one process would fail.
    void TearDown() override {
        Device::SetDataDir("");
        Device::SetInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
    }
    static bool IsHexId(const std::string& id) {
        // regex_match must cover the whole string, so a wrong length, an upper-case digit or a
        // trailing newline fails.
        return std::regex_match(id, std::regex("[0-9a-f]{32}"));
    }
    ScopedTempDir dir_;
};

TEST_F(DeviceTest, IdIsMadeOnceAndKeptInTheDataDir) {
    std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(dir_.Read("device-id"), id + "\n");

    // A later run reads the same file.
    Device::SetDataDir(dir_.path());
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    // Another install gets its own id.
    ScopedTempDir other;
    Device::SetDataDir(other.path());
    EXPECT_NE(Device::UniqueIdentifier(), id);

    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename(), "device-id") << "no temporary file is left behind";
}

TEST_F(DeviceTest, DamagedIdFileIsReplaced) {
    // The third entry has the right length and fails only on its last letter; the fourth has the
    // right digits in the wrong case; the fifth is 16 digits instead of 32.
    for (const char* damaged : {"", "xyz", "0123456789abcdef0123456789abcdeZ",
                                "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"}) {
        dir_.Write("device-id", damaged);
        Device::SetDataDir(dir_.path());
        std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(IsHexId(id)) << damaged;
        EXPECT_EQ(dir_.Read("device-id"), id + "\n");
    }
}

TEST_F(DeviceTest, WithoutADataDirTheIdLastsForTheProcess) {
    Debug::SetStderr(false);
    ScopedTempDir gone;
    std::string missing = gone.File("not-made");
    Device::SetDataDir(missing);  // unwritable: the id still works, only it is not kept
    std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsHexId(id));
    // No file can supply the second answer here, so equal ids mean that the first one is held in
    // memory.
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    Debug::SetStderr(true);
}

TEST_F(DeviceTest, ReachabilityIsSettableAndStartsOnTheLocalNetwork) {
    EXPECT_EQ(Device::InternetReachability(), Reachability::ReachableViaLocalAreaNetwork);
    Device::SetInternetReachability(Reachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), Reachability::NotReachable);
    EXPECT_EQ(Device::AppIdentifier(), "com.nebrix.solitaire");
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_FALSE(Device::SystemDescription().empty());
}

}  // namespace
}  // namespace nebrix::platform
