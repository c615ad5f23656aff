#include "player/SaveNotice.h"
#include "scenes/CommonPopups.h"
#include "scenes/SceneKit.h"
#include "support/TestWorld.h"

#include "platform/TestEnv.h"

#include <string>

namespace nebrix {
namespace {

using platform::Prefs;

class SaveNoticeTest : public testing::TestWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(Prefs::OpenFile(dir_.File("prefs.sqlite3")).ok());
        BuildSaveNotice(scenekit::Canvas("Canvas"));
        notice_ = engine().FindObjectOfType<SaveNotice>();
        ASSERT_TRUE(notice_);
        Frame();
    }
    void TearDown() override {
        Prefs::InjectWriteFailure(std::nullopt);
        Prefs::OpenInMemory();
    }
    bool Shown() const { return notice_->panel->activeInHierarchy(); }
    std::string Text() const { return notice_->noticeTxt->text; }

    platform::test::ScopedTempDir dir_;
    SaveNotice* notice_ = nullptr;
};

TEST_F(SaveNoticeTest, TellsWhileSavesFailAndOnceTheyWorkAgain) {
    EXPECT_FALSE(Shown());
    Prefs::InjectWriteFailure("database or disk is full");
    Prefs::SetString("PlayerData", "{}");
    ASSERT_FALSE(Prefs::Flush(0.2).ok());
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "Progress can't be saved: the disk is full. Retrying...");
    // A loop that sleeps until the next deadline still wakes to see the store recover.
    EXPECT_LE(engine().TimeToNextEvent(), 0.25);

    Prefs::InjectWriteFailure(std::nullopt);
    ASSERT_TRUE(Prefs::Flush().ok());
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), SaveNotice::SavedAgainText());
    Advance(SaveNotice::kSavedAgainSeconds + 0.1);
    EXPECT_FALSE(Shown());
}

// A save made after the banner's last look still wakes a loop that sleeps to the next deadline.
TEST_F(SaveNoticeTest, ASaveBetweenFramesIsLookedAtSoon) {
    EXPECT_GT(engine().TimeToNextEvent(), 0.25);
    Prefs::InjectWriteFailure("disk I/O error");  // holds the save pending or failing
    Prefs::SetString("PlayerData", "{}");
    EXPECT_LE(engine().TimeToNextEvent(), 0.25);
}

// "Saved again" belongs to the store that failed, not to the next one opened.
TEST_F(SaveNoticeTest, AFreshStoreAfterAFailedOneHasNothingToSay) {
    Prefs::InjectWriteFailure("disk I/O error");
    Prefs::SetString("PlayerData", "{}");
    ASSERT_FALSE(Prefs::Flush(0.2).ok());
    Frame();
    ASSERT_TRUE(Shown());
    Prefs::InjectWriteFailure(std::nullopt);
    Prefs::OpenInMemory();
    Frame();
    EXPECT_FALSE(Shown()) << Text();
}

TEST_F(SaveNoticeTest, AStoreThatCouldNotBeOpenedIsToldForTheWholeRun) {
    Prefs::OpenFallback("the save file is damaged: /data/prefs.sqlite3 (file is not a database)");
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "Progress can't be saved: the save file is damaged (kept as it was).");
    Advance(30);
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace nebrix
