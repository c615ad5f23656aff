#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "player/RecordText.h"
#include "support/KilledWriter.h"
#include "support/TestWorld.h"

#include "platform/TestEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using platform::Prefs;

// The kept text must be exactly the full writer's, and a record it hands out exactly what the
// reader makes of that text: checked after every step of a long walk of changes.
void ExpectKeptMatches(RecordText& kept, const MPlayer& p, const std::string& step) {
    const std::string text = kept.Write(p);
    ASSERT_EQ(text, SerializePlayerRecord(p)) << step;
    ParseReport report;
    MPlayer parsed = ParsePlayerRecord(text, &report);
    if (const MPlayer* known = kept.ReadsAs(text)) {
        EXPECT_FALSE(report.NeedsMending()) << step;
        ASSERT_EQ(*known, parsed) << step;
    } else {
        // Only a record the reader would not give back as it is may go unknown (a text holding
        // U+FFFD cannot be told from a replaced byte, so it counts as such).
        EXPECT_TRUE(report.NeedsMending() || !(parsed == p) ||
                    p.playerName.find("\xEF\xBF\xBD") != std::string::npos)
            << step;
    }
}

struct Change {
    const char* what;
    std::function<void(MPlayer&, std::mt19937&)> apply;
};

int32_t AnyInt(std::mt19937& rng) {
    // Mostly small steps, sometimes a jump across digit counts or to the ends of the range.
    switch (rng() % 4) {
        case 0:
            return INT32_MIN;
        case 1:
            return INT32_MAX;
        default:
            return int32_t(rng() % 2000) - 1000;
    }
}

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"gold", [](MPlayer& p, std::mt19937& r) { p.gold += int32_t(r() % 300) - 100; }},
        {"any number", [](MPlayer& p, std::mt19937& r) { p.crystal = AnyInt(r); }},
        {"stars and level",
         [](MPlayer& p, std::mt19937& r) {
             p.star += int32_t(r() % 4);
             p.level = int32_t(r() % 12) - 1;  // 0 and -1 read back as level 1
         }},
        {"a flag", [](MPlayer& p, std::mt19937&) { p.isUseDouble = !p.isUseDouble; }},
        {"the last flag",
         [](MPlayer& p, std::mt19937&) { p.isReceviedRewardLevel8 = !p.isReceviedRewardLevel8; }},
        {"a quest counter",
         [](MPlayer& p, std::mt19937& r) {
             if (p.questTarget) p.questTarget->watchVideoReward = AnyInt(r);
         }},
        {"quest counters come and go",
         [](MPlayer& p, std::mt19937&) {
             if (p.questTarget)
                 p.questTarget.reset();
             else
                 p.questTarget = QuestTarget{};
         }},
        {"card backs",
         [](MPlayer& p, std::mt19937& r) {
             if (r() % 5 == 0)
                 p.listBackCardUnlock.reset();
             else
                 p.listBackCardUnlock = std::vector<int32_t>(r() % 4, AnyInt(r));
         }},
        {"quest status",
         [](MPlayer& p, std::mt19937& r) {
             p.currentQuestStatus = std::vector<bool>(r() % 3, true);
         }},
        {"name",
         [](MPlayer& p, std::mt19937& r) {
             static const char* names[] = {"Anonymous", "Zoë \"Ace\" \\ \x01", "bad \xff utf8", "",
                                           "holds \xEF\xBF\xBD itself"};
             p.playerName = names[r() % 5];
         }},
        {"daily bonus time",
         [](MPlayer& p, std::mt19937& r) {
             if (r() % 3 == 0)
                 p.lastTimeReceiveDailyBonus.reset();
             else
                 p.lastTimeReceiveDailyBonus = std::to_string(r());
         }},
    };
    return changes;
}

TEST(RecordText, KeptTextMatchesTheWriterAndTheReaderThroughAnyChanges) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        RecordText kept;
        MPlayer p;
        p.CreatePlayer();
        ExpectKeptMatches(kept, p, "new player");
        for (int i = 0; i < 1500; ++i) {
            // Changes come one at a time as in play, and sometimes several before one save.
            const Change* last = nullptr;
            for (uint32_t n = 1 + rng() % 3 * (rng() % 2); n > 0; --n) {
                last = &Changes()[rng() % Changes().size()];
                last->apply(p, rng);
            }
            ExpectKeptMatches(kept, p,
                              "seed " + std::to_string(seed) + " step " + std::to_string(i) +
                                  " after " + last->what);
        }
    }
}

TEST(RecordText, AFullRecordIsTakenFromTheKeptTextAndAnotherTextIsNot) {
    RecordText kept;
    MPlayer p;
    p.CreatePlayer();
    p.gold = 9;
    const std::string text = kept.Write(p);
    ASSERT_NE(kept.ReadsAs(text), nullptr);
    p.gold = 10;  // one digit more: every later key moves
    const std::string longer = kept.Write(p);
    EXPECT_EQ(kept.ReadsAs(text), nullptr);
    ASSERT_NE(kept.ReadsAs(longer), nullptr);
    EXPECT_EQ(*kept.ReadsAs(longer), p);
    kept.Forget();
    EXPECT_EQ(kept.ReadsAs(longer), nullptr);
}

class RecordStoreTest : public testing::TestWorld {
protected:
    PlayerData* Load() { return platform::CreateObject("PlayerData")->AddComponent<PlayerData>(); }
};

TEST_F(RecordStoreTest, ALevelStartReadsWhatSomeoneElseStoredSinceTheLastSave) {
    PlayerData* pd = Load();
    pd->ChangePlayerGold(5, true);
    MPlayer restored = pd->player;
    restored.gold = 123;
    restored.playerName = "From the cloud";
    // Stored behind the record's back, laid out as another build might.
    Prefs::SetString("PlayerData", nlohmann::json::parse(SerializePlayerRecord(restored)).dump(2));
    EXPECT_EQ(Load()->player, restored);
}

TEST_F(RecordStoreTest, AMendedRecordIsMendedAndKeptAgainAtEveryStartUntilTheNextSave) {
    const std::string bad = R"({"gold":5,"level":0,"listBackCardUnlock":[1],)"
                            R"("currentQuestStatus":[],"questTarget":{}})";
    Prefs::SetString("PlayerData", bad);
    for (int start = 0; start < 2; ++start) {
        Prefs::DeleteKey(PlayerData::kCorruptCopyKey);
        PlayerData* pd = Load();
        EXPECT_EQ(pd->player.level, 1);
        EXPECT_EQ(pd->player.gold, 5);
        EXPECT_EQ(Prefs::GetString(PlayerData::kCorruptCopyKey), bad) << "start " << start;
    }
}

// Every gold change is in the file: a reopened store (the next run) reads the last one.
TEST_F(RecordStoreTest, EveryGoldChangeReachesTheFile) {
    platform::test::ScopedTempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    PlayerData* pd = Load();
    for (int i = 0; i < 30; ++i) pd->ChangePlayerGold(i % 2 ? -7 : 95, true);
    const MPlayer played = pd->player;
    ASSERT_TRUE(Prefs::OpenFile(path).ok());  // closes (flushing) and reads the file again
    RecordText::Kept().Forget();
    MPlayer stored = ParsePlayerRecord(Prefs::GetString("PlayerData"), nullptr);
    EXPECT_EQ(stored, played);
    EXPECT_EQ(Load()->player, played);
    Prefs::OpenInMemory();
}

// A run killed between two gold changes keeps the last one that was written.
TEST(RecordKill, AKilledRunKeepsItsLastWrittenGold) {
    platform::test::ScopedTempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // Save n stores gold 3n into one record, so the saves after the first rewrite it in place.
    MPlayer p;
    p.CreatePlayer();
    auto open = [&path] { return Prefs::OpenFile(path).ok(); };
    auto save = [&p](int64_t n) {
        p.gold = static_cast<int32_t>(3 * n);
        PlayerData::Store(p);
        return Prefs::Flush().ok();
    };
    testing::KilledWriter w =
        testing::KillMidWrite(open, save, 1000, std::chrono::milliseconds(500));
    ASSERT_TRUE(w.killed) << "the writer stopped on its own";
    ASSERT_GE(w.last, 0);
    const int64_t last = 3 * w.last;

    ASSERT_TRUE(Prefs::OpenFile(path).ok());
    ParseReport report;
    MPlayer stored = ParsePlayerRecord(Prefs::GetString("PlayerData"), &report);
    Prefs::Close();
    EXPECT_FALSE(report.NeedsMending());
    // The kill may land after a commit and before its report.
    EXPECT_TRUE(stored.gold == last || stored.gold == last + 3)
        << "stored " << stored.gold << ", last " << last;
}

}  // namespace
}  // namespace nebrix
