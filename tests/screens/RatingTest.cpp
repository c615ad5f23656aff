/*
 * Drives the rating popup and the feedback mail link from a test world. The rating test loads the
 * home scene, taps a star button and steps game time by hand, checking the lit stars, the gift,
 * the two popups and the platform's event log in turn. The event log is shared and emptied by
 * reading it, so a run drains it before the tap and once more at the end. The feedback test needs
 * no scene and checks strings only.
 */
#include "screens/FeedBack.h"
#include "screens/RateStarController.h"

#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

class Rating : public TestWorld {
protected:
    RateStarController* Open() {
        RegisterAllScenes();
        BuildPersistentServices();
        platform::LoadScene("Home");
        Advance(0.1);
        auto* rate = platform::FindObjectOfType<RateStarController>(true);
        rate->gameObject()->SetActive(true);
        Frame();
        // Drops what loading the scene logged, so the later drain holds only events that followed
        // the tap.
        platform::EventLog::Drain();
        return rate;
    }
    static int Lit(RateStarController* r) {
        int n = 0;
        for (auto& s : r->stars) n += s->color.r > 0.99f;
        return n;
    }
    static std::vector<std::string> Logged(const char* type, const char* field) {
        std::vector<std::string> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == type) out.push_back(e[field]);
        return out;
    }
};

TEST_F(Rating, StarsLightApartTheGiftComesAndOnlyFiveStarsOpenTheStore) {
    for (int stars : {3, 5}) {
        SCOPED_TRACE(stars);
        RateStarController* rate = Open();
        MPlayer before = PlayerData::Instance()->player;
        rate->RateStar(stars);
        rate->RateStar(stars);  // a second tap while it runs gives nothing more
        // One more star lights every 0.05 seconds: with 3 stars, 1 is lit at 0.05, 2 at 0.10 and 3
        // at 0.15.
        for (int i = 1; i <= stars; ++i) {
            Advance(0.05);
            EXPECT_EQ(Lit(rate), i);
        }
        Frame();
        EXPECT_EQ(PlayerData::Instance()->player.itemRocket, before.itemRocket + 3);
        EXPECT_EQ(PlayerData::Instance()->player.itemWild, before.itemWild + 3);
        EXPECT_TRUE(rate->popupRate->activeSelf());
        // The rating popup gives way to the thank-you popup after a short delay: still up one
        // frame after the last star, gone 0.3 seconds later.
        Advance(0.3);
        EXPECT_FALSE(rate->popupRate->activeSelf());
        EXPECT_TRUE(rate->popupThank->activeSelf());
        auto events = platform::EventLog::Drain();
        std::vector<std::string> urls, analytics;
        for (const auto& e : events) {
            if (e["type"] == "url") urls.push_back(e["url"]);
            if (e["type"] == "analytics") analytics.push_back(e.dump());
        }
        // Exactly one analytics event also shows that the second tap was ignored.
        ASSERT_EQ(analytics.size(), 1u);
        EXPECT_NE(analytics[0].find("RateStar_" + std::to_string(stars)), std::string::npos);
        if (stars == 5)
            EXPECT_EQ(urls, std::vector<std::string>{RateStarController::StoreUrl()});
        else
            EXPECT_TRUE(urls.empty());
    }
    EXPECT_EQ(RateStarController::StoreUrl().rfind("market://details?id=", 0), 0u);
    platform::Settings::Set("storeUrl", "https://example.org/nebrix");
    EXPECT_EQ(RateStarController::StoreUrl(), "https://example.org/nebrix");
    platform::Settings::Clear();
}

TEST(Feedback, TheMailLinkCarriesTheEscapedSubjectWithNoPlusLeft) {
    const std::string subject = FeedBack::Subject(15);
    EXPECT_EQ(subject.rfind(
                  "Feedback for Solitaire Nebrix (" + FeedBack::PlatformName() + ") version (", 0),
              0u);
    EXPECT_NE(subject.find(") - "), std::string::npos);
    // The last 9 characters are the level suffix: 7 for " - lv: " and 2 for the level 15.
    EXPECT_EQ(subject.substr(subject.size() - 9), " - lv: 15");
    // The accented letter is two bytes in UTF-8, so it becomes two escapes, %C3%A9.
    EXPECT_EQ(FeedBack::Escape("a b+c&d/é"), "a%20b%2Bc%26d%2F%C3%A9");
    const std::string url = FeedBack::MailUrl(15);
    EXPECT_EQ(url.rfind("mailto:", 0), 0u);
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_NE(url.find("?subject=Feedback%20for%20Solitaire%20Nebrix%20%28"), std::string::npos);
    EXPECT_EQ(url.substr(url.size() - 6), "&body=");
}

}  // namespace
}  // namespace nebrix::testing
