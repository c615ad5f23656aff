/*
 * Plays the timed bonus offers of the Home scene (free gold, free crystals and the two video
 * offers) and checks when each opens, what it pays and what it stores. Two clocks are at work: the
 * wall clock, on which the waits are measured, and game time, whose frames let the offers and
 * badges look at it. Receipts are followed from the click to the player's balance, the stored
 * receipt time and the countdown on the panel. The last test needs no scene and parses bonus
 * amounts straight from text.
 */
#include "ads/AdsWorld.h"

#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "player/GameManager.h"
#include "player/PlayerRecord.h"
#include "rewards/BonusAds.h"
#include "rewards/BonusAmounts.h"
#include "rewards/BonusGoldNotice.h"
#include "rewards/BonusGoldTime.h"
#include "rewards/BonusGoldTimeThirty.h"
#include "rewards/BonusWait.h"
#include "rewards/NoticeBonus.h"
#include "rewards/RewardController.h"
#include "screens/Popup.h"

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/StoredTime.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using platform::Clock;
using platform::Prefs;
using platform::StoredTime;
using RT = Types::RewardType;

class TimedBonus : public AdsWorld {
protected:
    void SetUp() override {
        Boot();
        QuestsDrawnToday();
        platform::LoadScene("Home");
        Frame();
        Advance(0.5);
        // Takes the entries start-up left behind, so the next Seen() begins with the test's own;
        // the video test depends on this when it reads the first analytics entry.
        Seen();
    }
    void OpenBonus() {
        Popup::Instance()->OpenPopup(PopupName::B0NUS);
        Frame();
    }
    // The wall clock and the game move on together, as they do in a window.
    void Pass(double seconds) {
        // The wall clock goes first, so the frames run by Advance already see the new time.
        // Advance alone leaves the wall clock where it is, which the set-back test uses.
        Clock::Advance(seconds);
        Advance(seconds);
    }
    template <class T>
    T& Find() {
        return *platform::FindObjectOfType<T>(true);
    }
    BonusGoldTime& gold() { return Find<BonusGoldTime>(); }
    BonusGoldTimeThirty& crystal() { return Find<BonusGoldTimeThirty>(); }
    BonusAds& video(RT type) {
        for (BonusAds* a : platform::Engine::Current().FindObjectsOfType<BonusAds>(true))
            if (a->rewardType == type) return *a;
        throw std::runtime_error("no video offer of that kind");
    }
    bool Shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
    // Folds the two states of an offer into one string: the button wins, so text left over from a
    // countdown is not read once the offer can be received.
    std::string Countdown(BonusOffer& o) {
        return Shown(o.ButtonReceive) ? "button" : o.timeCountDown->text;
    }
    bool GoldMark() { return Shown(Find<BonusGoldNotice>().notice); }
    bool PlaceBadge() { return Shown(Find<NoticeBonus>().notice); }
    // Parses the record saved in Prefs, not the live player, so a reward credited in memory but
    // not saved shows up as a difference.
    MPlayer Stored() { return ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr); }
    std::string StoredText(std::string_view key) { return Prefs::GetString(key); }
    // Times are compared as exact text, so the expected value must be taken at the same wall-clock
    // moment as the stored one.
    std::string NowText(double plusSeconds = 0) {
        return StoredTime::ToText(Clock::Now().AddSeconds(plusSeconds));
    }
};

TEST_F(TimedBonus, AtFirstLaunchGoldAndVideosAreReceivableAndTheCrystalsCountDownFromFifteen) {
    EXPECT_TRUE(GoldMark());
    EXPECT_TRUE(PlaceBadge());
    OpenBonus();
    EXPECT_EQ(Countdown(gold()), "button");
    EXPECT_EQ(Countdown(video(RT::Gold)), "button");
    EXPECT_EQ(Countdown(video(RT::Crystal)), "button");
    // The absent keys are stored as a day ago, in the stored time text.
    EXPECT_EQ(StoredText("Last_time_receive_gold_bonus"), NowText(-86400));
    EXPECT_EQ(StoredText("Last_time_receive_gold_bonus_ads"), NowText(-86400));
    EXPECT_EQ(StoredText("Last_time_receive_crystal_bonus_ads"), NowText(-86400));
    // The crystals wait from the manager's start time, so at launch the whole 15 minutes lie
    // ahead.
    EXPECT_EQ(Countdown(crystal()), "Receive After 15:00");
    Pass(1.0);
    EXPECT_EQ(Countdown(crystal()), "Receive After 14:59");
    Pass(1.0);
    EXPECT_EQ(Countdown(crystal()), "Receive After 14:58");
    Pass(14 * 60 + 57.0);
    EXPECT_EQ(Countdown(crystal()), "Receive After 00:01");
    Pass(1.0);
    EXPECT_EQ(Countdown(crystal()), "button");
}

TEST_F(TimedBonus, FreeGoldIsCreditedOnceSavedAndWaitsTenMinutesToTheSecond) {
    // With a ticket left over, the place badge would stay lit after the receipt and the check that
    // it goes dark would fail.
    player().spinTicket = 0;
    OpenBonus();
    const int before = player().gold;
    gold().ClickReceive();
    gold().ClickReceive();  // the stored time decides: a second press pays nothing
    EXPECT_EQ(player().gold, before + 2000);
    EXPECT_EQ(Stored().gold, before + 2000);
    EXPECT_TRUE(RewardController::Instance()->popupReward->activeSelf());
    EXPECT_EQ(StoredText(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS), NowText());
    EXPECT_EQ(Countdown(gold()), "10:00");
    Pass(1.0);
    EXPECT_EQ(Countdown(gold()), "09:59");
    EXPECT_FALSE(GoldMark());
    EXPECT_FALSE(PlaceBadge());
    player().spinTicket = 1;  // a ticket alone lights the place, not the coin mark
    Pass(1.0);
    EXPECT_TRUE(PlaceBadge());
    EXPECT_FALSE(GoldMark());
    // 1 + 1 + 597 = 599 of the 600 seconds have passed, so the next second must open the offer.
    Pass(9 * 60 + 57.0);
    EXPECT_EQ(Countdown(gold()), "00:01");
    Pass(1.0);
    EXPECT_EQ(Countdown(gold()), "button");
    EXPECT_TRUE(GoldMark());
    gold().ClickReceive();
    EXPECT_EQ(player().gold, before + 4000);
}

// Twenty minutes is past the crystals' 15, so both offers can be received. Four minutes later the
// gold has 10 - 4 = 6 minutes left, read from its key; the crystal wait would have 11 left but
// starts over at 15, because it follows the manager's start time.
TEST_F(TimedBonus, ARelaunchKeepsTheGoldWaitAndRestartsTheCrystalWait) {
    OpenBonus();
    Pass(20 * 60.0);
    gold().ClickReceive();
    crystal().ClickReceive();
    Pass(4 * 60.0);
    // A relaunch: the manager takes the new start time, the scene is built again.
    GameManager::Instance()->lastTimeReceiveTimePlay = NowText();
    platform::LoadScene("Home");
    Frame();
    Frame();
    OpenBonus();
    EXPECT_EQ(Countdown(gold()), "06:00");
    EXPECT_EQ(Countdown(crystal()), "Receive After 15:00");
}

// After a receipt the clock is set back an hour: the offer must neither pay again nor stay shut
// for longer than its own wait.
TEST_F(TimedBonus, AClockSetBackNeverPaysTwiceNorLocksLongerThanTheWait) {
    // The offer, the receipt and the balance are functions, so each is looked up at the moment of
    // use. The video case calls CallBackSuccess itself, which stands for a watched video without
    // the dialog or the ad.
    struct Case {
        const char* name;
        std::function<BonusOffer&()> offer;
        std::function<void()> receive;
        std::function<int()> balance;
        int minutes;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {"gold", [&]() -> BonusOffer& { return gold(); }, [&] { gold().ClickReceive(); },
         [&] { return player().gold; }, 10, ""},
        {"crystal", [&]() -> BonusOffer& { return crystal(); }, [&] { crystal().ClickReceive(); },
         [&] { return player().crystal; }, 15, "Receive After "},
        {"video gold", [&]() -> BonusOffer& { return video(RT::Gold); },
         [&] { video(RT::Gold).CallBackSuccess(); }, [&] { return player().gold; }, 2, ""},
    };
    OpenBonus();
    // Opens all three offers at once: the longest wait, the crystals', is 15 minutes.
    Pass(16 * 60.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.balance();
        c.receive();
        const int paid = c.balance() - before;
        EXPECT_GT(paid, 0);
        // The receipt time now lies an hour ahead of the clock. The next second of game time lets
        // the offer notice and restart its wait; the wall clock does not move in it, so the
        // countdown shows the full minutes, such as 10:00 for gold.
        Clock::Advance(-3600.0);
        Advance(1.0);
        char full[8];
        std::snprintf(full, sizeof full, "%02d:00", c.minutes);
        EXPECT_EQ(Countdown(c.offer()), c.prefix + full);
        c.offer().ClickReceive();
        EXPECT_EQ(c.balance() - before, paid);
        // For gold, 599 seconds keep it shut and the 600th opens it; counted from the old receipt
        // time, the wait would last 60 + 10 = 70 minutes.
        Pass(c.minutes * 60.0 - 1.0);
        EXPECT_NE(Countdown(c.offer()), "button");
        Pass(1.0);
        EXPECT_EQ(Countdown(c.offer()), "button");
        Clock::Advance(3600.0);  // back to the hour the case began in, for the next
        Advance(1.0);
    }
    // The gold key holds the restarted wait, so the badge, which reads only the key, agrees.
    EXPECT_TRUE(GoldMark());
}

// The bonus panel stays closed, so the restart has to come from the badge. With the clock at t the
// key says t + 3600; after Pass(1) it must say t + 1, the moment the badge saw it, and the mark
// returns 600 seconds after that.
TEST_F(TimedBonus, TheBadgeAloneRestartsAGoldWaitLeftAheadOfTheClock) {
    Prefs::SetString(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS, NowText(3600));
    Pass(1.0);
    EXPECT_FALSE(GoldMark());
    EXPECT_EQ(StoredText(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS), NowText());
    Pass(10 * 60.0);
    EXPECT_TRUE(GoldMark());
}

TEST_F(TimedBonus, UnreadableStoredTimesCountAsAbsent) {
    Prefs::SetString(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS, "tomorrow");
    Prefs::SetString(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS_ADS, "");
    Pass(1.0);
    EXPECT_TRUE(GoldMark());
    OpenBonus();
    EXPECT_EQ(Countdown(gold()), "button");
    EXPECT_EQ(Countdown(video(RT::Gold)), "button");
    // The bad text has been replaced by the time a day before it was read. A day is longer than
    // the ten-minute wait, which is why the offer shows its button.
    EXPECT_EQ(StoredText(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS), NowText(-86400));
}

TEST_F(TimedBonus, AVideoOfferPaysOnceAfterAWatchedVideoAndNothingAfterAnEarlyClose) {
    struct Case {
        RT type;
        const char* key;
        const char* click;
        const char* success;
        int32_t MPlayer::*field;
        int amount;
    };
    for (const Case& c :
         {Case{RT::Gold, "Last_time_receive_gold_bonus_ads", "AdsRewardFreeGoldClick",
               "AdsRewardFreeGoldSuccess", &MPlayer::gold, 2000},
          Case{RT::Crystal, "Last_time_receive_crystal_bonus_ads", "AdsRewardFreeCrystalClick",
               "AdsRewardFreeCrystalSuccess", &MPlayer::crystal, 10}}) {
        SCOPED_TRACE(c.key);
        OpenBonus();
        BonusAds& offer = video(c.type);
        const std::string seeded = StoredText(c.key);
        const int before = player().*c.field;

        // Closed early, then a video that fails to show: neither pays nor moves the wait.
        offer.ClickReceive();
        PopupConfirm::Instance()->ClickYes();
        Frame();
        Advance(3);
        net().panel->ClickSkip();
        Frame();
        Advance(1.0);
        net().FailNextShow();
        offer.ClickReceive();
        PopupConfirm::Instance()->ClickYes();
        Frame();
        Record r = Seen();
        EXPECT_EQ(r.analytics.front(), c.click);
        EXPECT_FALSE(Has(r.logs, "call back success"));
        EXPECT_TRUE(Has(r.logs, "Faild Show Ads"));
        EXPECT_EQ(player().*c.field, before);
        EXPECT_EQ(StoredText(c.key), seeded);
        EXPECT_EQ(Countdown(offer), "button");

        Advance(1.0);  // the next video loads
        offer.ClickReceive();
        PopupConfirm::Instance()->ClickYes();
        Frame();
        WatchToTheEnd();
        r = Seen();
        EXPECT_TRUE(Has(r.logs, "call back success"));
        EXPECT_TRUE(Has(r.analytics, c.success));
        EXPECT_EQ(player().*c.field, before + c.amount);
        EXPECT_EQ(Stored().*c.field, before + c.amount);
        // Watching took game time only, so the receipt time equals the clock and the countdown
        // stands at the full two minutes.
        EXPECT_EQ(StoredText(c.key), NowText());
        EXPECT_EQ(Countdown(offer), "02:00");
        offer.ClickReceive();  // during the wait: no dialog, no video
        EXPECT_FALSE(PopupHooks::ConfirmShown());
        Popup::Instance()->ClosePopup();
        RewardController::Instance()->ClosePopup();
        Frame();
    }
}

TEST_F(TimedBonus, AVideoOfferOfAnotherKindHasNoKeyAndNeverPays) {
    for (RT type : {RT::Gold, RT::Crystal, RT::SpinTicket, RT::ItemSee})
        EXPECT_EQ(BonusAds::KeyFor(type).empty(), type != RT::Gold && type != RT::Crystal);
    platform::GameObject* hidden = platform::CreateObject("Odd");
    hidden->SetActive(false);
    auto* odd = hidden->AddComponent<BonusAds>();
    odd->rewardType = RT::SpinTicket;
    const int tickets = player().spinTicket;
    odd->ClickReceive();
    EXPECT_FALSE(PopupHooks::ConfirmShown());
    EXPECT_EQ(player().spinTicket, tickets);
}

TEST(BonusAmountsParse, AuthoredFileAndBadEntries) {
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    auto text = platform::Resources::LoadText("config/bonus");
    ASSERT_TRUE(text);
    std::vector<std::string> problems;
    BonusAmounts file = BonusAmounts::Parse(*text, &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(file.numOfGold, 2000);
    EXPECT_EQ(file.numCrystal, 10);
    ASSERT_EQ(file.adOffers.size(), 2u);
    EXPECT_EQ(file.adOffers[0].rewardType, RT::Gold);
    EXPECT_EQ(file.adOffers[0].numOfReward, 2000);
    EXPECT_EQ(file.adOffers[1].rewardType, RT::Crystal);

    struct Case {
        const char* text;
        int32_t gold, crystal;
        size_t offers;
        size_t problems;
    };
    // Row by row: text that is not an object gives the defaults and a single problem; an empty
    // offer list is valid and gives no offers; -5 and 2.5 are each refused in favour of the
    // default, two problems; kind 11, an amount of 0 and a bare string are dropped, leaving the
    // crystal offer; of five well-formed offers four are kept and one problem is noted.
    const Case cases[] = {
        {"[]", 2000, 10, 2, 1},
        {R"({"goldBonus":{"numOfGold":500},"crystalBonus":{"numCrystal":3},"adOffers":[]})", 500, 3,
         0, 0},
        {R"({"goldBonus":{"numOfGold":-5},"crystalBonus":{"numCrystal":2.5},"adOffers":[]})", 2000,
         10, 0, 2},
        {R"({"goldBonus":{"numOfGold":1},"crystalBonus":{"numCrystal":1},"adOffers":[
            {"rewardType":11,"numOfReward":1},{"rewardType":1,"numOfReward":0},
            {"rewardType":2,"numOfReward":7},"x"]})",
         1, 1, 1, 3},
        {R"({"goldBonus":{"numOfGold":1},"crystalBonus":{"numCrystal":1},"adOffers":[
            {"rewardType":1,"numOfReward":1},{"rewardType":1,"numOfReward":1},
            {"rewardType":1,"numOfReward":1},{"rewardType":1,"numOfReward":1},
            {"rewardType":2,"numOfReward":1}]})",
         1, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        problems.clear();
        BonusAmounts a = BonusAmounts::Parse(c.text, &problems);
        EXPECT_EQ(a.numOfGold, c.gold);
        EXPECT_EQ(a.numCrystal, c.crystal);
        EXPECT_EQ(a.adOffers.size(), c.offers);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

}  // namespace
}  // namespace nebrix::testing
