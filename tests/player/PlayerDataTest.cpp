/*
 * Checks the player record: how changes are clamped, stored and announced, and how it behaves over
 * deletion, a scene reload and a state snapshot. A change runs in a fixed order: the field is
 * updated, the record is saved if asked, star totals go to the leaderboard hooks, and then the
 * event is sent, so a listener can read the new value from the store. The fixture builds the
 * persistent services and clears events and hooks on both sides of a test, since both are static.
 * Saved() parses the stored JSON, so tests compare the store with memory.
 */
#include "foundation/EventManager.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/StateSections.h"
#include "platform/StoredTime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::Prefs;

class PlayerDataTest : public testing::TestWorld {
protected:
    PlayerDataTest() {
        EventManager::Clear();
        // The hooks are static and may hold lambdas that refer to a test's locals, so they are
        // emptied here and again in the destructor.
        PlayerData::StarLeaderboard() = {};
        BuildPersistentServices();
        pd = PlayerData::Instance();
    }
    ~PlayerDataTest() override {
        EventManager::Clear();
        PlayerData::StarLeaderboard() = {};
    }
    // Parsing throws when nothing has been stored, so tests that expect no save look at HasKey
    // instead.
    nlohmann::json Saved() { return nlohmann::json::parse(Prefs::GetString("PlayerData")); }
    PlayerData* pd;
};

using Op = void (*)(PlayerData*, int, bool);
// One row per counter: the call that changes it, its field in the record, its key in the saved
// JSON and the event it must send. A pointer to member lets one loop set and read whichever field
// the row names.
struct ChangeCase {
    const char* name;
    Op op;
    int32_t MPlayer::*field;
    const char* key;
    GameEvent event;
};

TEST_F(PlayerDataTest, EveryChangeAddsClampsSavesAndThenAnnounces) {
    const ChangeCase cases[] = {
        {"gold", [](PlayerData* p, int q, bool v) { p->ChangePlayerGold(q, v); }, &MPlayer::gold,
         "gold", GameEvent::ChangePlayerGold},
        {"crystal", [](PlayerData* p, int q, bool v) { p->ChangePlayerCrystal(q, v); },
         &MPlayer::crystal, "crystal", GameEvent::ChangePlayerCrystal},
        {"rocket", [](PlayerData* p, int q, bool v) { p->ChangePlayerRocket(q, v); },
         &MPlayer::itemRocket, "itemRocket", GameEvent::ChangePlayerRocket},
        {"wild", [](PlayerData* p, int q, bool v) { p->ChangePlayerWild(q, v); },
         &MPlayer::itemWild, "itemWild", GameEvent::ChangePlayerWild},
        {"nebrix", [](PlayerData* p, int q, bool v) { p->ChangePlayerNebrix(q, v); },
         &MPlayer::itemNebrix, "itemNebrix", GameEvent::ChangePlayerNebrix},
        {"see", [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterSee(q, v); },
         &MPlayer::itemSee, "itemSee", GameEvent::ChangePlayerSee},
        {"double", [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterDouble(q, v); },
         &MPlayer::itemDouble, "itemDouble", GameEvent::ChangePlayerDouble},
        {"lucky", [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterLucky(q, v); },
         &MPlayer::itemLucky, "itemLucky", GameEvent::ChangePlayerLucky},
        {"clear bomb", [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearBomb(q, v); },
         &MPlayer::itemClearBomb, "itemClearBomb", GameEvent::ChangePlayerClearBom},
        {"clear lock", [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearLock(q, v); },
         &MPlayer::itemClearLock, "itemClearLock", GameEvent::ChangePlayerClearLock},
        {"clear up down",
         [](PlayerData* p, int q, bool v) { p->ChangePlayerBoosterClearUpDown(q, v); },
         &MPlayer::itemClearUpDown, "itemClearUpDown", GameEvent::ChangePlayerClearUpDown},
        {"spin ticket", [](PlayerData* p, int q, bool v) { p->ChangePlayerSpinTicket(q, v); },
         &MPlayer::spinTicket, "spinTicket", GameEvent::ChangePlayerSpinTicket},
        {"star", [](PlayerData* p, int q, bool v) { p->ChangePlayerStar(q, v); }, &MPlayer::star,
         "star", GameEvent::ChangePlayerStar},
    };
    for (const ChangeCase& c : cases) {
        // 300 is an arbitrary start for all rows: adding 25 gives 325, and taking 500 would give
        // -175, which is clamped to 0.
        pd->player.*c.field = 300;
        std::vector<int> seenInStore;
        EventManager::AddListener(
            c.event,
            Listener{this, "Read", [&] { seenInStore.push_back(Saved()[c.key].get<int>()); }});
        c.op(pd, 25, true);
        EXPECT_EQ(pd->player.*c.field, 325) << c.name;
        c.op(pd, -500, true);
        EXPECT_EQ(pd->player.*c.field, 0) << c.name;
        // Two entries also prove that each change sent its event exactly once.
        EXPECT_EQ(seenInStore, (std::vector<int>{325, 0})) << c.name;
        // The listener refers to seenInStore, which ends with this pass, so it is removed here. It
        // is named by the same owner and label, with an empty function.
        EventManager::RemoveListener(c.event, Listener{this, "Read", {}});
    }
}

TEST_F(PlayerDataTest, ChangeWithoutSaveStillAnnouncesButStoresNothing) {
    int calls = 0;
    EventManager::AddListener(GameEvent::ChangePlayerGold, Listener{this, "n", [&] { ++calls; }});
    pd->ChangePlayerGold(5, false);
    EXPECT_EQ(pd->player.gold, 10005);
    // Memory and listeners see 10005 while the key is still absent, so announcing does not depend
    // on saving.
    EXPECT_FALSE(Prefs::HasKey("PlayerData"));
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerDataTest, HugeGainSaturatesInsteadOfWrappingToZero) {
    pd->player.gold = 2'000'000'000;
    // The sum, 4,000,000,000, does not fit in 32 bits and would wrap to a negative number, which
    // the clamp at zero would turn into an empty purse.
    pd->ChangePlayerGold(2'000'000'000, true);
    EXPECT_EQ(pd->player.gold, INT32_MAX);
}

TEST_F(PlayerDataTest, UpdateQuestAddsWithoutSavingUntilTheNextChange) {
    pd->UpdateQuest(Types::QuestType::EarnGold, 250);
    pd->UpdateQuest(Types::QuestType::WatchVideoReward, 1);
    // Type 0 and type 19 in the next call must change no field.
    pd->UpdateQuest(static_cast<Types::QuestType>(0), 5);
    pd->UpdateQuest(static_cast<Types::QuestType>(19), 5);
    EXPECT_EQ(pd->player.questTarget->earnGold, 250);
    EXPECT_EQ(pd->player.questTarget->watchVideoReward, 1);
    // Works on a copy: with the two expected fields set back to zero, equality with a fresh
    // QuestTarget shows that no other field was touched.
    QuestTarget others = *pd->player.questTarget;
    others.earnGold = others.watchVideoReward = 0;
    EXPECT_EQ(others, QuestTarget{});
    EXPECT_FALSE(Prefs::HasKey("PlayerData"));
    pd->ChangePlayerCrystal(1, true);
    // The crystal change saves the whole record, so quest progress made earlier goes to the store
    // with it.
    EXPECT_EQ(Saved()["questTarget"]["earnGold"], 250);
}

TEST_F(PlayerDataTest, StarsPostTotalThenDailyThenMonthlyAfterTheSave) {
    std::vector<std::string> posts;
    auto& hook = PlayerData::StarLeaderboard();
    hook.SendStarLeaderBoard = [&](int v) {
        // The store is read inside the hook, so the text shows that the new total was already
        // saved when it was posted.
        posts.push_back("total " + std::to_string(v) + " saved " +
                        std::to_string(Saved()["star"].get<int>()));
    };
    hook.SendLeaderBoardDaily = [&](int v) { posts.push_back("daily " + std::to_string(v)); };
    hook.SendLeaderBoardMonthly = [&](int v) { posts.push_back("monthly " + std::to_string(v)); };
    EventManager::AddListener(GameEvent::ChangePlayerStar,
                              Listener{this, "e", [&] { posts.push_back("event"); }});
    pd->player.star = 4;
    pd->ChangePlayerStar(3, true);
    // From 4, a gain of 3 posts 7 as the total, but the daily and monthly hooks receive only the
    // gain. The event comes last.
    EXPECT_EQ(posts,
              (std::vector<std::string>{"total 7 saved 7", "daily 3", "monthly 3", "event"}));
    posts.clear();
    pd->ChangePlayerStar(1, false);
    // Without a save nothing is posted, and the event is still sent.
    EXPECT_EQ(posts, std::vector<std::string>{"event"});
}

TEST_F(PlayerDataTest, StarsWithoutABackendAreOnlySaved) {
    // The fixture left the hooks empty, so this also shows that an unset hook is skipped and not
    // called.
    pd->ChangePlayerStar(2, true);
    EXPECT_EQ(Saved()["star"], 2);
}

TEST_F(PlayerDataTest, DeleteAllErasesEveryKeyButKeepsTheRecordInMemory) {
    pd->ChangePlayerGold(1, true);
    Prefs::SetInt("sound_on", 1);
    PlayerData::DeleteAllPlayerData();
    EXPECT_FALSE(Prefs::HasKey("PlayerData"));
    EXPECT_FALSE(Prefs::HasKey("sound_on"));
    // 10000 at the start plus 1. A later saving change would therefore write this record back to
    // the store.
    EXPECT_EQ(pd->player.gold, 10001);
}

TEST_F(PlayerDataTest, ReloadingTheFirstSceneKeepsTheLoadedRecordAndAppStart) {
    pd->player.gold = 1;  // not saved: a reload must not re-read the store
    // A copy, so that the later comparison is with the value from before the reload.
    std::string started = GameManager::Instance()->lastTimeReceiveTimePlay;
    EXPECT_EQ(started, platform::StoredTime::ToText(platform::Clock::Now()));
    // Without this minute, a start time stamped again by the reload would equal the old one and go
    // unnoticed.
    platform::Clock::Advance(60);
    BuildPersistentServices();
    Frame();
    EXPECT_EQ(PlayerData::Instance(), pd);
    EXPECT_EQ(pd->player.gold, 1);
    EXPECT_EQ(GameManager::Instance()->lastTimeReceiveTimePlay, started);
    // The second build must not leave another PlayerData object in the scene beside the first.
    EXPECT_EQ(engine().FindObjectsOfType<PlayerData>().size(), 1u);
}

TEST_F(PlayerDataTest, SnapshotSectionIsTheRecordAsSaved) {
    const platform::StateSections::Entry* player = nullptr;
    for (auto& e : platform::StateSections::Sections())
        if (e.name == "player") player = &e;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->order, 10);
    auto section = player->section();
    ASSERT_TRUE(section);
    // Compares the dumped text, so key order and number format must match the saved form as well
    // as the values.
    EXPECT_EQ(section->dump(), pd->ReturnPlayerDataJson());
}

}  // namespace
}  // namespace nebrix
