/*
 * Checks how settings from an asset file and a data-directory file are merged, what the typed
 * getters give on a mismatch, and how many warnings bad input raises. The fixture writes a good
 * asset file before a test runs and counts Warning messages through a log sink; a test then
 * changes files, calls Load and reads values and the count. The loaded values and the sink belong
 * to the process, so teardown removes both.
 */
#include "platform/Settings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedTempDir;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        // The sink captures this, so it has to be removed in TearDown, before the fixture object
        // is gone.
        sink_ = Debug::AddSink([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Warning) ++warnings_;
        });
        assets_.Write("config/settings.json",
                      R"({"developerCode":"1234","feedbackAddress":"a@b.c","retries":3,)"
                      R"("adsOn":true})");
    }
    void TearDown() override {
        Debug::RemoveSink(sink_);
        Settings::Clear();
        Debug::SetStderr(true);
    }
    ScopedTempDir assets_, data_;
    int sink_ = 0;
    int warnings_ = 0;
};

TEST_F(SettingsTest, DataDirFileOverridesKeyByKey) {
    data_.Write("settings.json", R"({"feedbackAddress":"me@home","extra":"x"})");
    Settings::Load(assets_.path(), data_.path());
    EXPECT_EQ(Settings::GetString("developerCode"), "1234");
    EXPECT_EQ(Settings::GetString("feedbackAddress"), "me@home");
    EXPECT_EQ(Settings::GetString("extra"), "x");
    EXPECT_EQ(Settings::GetInt("retries"), 3);
    EXPECT_TRUE(Settings::GetBool("adsOn"));
    EXPECT_EQ(warnings_, 0);
}

TEST_F(SettingsTest, WrongTypeOrMissingKeyGivesTheDefault) {
    Settings::Load(assets_.path(), data_.path());
    EXPECT_EQ(Settings::GetInt("developerCode", -1), -1);
    EXPECT_EQ(Settings::GetString("retries", "d"), "d");
    EXPECT_FALSE(Settings::GetBool("retries"));
    EXPECT_EQ(Settings::GetString("nothing", "d"), "d");
    // 1e12 is a whole number but far above 2147483647, so the default 5 must come back, not a
    // truncated value.
    Settings::Set("big", 1e12);
    EXPECT_EQ(Settings::GetInt("big", 5), 5);
}

TEST_F(SettingsTest, BadJsonIsWarnedAndTheRestKept) {
    // The array and the bare string are valid JSON but not objects; they must cost exactly one
    // warning, just like the two broken texts.
    for (const char* bad : {"{\"feedbackAddress\": ", "[1,2]", "\"text\"", "{,}"}) {
        warnings_ = 0;
        data_.Write("settings.json", bad);
        Settings::Load(assets_.path(), data_.path());
        EXPECT_EQ(warnings_, 1) << bad;
        EXPECT_EQ(Settings::GetString("feedbackAddress"), "a@b.c") << bad;
    }
    warnings_ = 0;
    assets_.Write("config/settings.json", "not json");
    data_.Write("settings.json", R"({"feedbackAddress":"me@home"})");
    Settings::Load(assets_.path(), data_.path());
    EXPECT_EQ(warnings_, 1);
    EXPECT_EQ(Settings::GetString("feedbackAddress"), "me@home");
}

// Deep nesting used to overflow the stack in the merge; an endless file used to be read whole.
TEST_F(SettingsTest, DeepOrEndlessFilesAreWarnedAndSkipped) {
    // The brackets balance, so the text is well-formed and bad syntax is not what gets it skipped.
    const std::string deep = "{\"a\":" + std::string(300000, '[') + std::string(300000, ']') + "}";
    data_.Write("settings.json", deep);
    Settings::Load(assets_.path(), data_.path());
    EXPECT_EQ(warnings_, 1);
    EXPECT_EQ(Settings::GetString("feedbackAddress"), "a@b.c");

    warnings_ = 0;
    assets_.Write("config/settings.json", deep);
    std::filesystem::remove(data_.File("settings.json"));
    // The regular file is removed first because create_symlink fails on a path that exists.
    std::filesystem::create_symlink("/dev/zero", data_.File("settings.json"));
    Settings::Load(assets_.path(), data_.path());
    EXPECT_EQ(warnings_, 2);
    // The earlier Load did set developerCode, so its absence shows that Load starts from nothing
    // and does not add to the previous values.
    EXPECT_FALSE(Settings::Has("developerCode"));
}

TEST(SettingsShippedTest, TheTreeCarriesEverySetting) {
    Settings::Load(NEBRIX_SOURCE_ASSETS, "");
    for (const char* key :
         {"developerCode", "feedbackAddress", "backendTitleId", "adAppKey", "geolocationBase",
          "graphBase", "gamesPlatformLeaderboard", "gamesPlatformAchievementLevel10"}) {
        EXPECT_FALSE(Settings::GetString(key).empty()) << key;
    }
    Settings::Clear();
}

}  // namespace
}  // namespace nebrix::platform
