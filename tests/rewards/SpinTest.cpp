/*
 * Checks the spin wheel of the Home scene: the draw of its fourteen slots, the price and sources
 * of tickets, the turn and its payout, the three-hour redraw and the ticket badge. A test prepares
 * the player and the stored texts, calls OpenHome, and then presses buttons on the controller
 * while it moves time on. Engine time and the wall clock are separate: Advance drives the turn and
 * Pass moves both for the countdown. Results are compared in the live record, in the stored one
 * and in the event log.
 */
#include "ads/HouseAdNetwork.h"
#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "rewards/RewardController.h"
#include "rewards/SpinController.h"
#include "rewards/SpinItem.h"
#include "rewards/SpinNotification.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/PopupConfirm.h"
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/EventLog.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/StoredTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::Prefs;
using platform::StoredTime;
using RT = Types::RewardType;

// Holds the helpers for a Home scene with the wheel. Anything the scene reads when it starts, such
// as the stored set, its draw time and the tickets, has to be in place before OpenHome.
class Spin : public testing::TestWorld {
protected:
    // Set in the constructor so that the values are there before OpenHome builds the services. The
    // waits in the video test follow from them: a video loads in half a second and plays for 15 s.
    Spin() {
        // The house-ad network, so the free ticket's video can be watched or skipped.
        platform::Settings::Clear();
        platform::Settings::Set("adAppKey", "4e6b7231");
        platform::Settings::Set("adLoadLatencyMs", 500);
        platform::Settings::Set("adVideoSeconds", 15);
    }
    // Settings and the time scale are global, so they are put back here; otherwise they would
    // carry over into the next test.
    ~Spin() override {
        platform::Settings::Clear();
        platform::Time::timeScale = 1;
    }
    // Scenes are registered and services built before the load. The closing second gives the start
    // work time to finish, which includes paying out a spin left over from before. The method may
    // be called more than once in a test.
    void OpenHome() {
        RegisterAllScenes();
        BuildPersistentServices();
        QuestsDrawnToday();
        platform::LoadScene("Home");
        Frame();
        Advance(1.0);
    }
    SpinController& sc() { return *SpinController::Instance(); }
    MPlayer& player() { return PlayerData::Instance()->player; }
    // Parses the saved text afresh, so it shows what has been saved and not what is merely in
    // memory.
    MPlayer Stored() { return ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr); }
    // Needs a readable set in the store; value() has nothing to return otherwise.
    std::vector<Reward> StoredSet() { return SpinController::StoredSet().value(); }
    // Negative seconds put the draw in the past: -3 * 3600 makes a redraw due at once, and adding
    // 2 leaves two seconds to wait. Positive seconds act as a clock that was set back.
    void StoreDrawTime(double secondsFromNow) {
        Prefs::SetString(GameConfig::LAST_TIME_RESET_SPIN,
                         StoredTime::ToText(platform::Clock::Now().AddSeconds(secondsFromNow)));
    }
    // One countdown pass with the wall clock moved by the same second.
    void Pass() {
        platform::Clock::Advance(1.0);
        Advance(1.0);
    }
    // Drains the whole log and keeps one type, so events of other types are lost as well. A call
    // whose result is ignored serves to discard what came before the step under test.
    std::vector<nlohmann::json> Events(const std::string& type) {
        std::vector<nlohmann::json> out;
        for (auto& e : platform::EventLog::Drain())
            if (e.value("type", "") == type) out.push_back(e);
        return out;
    }
    bool Shown(PopupName name) {
        auto shown = PopupHooks::ShownPopups();
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    bool ConfirmShown() { return PopupConfirm::Instance()->popupConfirm->activeSelf(); }
    // How much of a kind the player holds.
    int Held(RT type) {
        const MPlayer& p = player();
        switch (type) {
            case RT::Gold:
                return p.gold;
            case RT::Crystal:
                return p.crystal;
            case RT::CardRocket:
                return p.itemRocket;
            case RT::CardWild:
                return p.itemWild;
            case RT::CardNebrix:
                return p.itemNebrix;
            case RT::ItemClearBomb:
                return p.itemClearBomb;
            case RT::ItemClearUpDown:
                return p.itemClearUpDown;
            case RT::ItemSee:
                return p.itemSee;
            case RT::ItemUnlock:
                return p.itemClearLock;
            case RT::ItemLucky:
                return p.itemLucky;
            case RT::SpinTicket:
                return p.spinTicket;
            case RT::ItemDouble:
                return p.itemDouble;
        }
        return 0;
    }
};

TEST_F(Spin, AFreshInstallDrawsFourteenSlotsInTheirRangesStoredInTheRewardForm) {
    OpenHome();
    const std::vector<Reward> set = StoredSet();
    ASSERT_EQ(set.size(), 14u);
    ASSERT_EQ(sc().listSpinItem.size(), 14u);
    EXPECT_EQ(sc().listRewardNow, set);
    for (size_t i = 0; i < set.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const Reward& r = set[i];
        const int kind = static_cast<int>(r.rewardType);
        EXPECT_TRUE(kind >= 1 && kind <= 12);
        // Gold runs from 100 to 999 with both ends included, crystals are 1 or 2, and the other
        // kinds come singly.
        if (r.rewardType == RT::Gold)
            EXPECT_TRUE(r.quanity >= 100 && r.quanity <= 999);
        else if (r.rewardType == RT::Crystal)
            EXPECT_TRUE(r.quanity == 1 || r.quanity == 2);
        else
            EXPECT_EQ(r.quanity, 1);
        const SpinItem& slot = *sc().listSpinItem[i];
        EXPECT_EQ(slot.rewardType, r.rewardType);
        EXPECT_EQ(slot.quantityTxt->text, "x" + std::to_string(r.quanity));
        EXPECT_FALSE(slot.iconReward->sprite.empty());
        // Slots sit 360 / 14, about 25.71 degrees, apart. The angle is negative, so turning the
        // wheel forward by the same amount brings the slot to zero: slot 3 sits at about -77.14
        // and needs 77.14.
        EXPECT_NEAR(slot.gameObject()->localEulerAngles.z, -static_cast<float>(i) * 360.f / 14,
                    1e-3);
    }
    // The stored form: an array of objects with exactly rewardType then quanity.
    const std::string text = Prefs::GetString(GameConfig::SPIN_REWARD_NOW);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("[{\"rewardType\":", 0), 0u) << text;
    EXPECT_NE(text.find(",\"quanity\":"), std::string::npos);
    EXPECT_TRUE(StoredTime::FromText(Prefs::GetString(GameConfig::LAST_TIME_RESET_SPIN)));
    EXPECT_EQ(sc().spinTicketQuantity->text, "x1");
}

TEST_F(Spin, ASpinTakesATicketTurnsOntoTheDrawnSlotAndGrantsItOnceWhenTheTurnEnds) {
    player().spinTicket = 3;
    OpenHome();
    sc().OpenSpin();
    // A fresh counter, so the press must bring it to exactly 1.
    player().questTarget = QuestTarget{};
    // Throws away the sounds of opening, so that sounds[0] below is the first one after the press.
    Events("sound");
    sc().ClickBTNSpin();
    EXPECT_EQ(player().spinTicket, 2);
    // The ticket is already gone from the saved record while the wheel is still turning, so
    // leaving in the middle does not give it back.
    EXPECT_EQ(Stored().spinTicket, 2);
    EXPECT_EQ(sc().spinTicketQuantity->text, "x2");
    EXPECT_EQ(player().questTarget->spin, 1);
    auto sounds = Events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0]["name"], "LuckyRotate");
    EXPECT_EQ(sounds[0]["volume"], 1.0);

    // A press while it turns takes nothing and starts nothing.
    Advance(3.0);
    ASSERT_TRUE(sc().Turning());
    sc().ClickBTNSpin();
    EXPECT_EQ(player().spinTicket, 2);
    EXPECT_EQ(player().questTarget->spin, 1);

    // The prize is fixed before the wheel stops, so it can be read in the middle of the turn.
    const int index = sc().RewardIndex();
    ASSERT_TRUE(index >= 0 && index < 14);
    EXPECT_FLOAT_EQ(sc().TargetAngle(), 2520.f + index * 25.714285f);
    const Reward won = sc().listRewardNow[index];
    // Read after the press took its ticket, so a SpinTicket prize is counted from 2 and not from
    // the 3 held at the start.
    const int before = Held(won.rewardType);
    EXPECT_FALSE(RewardController::Instance()->popupReward->activeSelf());
    Advance(4.6);  // 7.5 s from the press, plus the frame that starts a tween
    EXPECT_FALSE(sc().Turning());
    EXPECT_TRUE(RewardController::Instance()->popupReward->activeSelf());
    const int expected = won.rewardType == RT::SpinTicket ? 2 + won.quanity : before + won.quanity;
    EXPECT_EQ(Held(won.rewardType), expected);
    EXPECT_EQ(Stored().questTarget->spin, 1) << "the counter is saved with the grant";
    // The drawn slot stands under the marker: its angle on the screen is 0.
    const float onScreen =
        std::fmod(sc().wheel->localEulerAngles.z +
                      sc().listSpinItem[index]->gameObject()->localEulerAngles.z + 720.f,
                  360.f);
    // An angle just short of a full circle, such as 359.995, is as close to the marker as 0.005,
    // so the shorter way round is measured. The 720 added above keeps the sum positive, because
    // fmod of a negative number is negative.
    EXPECT_NEAR(std::min(onScreen, 360.f - onScreen), 0.f, 0.01f);
    Advance(10);
    EXPECT_EQ(Held(won.rewardType), expected) << "granted once";
}

TEST(SpinWheel, TheAngleOfEachSlotIsSevenTurnsPlusItsStep) {
    struct Case {
        int index;
        float angle;
    };
    // Seven turns are 7 * 360 = 2520, and slot 13 adds 13 * 25.714285 = 334.285705.
    for (Case c : {Case{0, 2520.f}, Case{3, 2520.f + 3 * 25.714285f}, Case{13, 2854.285705f}})
        EXPECT_FLOAT_EQ(SpinController::AngleFor(c.index), c.angle) << c.index;
}

TEST(SpinWheel, TheCurveStartsFastStopsSlowlyAndNeverTurnsBack) {
    EXPECT_EQ(SpinController::WheelEase(0), 0.f);
    EXPECT_EQ(SpinController::WheelEase(1), 1.f);
    float last = 0;
    // Samples the curve in thousandths and compares each value with the one before, so a small dip
    // backwards would be caught; equal neighbours are allowed.
    for (int i = 1; i <= 1000; ++i) {
        const float v = SpinController::WheelEase(i / 1000.f);
        ASSERT_GE(v, last) << "at " << i / 1000.f;
        last = v;
    }
    EXPECT_GT(SpinController::WheelEase(0.1f), 0.3f) << "fast start";
    // The last second of 7.5 covers less than one slot of the 2600-odd degrees.
    EXPECT_LT((1 - SpinController::WheelEase(6.5f / 7.5f)) * 2600.f, 25.7f);
}

TEST_F(Spin, WithoutATicketTheSpinButtonDoesNothing) {
    player().spinTicket = 0;
    OpenHome();
    player().questTarget = QuestTarget{};
    // Empties the log, so the check for no sounds covers the press alone.
    Events("sound");
    sc().ClickBTNSpin();
    EXPECT_FALSE(sc().Turning());
    EXPECT_EQ(player().questTarget->spin, 0);
    EXPECT_TRUE(Events("sound").empty());
}

TEST_F(Spin, ATicketCostsFiveCrystalsAfterConfirmingAndTooFewOpenTheNotice) {
    struct Case {
        int crystals;
        bool enough;
    };
    // The two cases sit on both sides of the price: 4 crystals are refused and kept, while 5 are
    // accepted and leave 0.
    for (Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.crystals);
        // Home is opened once and both cases use the same wheel, which is why the fields and texts
        // are reset by hand below.
        if (!SpinController::HasInstance()) OpenHome();
        player().crystal = c.crystals;
        player().spinTicket = 0;
        PlayerData::Instance()->SetPlayerData();
        // Writing the fields directly raises no change event, so the text on the wheel has to be
        // refreshed explicitly.
        sc().UpdatePlayerSpinTicket();
        // Closes the notice left open by the first case; otherwise the second would find it still
        // shown.
        PopupHooks::ClosePopup(PopupName::NOTENOUGHCRYSTAL);
        sc().ClickBuyTicket();
        EXPECT_EQ(Shown(PopupName::NOTENOUGHCRYSTAL), !c.enough);
        EXPECT_EQ(ConfirmShown(), c.enough);
        if (c.enough) PopupConfirm::Instance()->ClickYes();
        Frame();
        EXPECT_EQ(player().crystal, c.enough ? 0 : c.crystals);
        EXPECT_EQ(player().spinTicket, c.enough ? 1 : 0);
        EXPECT_EQ(Stored().spinTicket, c.enough ? 1 : 0);
        // The popup's ticket text follows the ticket bought.
        EXPECT_EQ(sc().spinTicketQuantity->text, c.enough ? "x1" : "x0");
    }
}

TEST_F(Spin, AWatchedVideoGivesATicketAndASkippedOneGivesNothing) {
    player().spinTicket = 0;
    OpenHome();
    Advance(1.0);  // the network loads its first video
    struct Case {
        bool watched;
        int tickets;
    };
    // The skipped video comes first because the ticket count carries over: it must still be 0
    // after the skip, and then 1 after the watched one.
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.watched);
        Events("analytics");
        sc().ClickGetSpinTicketFree();
        ASSERT_TRUE(ConfirmShown());
        PopupConfirm::Instance()->ClickYes();
        Frame();
        if (c.watched) {
            // Just past the 15 s length, so the video counts as watched when it is closed. The 5 s
            // in the other branch stop well inside it.
            Advance(15.2);
            HouseAdNetwork::Instance()->panel->ClickClose();
        } else {
            Advance(5);
            HouseAdNetwork::Instance()->panel->ClickSkip();
        }
        Frame();
        EXPECT_EQ(player().spinTicket, c.tickets);
        std::vector<std::string> names;
        for (auto& e : Events("analytics")) names.push_back(e["name"]);
        // The click is logged whether or not the video is finished; only the success event tells
        // the two cases apart.
        EXPECT_EQ(names.front(), "AdsRewardFreeSpinClick");
        EXPECT_EQ(std::count(names.begin(), names.end(), "AdsRewardFreeSpinSuccess"),
                  c.watched ? 1 : 0);
        Advance(2.0);  // the next video loads
    }
}

TEST_F(Spin, TheCountdownReachesTheDrawToTheSecondAndTheShownSetWaitsForTheNextStart) {
    OpenHome();
    const std::vector<Reward> shown = sc().listRewardNow;
    // The draw is set 2 h 59 min 58 s back, so the first pass leaves one second and the second
    // reaches the redraw.
    StoreDrawTime(-3 * 3600.0 + 2.0);
    sc().OpenSpin();
    Pass();
    EXPECT_EQ(sc().timeResetCountDown->text, "RESET AFTER: 00:00:01");
    // Two seeds' worth of draws could repeat a set; a redraw is known by its new time.
    const std::string drawnAt = Prefs::GetString(GameConfig::LAST_TIME_RESET_SPIN);
    Pass();
    EXPECT_NE(Prefs::GetString(GameConfig::LAST_TIME_RESET_SPIN), drawnAt);
    // The redraw changes the store only. A player looking at the wheel keeps the slots shown, and
    // a spin still pays from those.
    EXPECT_EQ(sc().listRewardNow, shown) << "the wheel keeps its slots until Home starts again";
    Pass();
    EXPECT_EQ(sc().timeResetCountDown->text, "RESET AFTER: 02:59:59");

    // Hidden, the countdown stops.
    sc().ClosePopup();
    // A redraw is now due at once, so if the hidden countdown were still running, either of the
    // two passes would replace this time.
    StoreDrawTime(-3 * 3600.0);
    const std::string due = Prefs::GetString(GameConfig::LAST_TIME_RESET_SPIN);
    Pass();
    Pass();
    EXPECT_EQ(Prefs::GetString(GameConfig::LAST_TIME_RESET_SPIN), due);
    // The redraw is still owed after the passes, which confirms that it was held back and not
    // carried out unseen.
    EXPECT_TRUE(sc().CheckResetSpin());
}

TEST_F(Spin, AClockSetBackKeepsTheSetAndWaitsNoLongerThanThreeHours) {
    OpenHome();
    const std::vector<Reward> set = StoredSet();
    // The elapsed time is negative here. Taken as it stands, it would ask for a wait of 5 + 3 = 8
    // hours.
    StoreDrawTime(5 * 3600.0);  // drawn five hours "from now"
    EXPECT_FALSE(sc().CheckResetSpin());
    EXPECT_EQ(StoredSet(), set);
    sc().OpenSpin();
    EXPECT_EQ(sc().timeResetCountDown->text, "RESET AFTER: 03:00:00");
    StoreDrawTime(5 * 3600.0);
    Pass();
    EXPECT_EQ(sc().timeResetCountDown->text, "RESET AFTER: 03:00:00");
    Pass();
    // Capping only the text would leave it at 03:00:00 for five hours. The step down to 02:59:59
    // shows that the wait itself now counts from when the future time was noticed.
    EXPECT_EQ(sc().timeResetCountDown->text, "RESET AFTER: 02:59:59");
    EXPECT_EQ(StoredSet(), set);
}

TEST_F(Spin, AnUnreadableStoredSetIsDrawnAgainAtStart) {
    // Covers text that is not JSON, a valid list with no slots and an entry without its quantity.
    // The empty list parses without error, so the number of slots has to be checked as well.
    for (const char* bad : {"not json", "[]", R"([{"rewardType":1}])"}) {
        SCOPED_TRACE(bad);
        Prefs::SetString(GameConfig::SPIN_REWARD_NOW, bad);
        // A draw time of now means no redraw is due, so a new set can come only from the
        // unreadable text.
        StoreDrawTime(0);
        OpenHome();
        EXPECT_EQ(StoredSet().size(), 14u);
        EXPECT_EQ(sc().listRewardNow.size(), 14u);
    }
}

TEST_F(Spin, LeavingHomeDuringTheTurnPaysTheResultAtTheNextStart) {
    player().spinTicket = 1;
    player().gold = 0;
    // Every slot the same, so the result is known.
    Prefs::SetString(GameConfig::SPIN_REWARD_NOW,
                     RewardsToJson(std::vector<Reward>(14, Reward{RT::Gold, 321})).dump());
    // Keeps the prepared set from being due for a redraw, which would replace the known prize.
    StoreDrawTime(0);
    OpenHome();
    sc().ClickBTNSpin();
    // Two seconds into a turn of 7.5, so the prize is fixed but not yet granted when the scene is
    // loaded again.
    Advance(2.0);
    platform::LoadScene("Home");
    Frame();
    // One frame after the load nothing has been paid yet; the payout comes within the following
    // second.
    EXPECT_EQ(player().gold, 0);
    Advance(1.0);
    EXPECT_EQ(player().gold, 321);
    EXPECT_EQ(Stored().gold, 321);
    Advance(10.0);
    // A third start must find nothing left to pay, so the pending result has to be cleared once it
    // is granted.
    platform::LoadScene("Home");
    Advance(1.0);
    EXPECT_EQ(player().gold, 321) << "paid once";
}

TEST_F(Spin, TheBadgeShowsWhileATicketIsHeld) {
    player().spinTicket = 1;
    OpenHome();
    SpinNotification* badge = platform::Engine::Current().FindObjectOfType<SpinNotification>();
    ASSERT_TRUE(badge && badge->noti);
    EXPECT_TRUE(badge->noti->activeSelf());
    PlayerData::Instance()->ChangePlayerSpinTicket(-1, true);
    // Waits a little over a second, so the badge may follow the count with a short delay instead
    // of in the same frame.
    Advance(1.1);
    EXPECT_FALSE(badge->noti->activeSelf());
    PlayerData::Instance()->ChangePlayerSpinTicket(2, true);
    Advance(1.1);
    EXPECT_TRUE(badge->noti->activeSelf());
}

}  // namespace
}  // namespace nebrix
