/*
 * Follows the timed bonuses through the console over two runs on one data dir, with a clock the
 * test sets by hand. Game time and that clock move separately: "advance" runs frames, while
 * "clock" shifts the time the waits are measured against. Stored stamps, countdown texts and the
 * player's gold are compared after each move, and the relaunch shows which waits outlast a
 * session.
 */
#include "e2e/AutomateProcess.h"

#include "platform/DateTime.h"
#include "platform/StoredTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;

class BonusAutomate : public ::testing::Test {
protected:
    std::vector<std::string> Args(const std::string& now) const {
        return {"--data-dir", dir_.path(), "--seed", "3", "--now", now};
    }
    static void ReachHome(AutomateProcess& p) {
        // Gives up after 100 steps of 0.05 s. The extra half second lets Home run for a while
        // before anything is read.
        for (int i = 0; i < 100 && p.Ask(R"({"cmd":"state"})")["scene"] != "Home"; ++i)
            p.Ask(R"({"cmd":"advance","seconds":0.05})");
        p.Ask(R"({"cmd":"advance","seconds":0.5})");
    }
    // The offer of that class (and kind) in state.bonus.
    static json Offer(AutomateProcess& p, const std::string& cls, int rewardType = 0) {
        // A kind of 0 accepts any kind of that class; with no match the result is a null JSON.
        json state = p.Ask(R"({"cmd":"state"})");
        for (const json& o : state["bonus"]["offers"])
            if (o["class"] == cls && (rewardType == 0 || o["rewardType"] == rewardType)) return o;
        return json();
    }
    static std::string StoredText(const std::string& iso) {
        // The text must be a valid ISO time, since the parsed result is used unchecked.
        return platform::StoredTime::ToText(*platform::DateTime::ParseIso(iso));
    }
    static std::string Pref(AutomateProcess& p, const std::string& key) {
        json a = p.Ask(json{{"cmd", "prefs_get"}, {"key", key}}.dump());
        // An absent key reads as an empty string, so it fails a comparison instead of throwing.
        return a.value("text", "");
    }
    TempDir dir_;
};

TEST_F(BonusAutomate, StoredKeysCountdownsAndAClockSetBackThroughTheConsole) {
    {
        AutomateProcess p(Args("2026-12-23T10:00:00"));
        ReachHome(p);
        // Absent keys are stored as a day before the first showing.
        p.Ask(
            R"({"cmd":"call","target":"HomeButtonSlot","op":"Click","where":{"slotName":"TimedBonus"}})");
        p.Ask(R"({"cmd":"advance","seconds":0.5})");
        EXPECT_EQ(Pref(p, "Last_time_receive_gold_bonus"), StoredText("2026-12-22T10:00:00"));
        EXPECT_EQ(Pref(p, "Last_time_receive_gold_bonus_ads"), StoredText("2026-12-22T10:00:00"));
        EXPECT_EQ(Pref(p, "Last_time_receive_crystal_bonus_ads"),
                  StoredText("2026-12-22T10:00:00"));
        json ui = p.Ask(R"({"cmd":"state"})")["ui"];
        // A stamp one day old is far past the ten-minute wait, so the gold can be taken at once.
        EXPECT_EQ(ui["BonusGoldTime.ButtonReceive"], true) << ui;
        EXPECT_EQ(ui["BonusGoldTimeThirty.timeCountDown"], "Receive After 15:00") << ui;
        EXPECT_EQ(ui["NoticeBonus.notice"], true);

        json gold = p.Ask(R"({"cmd":"state"})")["player"]["gold"];
        // The first click pays and starts the wait; the second falls inside it and must pay
        // nothing, so the gold grows by 2000 and not 4000.
        p.Ask(R"({"cmd":"call","target":"BonusGoldTime","op":"ClickReceive"})");
        p.Ask(R"({"cmd":"call","target":"BonusGoldTime","op":"ClickReceive"})");
        json state = p.Ask(R"({"cmd":"state"})");
        EXPECT_EQ(state["player"]["gold"], gold.get<int>() + 2000);
        EXPECT_EQ(Pref(p, "Last_time_receive_gold_bonus"), StoredText("2026-12-23T10:00:00"));
        EXPECT_EQ(state["ui"]["BonusGoldTime.timeCountDown"], "10:00");

        p.Ask(R"({"cmd":"clock","advance_seconds":61})");
        // The clock jump alone redraws nothing; this step gives the countdowns frames to update.
        // 10:00 less 61 s is 08:59, and 15:00 less 61 s is 13:59.
        p.Ask(R"({"cmd":"advance","seconds":1})");
        EXPECT_EQ(Offer(p, "BonusGoldTime")["countdown"], "08:59");
        EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["ui"]["BonusGoldTime.timeCountDown"], "08:59");
        EXPECT_EQ(Offer(p, "BonusGoldTimeThirty")["countdown"], "Receive After 13:59");

        // Set back an hour: the wait restarts at ten minutes, stored from the new now.
        p.Ask(R"({"cmd":"clock","set":"2026-12-23T09:01:01"})");
        p.Ask(R"({"cmd":"advance","seconds":1})");
        EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["ui"]["BonusGoldTime.timeCountDown"], "10:00");
        EXPECT_EQ(Pref(p, "Last_time_receive_gold_bonus"), StoredText("2026-12-23T09:01:01"));
        // The first game has to be gone before the next one opens the same data dir.
        p.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(p.Wait(), 0);
    }
    {
        // A relaunch four minutes on keeps the gold wait and restarts the play-time crystals.
        AutomateProcess p(Args("2026-12-23T09:05:01"));
        ReachHome(p);
        // Stored at 09:01:01 and read at 09:05:01: four of the ten minutes have passed, which
        // leaves 06:00.
        EXPECT_EQ(Offer(p, "BonusGoldTime")["countdown"], "06:00");
        EXPECT_EQ(Offer(p, "BonusGoldTimeThirty")["countdown"], "Receive After 15:00");
        EXPECT_EQ(Offer(p, "BonusAds", 1)["canReceive"], true) << Offer(p, "BonusAds", 1);
        EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["bonus"]["BonusGoldNotice"], false);
        p.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(p.Wait(), 0);
    }
}

}  // namespace
}  // namespace nebrix::testing
