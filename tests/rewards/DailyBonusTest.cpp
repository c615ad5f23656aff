/*
 * Checks the 28-day bonus calendar inside a running Home scene. Each test sets the player record
 * and the simulated wall clock, reopens the calendar popup so that the cells work out their state
 * again, and then reads states, gold and the saved record. Two kinds of time are in play: Advance
 * runs frames and delays, while platform::Clock::Advance moves the wall time that the 24-hour wait
 * is measured against. The last test needs no scene and feeds JSON text straight to the table
 * parser.
 */
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "rewards/DailyBonus.h"
#include "rewards/NoticeDailyBonus.h"
#include "rewards/RewardController.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/Popup.h"
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/StoredTime.h"

#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::Prefs;
using platform::StoredTime;
using State = DailyBonus::State;
using RT = Types::RewardType;

constexpr double kDay = 24 * 3600.0;

class DailyBonusWorld : public testing::TestWorld {
protected:
    // Loading takes effect at the end of a frame and Home starts in the next, so one Frame makes
    // the switch and the half second lets start-up work finish before a test looks at the scene.
    void OpenHome() {
        RegisterAllScenes();
        BuildPersistentServices();
        QuestsDrawnToday();
        platform::LoadScene("Home");
        Frame();
        Advance(0.5);
    }
    MPlayer& player() { return PlayerData::Instance()->player; }
    MPlayer Stored() { return ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr); }
    // Shows the calendar and lets each cell's state check run.
    void OpenCalendar() {
        // A calendar still on screen from an earlier call is closed first, so that its cells are
        // judged anew against the present record and clock.
        Popup::Instance()->ClosePopup(PopupName::DAILYREWARD);
        Popup::Instance()->OpenPopup(PopupName::DAILYREWARD);
        Advance(0.3);
    }
    std::vector<DailyBonus*> Cells() {
        std::vector<DailyBonus*> cells;
        for (auto* c : platform::Engine::Current().FindObjectsOfType<DailyBonus>(true))
            cells.push_back(c);
        return cells;
    }
    // Days count from 1 and the vector from 0, so day 28 reads index 27, and at() throws for a day
    // without a cell. This relies on cells being found in day order, which the Day() check further
    // down confirms.
    DailyBonus& Cell(int day) { return *Cells().at(day - 1); }
    // Leaves the record as a claim made secondsAgo would have, with nextDay as the day due next.
    // The time is measured back from the simulated clock and stored as text.
    void LastReceived(double secondsAgo, int nextDay) {
        player().lastTimeReceiveDailyBonus =
            StoredTime::ToText(platform::Clock::Now().AddSeconds(-secondsAgo));
        player().dayDailyBonus = nextDay;
        PlayerData::Instance()->SetPlayerData();
    }
    // False also covers a missing notice object or icon, so a false result means something only
    // after a true one in the same scene.
    bool Badge() {
        auto* n = platform::Engine::Current().FindObjectOfType<NoticeDailyBonus>();
        return n && n->notice && n->notice->activeSelf();
    }
};

TEST_F(DailyBonusWorld, ANewPlayerReceivesDayOneAtOnceAndDayTwoWaitsADay) {
    OpenHome();
    OpenCalendar();
    // Asserted, since the checks below index cells up to day 28.
    ASSERT_EQ(Cells().size(), 28u);
    EXPECT_EQ(Cell(1).ShownState(), State::Receivable);
    EXPECT_TRUE(Cell(1).activeCover->activeSelf());
    EXPECT_EQ(Cell(2).ShownState(), State::Locked);
    EXPECT_EQ(Cell(1).dayTxt->text, "Day 1");
    EXPECT_EQ(Cell(28).dayTxt->text, "Day 28");
    EXPECT_EQ(Cell(1).quantityTxt->text, "x" + std::to_string(Cell(1).quantity));

    DailyBonus& one = Cell(1);
    // The payment below is measured in gold, so day 1 has to be a gold day.
    ASSERT_EQ(one.rewardType, RT::Gold);
    const int gold = player().gold;
    one.ClickReceive();
    one.ClickReceive();  // a second press pays nothing
    EXPECT_EQ(player().gold, gold + one.quantity);
    EXPECT_TRUE(RewardController::Instance()->popupReward->activeSelf());
    EXPECT_EQ(one.ShownState(), State::Received);
    EXPECT_TRUE(one.receivedCover->activeSelf());
    EXPECT_FALSE(one.activeCover->activeSelf());
    const MPlayer saved = Stored();
    EXPECT_EQ(saved.dayDailyBonus, 2);
    EXPECT_EQ(saved.gold, gold + one.quantity);
    EXPECT_EQ(saved.lastTimeReceiveDailyBonus, StoredTime::ToText(platform::Clock::Now()));

    OpenCalendar();
    EXPECT_EQ(Cell(2).ShownState(), State::Locked);
    // One second short of 24 hours keeps day 2 locked. The next second brings the age to exactly
    // 86400 s, which already counts as enough.
    platform::Clock::Advance(kDay - 1);
    OpenCalendar();
    EXPECT_EQ(Cell(2).ShownState(), State::Locked);
    platform::Clock::Advance(1);
    OpenCalendar();
    EXPECT_EQ(Cell(2).ShownState(), State::Receivable);
    EXPECT_EQ(Cell(1).ShownState(), State::Received);
}

TEST_F(DailyBonusWorld, MissedDaysOnlyMakeTheNextDayWaitAndDayTwentyEightWrapsToOne) {
    OpenHome();
    struct Case {
        int next;
        double ago;
    };
    // Missed days skip nothing: with day 6 due after ten days, days 1 to 5 read as received, 6 as
    // receivable and 7 to 28 as locked. With day 28 due no day is locked, and its claim stores 1
    // as the next day rather than 29.
    for (Case c : {Case{6, 10 * kDay}, Case{28, 2 * kDay}}) {
        SCOPED_TRACE(c.next);
        LastReceived(c.ago, c.next);
        OpenCalendar();
        for (int d = 1; d <= 28; ++d) {
            const State want = d < c.next    ? State::Received
                               : d == c.next ? State::Receivable
                                             : State::Locked;
            EXPECT_EQ(Cell(d).ShownState(), want) << "day " << d;
            EXPECT_EQ(Cell(d).Day(), d);
        }
        Cell(c.next).ClickReceive();
        EXPECT_EQ(Stored().dayDailyBonus, c.next == 28 ? 1 : c.next + 1);
    }
    // After the wrap day 1 waits its 24 hours like any other.
    OpenCalendar();
    EXPECT_EQ(Cell(1).ShownState(), State::Locked);
    // Day 2 lies after the due day again, so it locks although it was received in the round just
    // ended.
    EXPECT_EQ(Cell(2).ShownState(), State::Locked);
}

TEST_F(DailyBonusWorld, TheBadgeGoesOffWithinTwoSecondsOfAReceiptAndStaysOffUntilHomeStarts) {
    OpenHome();
    EXPECT_TRUE(Badge());
    OpenCalendar();
    Cell(1).ClickReceive();
    // A little over two seconds, so that the badge's own periodic check gets a turn after the
    // claim.
    Advance(2.05);
    EXPECT_FALSE(Badge());
    platform::Clock::Advance(kDay);
    Advance(4);
    EXPECT_FALSE(Badge()) << "no loop runs until the next start of Home";
    platform::LoadScene("Home");
    Frame();
    Advance(0.5);
    EXPECT_TRUE(Badge());
}

TEST_F(DailyBonusWorld, AClockSetBackNeitherPaysTwiceNorLocksTheNextDayLongerThanADay) {
    OpenHome();
    OpenCalendar();
    Cell(1).ClickReceive();
    // The player moves the clock three days back.
    platform::Clock::Advance(-3 * kDay);
    OpenCalendar();
    EXPECT_EQ(Cell(1).ShownState(), State::Received);
    EXPECT_EQ(Cell(2).ShownState(), State::Locked);
    const int gold = player().gold;
    // Both calls go straight to the method, so ClickReceive itself has to turn down a received day
    // and a locked one.
    Cell(1).ClickReceive();
    Cell(2).ClickReceive();
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(Stored().dayDailyBonus, 2);
    // The wait restarted from the moment the clock was found set back.
    platform::Clock::Advance(kDay);
    // Without the restart the old receipt would still lie two days ahead here, and day 2 would
    // stay locked for three more days.
    OpenCalendar();
    EXPECT_EQ(Cell(2).ShownState(), State::Receivable);
}

TEST_F(DailyBonusWorld, AnUnreadableReceiptTimeCountsAsLongAgo) {
    OpenHome();
    for (const char* bad : {"", "yesterday", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        // Set in the live player without saving, which is enough because the cells read the record
        // in memory.
        player().lastTimeReceiveDailyBonus = bad;
        player().dayDailyBonus = 3;
        OpenCalendar();
        EXPECT_EQ(Cell(3).ShownState(), State::Receivable);
    }
}

TEST(DailyBonusTable, TheAuthoredTableHasTwentyEightDaysAndBadEntriesFallBack) {
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    std::vector<std::string> problems;
    auto text = platform::Resources::LoadText("config/dailybonus");
    ASSERT_TRUE(text);
    EXPECT_EQ(DailyBonus::ParseTable(*text, &problems).size(), 28u);
    // The message calls front() only when the check fails, and then the list has an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();

    auto days = DailyBonus::ParseTable(R"({"days":[{"rewardType":2,"quantity":7},
        {"rewardType":13,"quantity":1},{"rewardType":1,"quantity":0},{"rewardType":"1","quantity":5}]})",
                                       &problems);
    ASSERT_EQ(days.size(), 28u);
    EXPECT_EQ(days[0], (Reward{RT::Crystal, 7}));
    // The table is padded to 28 entries so that each day can be indexed: indices 1 to 3 fall back
    // because their entries are bad, 4 to 27 because the list ends early.
    for (int i = 1; i < 28; ++i) EXPECT_EQ(days[i], DailyBonus::kFallback) << i;
    EXPECT_EQ(problems.size(), 4u);  // three bad entries and the short list
    // JSON of the wrong shape still gives a full table, and null is accepted by callers that do
    // not want the problems.
    EXPECT_EQ(DailyBonus::ParseTable("[1]", nullptr).size(), 28u);
}

}  // namespace
}  // namespace nebrix
