/*
 * Checks the player record on its way between memory and the text stored under the Prefs key
 * "PlayerData". SerializePlayerRecord turns an MPlayer into text, ParsePlayerRecord turns text
 * back and notes in a ParseReport what it had to repair, and the PlayerData component uses that
 * stored text when it is loaded. Prefs is the shared state: a test puts its text there first and
 * calls Load() after, because loading reads whatever is stored at that moment. Loading alone
 * leaves "PlayerData" as it was; SetPlayerData() writes it.
 */
#include "player/PlayerData.h"
#include "player/PlayerRecord.h"
#include "support/TestWorld.h"

#include "platform/StoredTime.h"

#include <gtest/gtest.h>

#include <string>

namespace nebrix {
namespace {

using platform::Prefs;

class PlayerRecordTest : public testing::TestWorld {
protected:
    PlayerData* Load() { return platform::CreateObject("PlayerData")->AddComponent<PlayerData>(); }
    // The stored time text two days before the test clock.
    static std::string TwoDaysBack() {
        return platform::StoredTime::ToText(*platform::DateTime::ParseIso("2026-12-21T10:00:00"));
    }
    // Draining empties the event log, so a call also throws away whatever was queued before it,
    // including events that are not of type "log". Call it once to clear the log and again to see
    // only what happened in between.
    std::vector<std::string> Logs() {
        std::vector<std::string> out;
        for (auto& e : platform::EventLog::Drain())
            if (e["type"] == "log") out.push_back(e["text"].get<std::string>());
        return out;
    }
};

TEST_F(PlayerRecordTest, NewPlayerIsNotStoredUntilTheFirstSave) {
    PlayerData* pd = Load();
    EXPECT_FALSE(Prefs::HasKey("PlayerData"));
    EXPECT_EQ(pd->player.lastTimeReceiveDailyBonus, TwoDaysBack());
    ASSERT_EQ(TwoDaysBack().front(), '-');  // the local-time marker makes it negative
}

TEST_F(PlayerRecordTest, FirstSaveOfANewPlayerIsByteExact) {
    // Loading stores nothing, so the explicit save below is what creates the text being compared.
    PlayerData* pd = Load();
    pd->SetPlayerData();
    // Fixes key order, spacing and number format as well as values. Adding, renaming or moving a
    // field in the writer changes this text. The bonus time is spliced in because it comes from
    // the test clock.
    const std::string expected =
        R"({"playerName":"Anonymous","itemRocket":1,"itemWild":1,"itemNebrix":1,"itemSee":1,)"
        R"("itemDouble":1,"itemLucky":1,"itemClearBomb":1,"itemClearLock":1,"itemClearUpDown":1,)"
        R"("gold":10000,"crystal":0,"spinTicket":1,"listBackCardUnlock":[1],"activeBackCard":1,)"
        R"("lastTimeReceiveDailyBonus":")" +
        TwoDaysBack() +
        R"(","dayDailyBonus":1,"level":1,"star":0,"win":0,"lose":0,"isUseSee":false,)"
        R"("isUseDouble":false,"isUseLucky":false,"questTarget":{"earnGold":0,"earnCrystal":0,)"
        R"("clearCard":0,"spin":0,"clearCardBlack":0,"clearCardRed":0,"useWildCard":0,)"
        R"("useRocketCard":0,"useNebrixCard":0,"clearClubCard":0,"clearSpadeCard":0,)"
        R"("clearDiamondCard":0,"clearHeartCard":0,"clearLockCard":0,"clearBomCard":0,)"
        R"("clearUpCard":0,"clearDownCard":0,"watchVideoReward":0},"currentQuestStatus":[],)"
        R"("isReceviedRewardLevel8":false,"country":""})";
    EXPECT_EQ(Prefs::GetString("PlayerData"), expected);
    EXPECT_EQ(pd->ReturnPlayerDataJson(), expected);
}

TEST_F(PlayerRecordTest, TextsAreEscapedOnlyWhereJsonRequires) {
    // CreatePlayer() is not called, so the lists, the bonus time and the quest counters are still
    // unset and must be written as null.
    MPlayer p;
    // Quotes, the backslash and control byte 1 need escapes in JSON; the accented letter and the
    // comet symbol must stay as raw UTF-8.
    p.playerName = "Zoë \"Ace\" \\ \x01 ☄";
    p.country = "VN";
    std::string text = SerializePlayerRecord(p);
    EXPECT_NE(text.find(R"("playerName":"Zoë \"Ace\" \\ \u0001 ☄")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("listBackCardUnlock":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("lastTimeReceiveDailyBonus":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("questTarget":null,"currentQuestStatus":null)"), std::string::npos);
    p.playerName = "bad \xff\xfe utf8";
    // Each invalid byte becomes its own U+FFFD, which is EF BF BD in UTF-8: the two bytes FF FE
    // give two replacements, not one.
    EXPECT_NE(SerializePlayerRecord(p).find("bad \xEF\xBF\xBD\xEF\xBF\xBD utf8"),
              std::string::npos);
}

TEST_F(PlayerRecordTest, SavedRecordReadsBackTheSame) {
    MPlayer p;
    p.CreatePlayer();
    p.gold = 42;
    p.listBackCardUnlock = std::vector<int32_t>{1, 4, 2};
    p.currentQuestStatus = std::vector<bool>{true, false, true};
    p.questTarget->clearBomCard = 9;
    p.win = 3;
    p.lose = 2;
    p.isReceviedRewardLevel8 = true;
    p.country = "FR";
    ParseReport report;
    // The optional parts are all set here, so nothing has to be filled in and the report must stay
    // clear.
    EXPECT_EQ(ParsePlayerRecord(SerializePlayerRecord(p), &report), p);
    EXPECT_FALSE(report.NeedsMending());
    EXPECT_EQ(report.wrongTypedFields, 0);
}

TEST_F(PlayerRecordTest, MissingPlainKeysKeepTheConstructorDefaults) {
    Prefs::SetString("PlayerData",
                     R"({"gold":5,"listBackCardUnlock":[1,3],"questTarget":{"spin":2},)"
                     R"("currentQuestStatus":[true],"unknownKey":{"x":1}})");
    PlayerData* pd = Load();
    // Built with the constructor alone, not CreatePlayer(): an existing record that lacks keys
    // must not receive a new player's bonus time. The unknown key is ignored and does not count as
    // damage, so no corrupt copy appears.
    MPlayer expected;
    expected.gold = 5;
    expected.listBackCardUnlock = std::vector<int32_t>{1, 3};
    expected.questTarget = QuestTarget{};
    expected.questTarget->spin = 2;
    expected.currentQuestStatus = std::vector<bool>{true};
    EXPECT_EQ(pd->player, expected);  // no daily-bonus time: that is a new player's only
    EXPECT_FALSE(Prefs::HasKey("PlayerData.corrupt"));
}

TEST_F(PlayerRecordTest, KeysMatchExactlyFirstAndByCaseOnlyWhenAbsent) {
    // "GOLD" is taken as gold because no exact "gold" exists. For level both spellings are
    // present, and the exact one wins with 9 although "Level" with 4 comes first in the text. The
    // same matching applies inside questTarget.
    ParseReport r;
    MPlayer p = ParsePlayerRecord(
        R"({"GOLD":7,"Level":4,"level":9,"listBackCardUnlock":[1],"questTarget":{"EarnGold":3},)"
        R"("currentQuestStatus":[]})",
        &r);
    EXPECT_EQ(p.gold, 7);
    EXPECT_EQ(p.level, 9);
    EXPECT_EQ(p.questTarget->earnGold, 3);
}

// Parsed, then walked field by field: deep enough to overflow the stack of any recursive walk.
const std::string kDeepRecord =
    R"({"gold":5,"x":)" + std::string(300000, '[') + std::string(300000, ']') + "}";

// One damaged text and the report it must produce. The pointers are not owned, so the text has to
// outlive the tests; kDeepRecord does, being a namespace-scope string.
struct FaultCase {
    const char* what;
    const char* stored;
    bool badJson;
    bool filledLists;
    bool filledQuest;
    int wrongTyped;
    int outOfRange;
};

class PlayerRecordFaultTest : public PlayerRecordTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlayerRecordFaultTest, MendedRecordKeepsTheOriginalTextAndLogsOneLine) {
    const FaultCase& c = GetParam();
    Prefs::SetString("PlayerData", c.stored);
    // Discards events logged so far, so that the count below covers the load alone.
    Logs();
    PlayerData* pd = Load();
    EXPECT_EQ(Prefs::GetString("PlayerData.corrupt"), c.stored);
    EXPECT_EQ(Prefs::GetString("PlayerData"), c.stored);  // nothing overwritten until a save
    EXPECT_EQ(Logs().size(), 1u);
    ParseReport r;
    // Parses the same text again to obtain a report, since the one made during loading is not
    // reachable from here. It runs after the log count, so nothing it does can change that count.
    ParsePlayerRecord(c.stored, &r);
    EXPECT_EQ(r.badJson, c.badJson);
    EXPECT_EQ(r.filledLists, c.filledLists);
    EXPECT_EQ(r.filledQuest, c.filledQuest);
    EXPECT_EQ(r.wrongTypedFields, c.wrongTyped);
    EXPECT_EQ(r.outOfRangeFields, c.outOfRange);
    EXPECT_GE(pd->player.level, 1);
    // Whatever was wrong, the lists and quest counters are usable.
    ASSERT_TRUE(pd->player.listBackCardUnlock && pd->player.currentQuestStatus &&
                pd->player.questTarget);
}

// In the wrong-typed case the count of 6 comes from gold, level 2.5, star (4294967296 does not fit
// in 32 bits), isUseSee, playerName and the nested spin. A level below 1 has the right type and
// counts as out of range instead. Lists that are null or of another type raise the filled flags
// and add nothing to the wrong-typed count.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlayerRecordFaultTest,
    ::testing::Values(
        FaultCase{"not json", R"({"gold":5,)", true, false, false, 0, 0},
        FaultCase{"not an object", R"([1,2,3])", true, false, false, 0, 0},
        FaultCase{"empty text", "", true, false, false, 0, 0},
        FaultCase{
            "null lists",
            R"({"gold":5,"listBackCardUnlock":null,"questTarget":null,"currentQuestStatus":null})",
            false, true, true, 0, 0},
        FaultCase{"lists of another type",
                  R"({"listBackCardUnlock":"1","questTarget":[0],"currentQuestStatus":{}})", false,
                  true, true, 0, 0},
        FaultCase{
            "wrong-typed fields",
            R"({"gold":"lots","level":2.5,"star":4294967296,"isUseSee":1,"playerName":3,)"
            R"("listBackCardUnlock":[1],"currentQuestStatus":[],"questTarget":{"spin":true}})",
            false, false, false, 6, 0},
        FaultCase{
            "level 0",
            R"({"level":0,"listBackCardUnlock":[1],"currentQuestStatus":[],"questTarget":{}})",
            false, false, false, 0, 1},
        FaultCase{
            "negative level",
            R"({"level":-7,"listBackCardUnlock":[1],"currentQuestStatus":[],"questTarget":{}})",
            false, false, false, 0, 1},
        FaultCase{"nested 300,000 deep", kDeepRecord.c_str(), true, false, false, 0, 0}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "nested 300,000 deep" becomes "nested_300_000_deep", so two cases that differ
        // only in punctuation would clash.
        std::string n = param.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PlayerRecordTest, BadJsonLoadsAsANewPlayer) {
    Prefs::SetString("PlayerData", "{not json");
    PlayerData* pd = Load();
    MPlayer fresh;
    // The comparison includes the bonus time, which CreatePlayer() takes from the clock, so it
    // relies on the test clock giving both players the same time.
    fresh.CreatePlayer();
    EXPECT_EQ(pd->player, fresh);
}

TEST_F(PlayerRecordTest, NullListsAreFilledAndEveryGoodFieldKept) {
    Prefs::SetString(
        "PlayerData",
        R"({"playerName":"Kim","gold":77,"level":12,"win":4,"listBackCardUnlock":null,)"
        R"("lastTimeReceiveDailyBonus":"-8584000000000000000","currentQuestStatus":null})");
    PlayerData* pd = Load();
    EXPECT_EQ(pd->player.playerName, "Kim");
    EXPECT_EQ(pd->player.gold, 77);
    EXPECT_EQ(pd->player.level, 12);
    EXPECT_EQ(pd->player.win, 4);
    EXPECT_EQ(pd->player.lastTimeReceiveDailyBonus, "-8584000000000000000");
    // A filled card list holds card 1, as a new player's does, while a filled quest status is
    // empty. The quest counters are absent here rather than null and still end up as defaults.
    EXPECT_EQ(pd->player.listBackCardUnlock, std::vector<int32_t>{1});
    EXPECT_EQ(pd->player.currentQuestStatus, std::vector<bool>{});
    EXPECT_EQ(pd->player.questTarget, QuestTarget{});
}

TEST_F(PlayerRecordTest, WrongTypedFieldKeepsItsDefaultAlone) {
    MPlayer p = ParsePlayerRecord(
        R"({"gold":"lots","crystal":12,"level":2.0,"star":-2147483649,"listBackCardUnlock":[1,"x",5],)"
        R"("currentQuestStatus":[true,3,false],"questTarget":{"spin":"a","clearCard":4}})",
        nullptr);
    EXPECT_EQ(p.gold, 10000);
    EXPECT_EQ(p.crystal, 12);
    EXPECT_EQ(p.level, 2);  // a whole number written as a float reads
    EXPECT_EQ(p.star, 0);
    // The two lists treat a bad element differently: the number list drops "x" and becomes
    // shorter, while the flag list puts false in place of 3, so later flags keep their positions.
    EXPECT_EQ(p.listBackCardUnlock, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(p.currentQuestStatus, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(p.questTarget->spin, 0);
    // One bad counter does not reset its neighbours; spin falls back to 0 and clearCard keeps 4.
    EXPECT_EQ(p.questTarget->clearCard, 4);
}

}  // namespace
}  // namespace nebrix

// The record is written directly for speed; a general serializer's output is the reference.
TEST(PlayerRecordWriter, MatchesTheGeneralSerializerForAFullRecord) {
    using namespace nebrix;
    MPlayer p;
    p.CreatePlayer();
    p.playerName = "Nova \"7\"";
    p.gold = 2147483647;
    p.crystal = 12;
    p.listBackCardUnlock = std::vector<int32_t>{1, 4, 7};
    p.currentQuestStatus = std::vector<bool>{true, false, true};
    p.questTarget->earnGold = -30;
    p.questTarget->watchVideoReward = 5;
    p.isUseLucky = true;
    p.country = "FR";
    // ordered_json keeps the keys in the order they were read, so dumping it again exposes any
    // difference in spacing, escaping or number format. A key written twice would be merged by the
    // parse and show up as a shorter dump.
    nlohmann::ordered_json ref = nlohmann::ordered_json::parse(SerializePlayerRecord(p));
    EXPECT_EQ(SerializePlayerRecord(p), ref.dump());
    // The reference is parsed from the writer's own text, so a wrong value would pass the
    // comparison above. These checks tie the values and key counts to the record itself.
    EXPECT_EQ(ref["listBackCardUnlock"], nlohmann::ordered_json({1, 4, 7}));
    EXPECT_EQ(ref["questTarget"]["earnGold"], -30);
    EXPECT_EQ(ref.size(), 28u);
    EXPECT_EQ(ref["questTarget"].size(), 18u);
}

// Records longer than the writer's first buffer, and records without their optional parts.
TEST(PlayerRecordWriter, LongAndSparseRecordsMatchTheGeneralSerializer) {
    using namespace nebrix;
    MPlayer sparse;
    sparse.CreatePlayer();
    // Clears the four optional parts that CreatePlayer() set, so each is written as null.
    sparse.questTarget.reset();
    sparse.listBackCardUnlock.reset();
    sparse.currentQuestStatus.reset();
    sparse.lastTimeReceiveDailyBonus.reset();
    MPlayer big;
    big.CreatePlayer();
    big.playerName = std::string(3000, 'n');
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit in an
    // int. It takes 11 characters, so 400 of them give 4,400 before commas.
    big.listBackCardUnlock = std::vector<int32_t>(400, -2147483647 - 1);
    big.currentQuestStatus = std::vector<bool>(300, true);
    for (const MPlayer& p : {sparse, big}) {
        std::string text = SerializePlayerRecord(p);
        EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump());
    }
    // The reader fills the parts a sparse record lacks; a full one reads back whole.
    EXPECT_EQ(ParsePlayerRecord(SerializePlayerRecord(big), nullptr), big);
}
