/*
 * Follows the daily quests in a running Home scene: the draw of ten, claiming, the replacement
 * after a day or a video, and the parsing of pool and titles. listQuest holds the whole pool and
 * newQuests ten indices into it, which are also stored as a JSON array. Counters and claim flags
 * belong to the player record, so many checks parse it back from Prefs to see that they were
 * saved. The refresh loop runs on frame time but counts by the wall clock, so tests move both. The
 * final test plays a card on a table to see the counters rise.
 */
#include "board/TableWorld.h"
#include "foundation/GameConfig.h"
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "rewards/QuestController.h"
#include "rewards/QuestItem.h"
#include "rewards/QuestLayout.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/Clock.h"
#include "platform/EventLog.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/StoredTime.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::Prefs;
using platform::StoredTime;
using QT = Types::QuestType;

class Quests : public testing::TestWorld {
protected:
    void OpenHome() {
        RegisterAllScenes();
        BuildPersistentServices();
        platform::LoadScene("Home");
        Frame();
        Advance(0.3);  // the controller's start-up runs 0.2 s after it is made
    }
    QuestController& qc() { return *QuestController::Instance(); }
    MPlayer& player() { return PlayerData::Instance()->player; }
    MPlayer Stored() { return ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr); }
    // The parse throws on text that is not JSON, so a draw must have been stored before this is
    // called.
    std::vector<int> StoredList() {
        return nlohmann::json::parse(Prefs::GetString(GameConfig::CURRENT_QUEST))
            .get<std::vector<int>>();
    }
    // k is the place in today's list, 0 to 9, and newQuests turns it into an index into the pool.
    // If newQuests[3] is 12, Today(3) is listQuest[12], whose questID is 3.
    QuestItem& Today(int k) { return *qc().listQuest[qc().newQuests[k]]; }
    bool Badge() { return qc().questNotice && qc().questNotice->activeSelf(); }
    // A negative value puts the last replacement in the past, a positive one ahead of the clock.
    void StoreResetTime(double secondsFromNow) {
        Prefs::SetString(GameConfig::LAST_TIME_RESET_QUEST,
                         StoredTime::ToText(platform::Clock::Now().AddSeconds(secondsFromNow)));
    }
    // One pass of the refresh loop with the wall clock moved by the same second.
    void Pass() {
        // The clock moves first, so the loop pass run by Advance already sees the new second. The
        // other way round the countdown would lag by one.
        platform::Clock::Advance(1.0);
        Advance(1.0);
    }
    // Draining empties the event log, so each call returns what was logged since the one before.
    std::vector<std::string> Logs() {
        std::vector<std::string> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e.value("type", "") == "log") out.push_back(e.value("text", ""));
        return out;
    }
};

TEST_F(Quests, AFirstStartDrawsTenDistinctQuestsWithFreshCountersAndFlags) {
    player().questTarget = QuestTarget{};
    // A used counter is planted before Home starts, to show that the first draw puts a fresh set
    // in its place.
    player().questTarget->spin = 4;
    OpenHome();
    std::vector<int> list = StoredList();
    ASSERT_EQ(list.size(), 10u);
    std::set<int> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), 10u);
    for (int i : list) EXPECT_TRUE(i >= 0 && i < static_cast<int>(qc().listQuest.size()));
    EXPECT_EQ(qc().newQuests, list);
    // Pins the stored text and not just its numbers: the array is written as compact JSON without
    // spaces.
    EXPECT_EQ(Prefs::GetString(GameConfig::CURRENT_QUEST).find(' '), std::string::npos);
    EXPECT_EQ(Stored().currentQuestStatus, std::vector<bool>(10, false));
    EXPECT_EQ(Stored().questTarget, QuestTarget{});
    EXPECT_TRUE(Prefs::HasKey(GameConfig::LAST_TIME_RESET_QUEST));
    // Only today's quests are shown, each at its place in the list.
    int shown = 0;
    for (auto& q : qc().listQuest) shown += q->gameObject()->activeSelf();
    EXPECT_EQ(shown, 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Today(k).questID, k);
}

TEST_F(Quests, AFinishedQuestShowsFullIsClaimedOnceAndSavedAndTheBadgeFollows) {
    OpenHome();
    QuestItem& q = Today(3);
    *player().questTarget->Counter(static_cast<int>(q.questType)) = q.target + 2;
    // The counter now stands two above the target, and the row has to cap it: with a target of 5
    // the counter is 7, yet the text reads 5/5 and the bar stops at 1.
    qc().OpenQuest();
    Advance(1.1);
    QuestLayout& row = *q.questLayout;
    const std::string full = std::to_string(q.target) + "/" + std::to_string(q.target);
    EXPECT_EQ(row.processTxt->text, full);
    EXPECT_FLOAT_EQ(row.process->fillAmount, 1.f);
    EXPECT_TRUE(row.btnClaim->interactable);
    EXPECT_TRUE(q.CheckCanClaim());
    EXPECT_TRUE(Badge());

    const int gold = player().gold, crystal = player().crystal;
    row.ClickClaim();
    row.ClickClaim();  // a second press pays nothing
    // The kind of reward depends on the draw. Gold and crystal gains are measured; for another
    // kind got simply takes the expected amount, so the check below speaks for those two.
    const int got = q.rewardType == Types::RewardType::Gold      ? player().gold - gold
                    : q.rewardType == Types::RewardType::Crystal ? player().crystal - crystal
                                                                 : q.rewardQuantity;
    EXPECT_EQ(got, q.rewardQuantity);
    EXPECT_TRUE((*Stored().currentQuestStatus)[3]);
    EXPECT_FALSE(row.btnClaim->gameObject()->activeSelf());
    EXPECT_TRUE(row.completeIcon->activeSelf());
    EXPECT_EQ(row.processTxt->text, full);
    // Called directly, so the test need not wait for the next periodic check.
    qc().CheckNotice();
    EXPECT_FALSE(Badge());
}

TEST_F(Quests, TheListIsReplacedADayAfterTheLastReplacementToTheSecond) {
    OpenHome();
    player().currentQuestStatus->at(0) = true;
    player().questTarget->clearCard = 9;
    // Two seconds of the day are left. Advance alone does not move the clock, the first Pass
    // leaves one second, and the second Pass reaches exactly 24 hours and replaces the list.
    StoreResetTime(-24 * 3600.0 + 2.0);
    Advance(1.0);
    Pass();
    EXPECT_EQ(qc().timeRefreshTxt->text, "Refresh in 00:00:01");
    // Throws away the lines logged so far, so the next read holds those of a single pass.
    Logs();
    Pass();
    EXPECT_EQ(Logs(), (std::vector<std::string>{"--newquest count: 10", "Refresh quest======>"}));
    EXPECT_EQ(Stored().currentQuestStatus, std::vector<bool>(10, false));
    EXPECT_EQ(Stored().questTarget->clearCard, 0);
    Pass();
    // The replacement stored its own time as the new start, so one second later the countdown is
    // one short of 24 hours.
    EXPECT_EQ(qc().timeRefreshTxt->text, "Refresh in 23:59:59");
}

TEST_F(Quests, AClockSetBackNeitherReplacesTheListNorLocksItForMoreThanADay) {
    OpenHome();
    const std::vector<int> list = StoredList();
    player().questTarget->clearCard = 9;
    StoreResetTime(3 * 3600.0);  // the last replacement now lies three hours ahead
    // The stored time is still 3 h minus 1 s ahead of the clock. Counting from it would give a
    // wait of nearly 27 hours; the pass restarts the wait from now instead, which shows as exactly
    // 24:00:00.
    Pass();
    EXPECT_EQ(StoredList(), list);
    EXPECT_EQ(player().questTarget->clearCard, 9);
    EXPECT_EQ(qc().timeRefreshTxt->text, "Refresh in 24:00:00");
    Pass();
    EXPECT_EQ(qc().timeRefreshTxt->text, "Refresh in 23:59:59");
}

TEST_F(Quests, AWatchedVideoReplacesTheListAndAFailedOneLeavesIt) {
    OpenHome();
    player().questTarget->spin = 3;
    qc().CallBackWatchAdsFaild();
    EXPECT_EQ(player().questTarget->spin, 3);
    // Replaces the list whatever is left of the day. The spin count dropping from 3 to 0 in the
    // saved record shows that the counters start afresh with it.
    qc().CallBackWatchAdsSuccess();
    EXPECT_EQ(Stored().questTarget->spin, 0);
    EXPECT_FALSE(qc().CheckRequestQuest());
}

TEST(QuestPool, TheAuthoredPoolCoversEveryRaisedKindAndBadEntriesAreLeftOut) {
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    std::vector<QuestSpec> pool = QuestController::LoadPool();
    EXPECT_GE(pool.size(), 18u);
    std::set<int> kinds;
    for (const auto& q : pool) kinds.insert(static_cast<int>(q.questType));
    // Kinds 1 to 18 each need at least one quest, except EarnCrystal, which the pool may go
    // without.
    for (int t = 1; t <= 18; ++t)
        if (t != static_cast<int>(QT::EarnCrystal)) {
            EXPECT_TRUE(kinds.count(t)) << "kind " << t;
        }

    std::vector<std::string> problems;
    // One good entry, then four that each break one rule: kind 19, target 0, reward kind 13 and a
    // kind given as text. A bad entry is dropped and adds one problem, whereas the daily bonus
    // table puts a fallback in its place.
    auto parsed = QuestController::ParsePool(
        R"({"quests":[{"questType":3,"target":5,"rewardType":1,"rewardQuantity":10},
                      {"questType":19,"target":5,"rewardType":1,"rewardQuantity":10},
                      {"questType":3,"target":0,"rewardType":1,"rewardQuantity":10},
                      {"questType":3,"target":5,"rewardType":13,"rewardQuantity":10},
                      {"questType":"3","target":5,"rewardType":1,"rewardQuantity":10}]})",
        &problems);
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_TRUE(QuestController::ParsePool("[1,2]", &problems).empty());
}

TEST(QuestTitle, TitlesFollowTheTableSpacing) {
    // Wording and capitals differ from kind to kind, so the titles are matched to the letter.
    EXPECT_EQ(QuestItem::TitleFor(QT::EarnGold, 1000), "Earn 1000 by clear card in game");
    EXPECT_EQ(QuestItem::TitleFor(QT::UseWildCard, 2), "Use Wild Card 2 times");
    EXPECT_EQ(QuestItem::TitleFor(QT::WatchVideoReward, 5), "Watch Video Reward 5 Times");
    EXPECT_EQ(QuestItem::TitleFor(static_cast<QT>(19), 5), "");
}

// From a click on the table to the counters in the saved record.
class QuestCounting : public testing::TableWorld {};

TEST_F(QuestCounting, ClearingANormalHeartCountsItsKindColourAndSuitInTheSavedRecord) {
    using testing::BoardCard;
    using S = Types::CardSuit;
    // The nine of clubs stays on the board after the click, so clearing the heart does not empty
    // it.
    StartLevel({{.number = 5, .suit = S::Heart}, {.number = 9, .suit = S::Club}},
               {{.number = 9, .suit = S::Spade}, {.number = 4, .suit = S::Spade}});
    // Reset after the level has started, so that the counts below come from the click alone.
    player().questTarget = QuestTarget{};
    card("b0").Click(false);
    Advance(0.5);
    const MPlayer stored = ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr);
    ASSERT_TRUE(stored.questTarget);
    EXPECT_EQ(stored.questTarget->clearCard, 1);
    EXPECT_EQ(stored.questTarget->clearCardRed, 1);
    EXPECT_EQ(stored.questTarget->clearHeartCard, 1);
    EXPECT_EQ(stored.questTarget->clearCardBlack, 0);
    // Gold has just a lower bound, since the amount earned for a card is not what this test is
    // about.
    EXPECT_GT(stored.questTarget->earnGold, 0);
}

}  // namespace
}  // namespace nebrix
