// A game killed while a level ends (power cut, the system's killer) must come back with the
// statistics and the record each as they were before the win or as they are after it: never
// unreadable, never half of one and half of the other, never gone.

#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;

// An open 6 and 7 on a waste 5, with three cards left in the stack. The 6 pays gold, so the record
// is stored before the last card; the win pays a stack bonus 0.3, 0.6 and 0.9 s after the 7, then
// stores the statistics, the stars and the next level.
const char* kLayout =
    R"({"isRandomCard":false,"cards":[{"x":0,"y":200,"solvingType":1,"number":6,"suit":1,)"
    R"("isFlip":true,"bot":[]},{"x":200,"y":200,"solvingType":1,"number":7,"suit":2,"isFlip":true,"bot":[]}],"stack":[{"number":1,"suit":1,"funcType":1},)"
    R"({"number":2,"suit":1,"funcType":1},{"number":3,"suit":1,"funcType":1},)"
    R"({"number":5,"suit":2,"funcType":1}]})";

struct Stored {
    json record;  // null when absent or unreadable
    json stats;
};

json ReadKey(AutomateProcess& p, const std::string& key) {
    json answer = p.Ask(R"({"cmd":"prefs_get","key":")" + key + R"("})");
    if (answer["exists"] != true || !answer.contains("text")) return nullptr;
    return json::parse(answer["text"].get<std::string>(), nullptr, false);
}

Stored Read(AutomateProcess& p) {
    return {ReadKey(p, "PlayerData"), ReadKey(p, "player_statistics")};
}

class KillAtLevelEnd : public ::testing::Test {
protected:
    std::vector<std::string> Args(const TempDir& dir) const {
        return {"--data-dir",          dir.path(),  "--seed", "7", "--now",
                "2026-12-23T10:00:00", "--backend", "off"};
    }
    static bool AdvanceUntilScene(AutomateProcess& p, const std::string& name) {
        for (int i = 0; i < 200; ++i) {
            if (p.Ask(R"({"cmd":"state"})")["scene"] == name) return true;
            p.Ask(R"({"cmd":"advance","seconds":0.05})");
        }
        return false;
    }
    // Plays up to the last card of level 1 and stores what is saved just before it.
    static Stored PlayToTheLastCard(AutomateProcess& p) {
        EXPECT_TRUE(AdvanceUntilScene(p, "Home"));
        EXPECT_EQ(p.Ask(std::string(R"({"cmd":"resource","name":"Level/Level1","json":)") +
                        kLayout + "}")["ok"],
                  true);
        EXPECT_EQ(p.Ask(R"({"cmd":"call","target":"HomeUIController","op":"LoadGame"})")["ok"],
                  true);
        EXPECT_TRUE(AdvanceUntilScene(p, "Game"));
        p.Ask(R"({"cmd":"advance","seconds":2})");
        EXPECT_EQ(p.Ask(R"({"cmd":"click","card":"b0"})")["ok"], true);
        p.Ask(R"({"cmd":"advance","seconds":1})");
        // A stored preference is answered once the file has everything: what was saved before
        // the last card is on the disk, so a kill can lose only the end of the level.
        EXPECT_EQ(p.Ask(R"({"cmd":"prefs_set","key":"test_mark","int":1})")["ok"], true);
        Stored before = Read(p);
        // The writer lags behind on a busy machine: a set waits until everything before it is in
        // the file, so the state before the last card is on the disk when the kill points start.
        EXPECT_EQ(p.Ask(R"({"cmd":"prefs_set","key":"kill_test_mark","int":1})")["ok"], true);
        EXPECT_EQ(p.Ask(R"({"cmd":"click","card":"b1"})")["ok"], true);
        return before;
    }
};

TEST_F(KillAtLevelEnd, AfterAKillAtAnyPointTheStatisticsAndTheRecordAreBeforeOrAfter) {
    // The reference run ends the level in full.
    Stored before, after;
    {
        TempDir dir;
        AutomateProcess p(Args(dir));
        before = PlayToTheLastCard(p);
        p.Ask(R"({"cmd":"advance","seconds":3})");
        after = Read(p);
        p.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(p.Wait(), 0);
    }
    ASSERT_TRUE(before.record.is_object() && before.stats.is_object());
    ASSERT_TRUE(after.record.is_object() && after.stats.is_object());
    ASSERT_EQ(before.record["level"], 1);
    ASSERT_EQ(after.record["level"], 2);
    ASSERT_EQ(after.stats["levels"]["1"]["won"], 1);
    ASSERT_NE(before.stats, after.stats);
    const int goldBefore = before.record["gold"].get<int>();
    const int goldAfter = after.record["gold"].get<int>();

    // Kill points from the last card's play to past the panel, 0.1 s of game time apart; the
    // writer thread's progress at the kill differs from one to the next as well.
    for (int k = 0; k <= 12; ++k) {
        SCOPED_TRACE("killed " + std::to_string(k * 0.1) + " s after the last card");
        TempDir dir;
        {
            AutomateProcess p(Args(dir));
            PlayToTheLastCard(p);
            if (k > 0) p.Ask(R"({"cmd":"advance","seconds":)" + std::to_string(k * 0.1) + "}");
            p.Kill();
        }
        AutomateProcess again(Args(dir));
        Stored got = Read(again);
        ASSERT_TRUE(got.record.is_object()) << "the record is lost or unreadable";
        ASSERT_TRUE(got.stats.is_object()) << "the statistics are lost or unreadable";
        EXPECT_TRUE(got.stats == before.stats || got.stats == after.stats) << got.stats;
        const int level = got.record["level"].get<int>();
        const int gold = got.record["gold"].get<int>();
        EXPECT_TRUE(level == 1 || level == 2) << got.record;
        EXPECT_GE(gold, goldBefore);
        EXPECT_LE(gold, goldAfter);
        // The win is stored before the level is raised, so a raised level has its win counted.
        if (level == 2) {
            EXPECT_EQ(got.stats, after.stats);
        }
        // The stars are written after the win is stored, so stored stars mean a stored win.
        if (got.record["star"] == after.record["star"]) {
            EXPECT_EQ(got.stats, after.stats);
        }
        // Reported, not asserted: which side each kill point lands on.
        std::printf("[          ] kill %d: level %d, statistics %s\n", k, level,
                    got.stats == after.stats ? "after" : "before");
        again.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(again.Wait(), 0);
    }
}

}  // namespace
}  // namespace nebrix::testing
