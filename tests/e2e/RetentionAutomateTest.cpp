/*
 * Drives one game process over its JSON command line and checks the wheel and the daily bonus as a
 * script sees them. Requests that act on the game go through Call, while state, saved preferences
 * and game time are asked for directly. The single test is one long run: the spin uses up the
 * starting ticket, the purchase then fails, and the calendar is opened on two successive days.
 * Each part relies on what the part before left behind, so steps cannot be reordered freely.
 */
#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;

// The lucky wheel and the daily bonus driven from a script, as an outside checker would.
class RetentionAutomateTest : public ::testing::Test {
protected:
    // Seed, start time and the disabled backend are fixed so that a run does not depend on the
    // real clock or on a server.
    std::vector<std::string> Args() const {
        return {"--data-dir", dir_.path(),           "--seed",    "7",
                "--now",      "2026-12-23T10:00:00", "--backend", "off"};
    }
    static json Call(AutomateProcess& p, const std::string& target, const std::string& op,
                     json where = json::object()) {
        json answer =
            p.Ask(json{{"cmd", "call"}, {"target", target}, {"op", op}, {"where", where}}.dump());
        // A refused call is recorded as a failure but does not stop the test; the answer is still
        // returned.
        EXPECT_EQ(answer["ok"], true) << target << "." << op << ": " << answer;
        return answer;
    }
    static void Home(AutomateProcess& p) {
        // Takes at most 200 steps of 0.05 seconds, 10 seconds of game time, and gives up without a
        // failure of its own. A scene that never arrives shows up in the later checks.
        for (int i = 0; i < 200 && p.Ask(R"({"cmd":"state"})")["scene"] != "Home"; ++i)
            p.Ask(R"({"cmd":"advance","seconds":0.05})");
        p.Ask(R"({"cmd":"advance","seconds":1})");
    }
    TempDir dir_;
};

TEST_F(RetentionAutomateTest, AScriptSpinsTheWheelReceivesADayAndReadsEveryFieldBack) {
    AutomateProcess p(Args());
    Home(p);
    json state = p.Ask(R"({"cmd":"state"})");
    ASSERT_TRUE(state.contains("spin")) << state.dump().substr(0, 400);
    // The stored value is itself JSON inside a JSON string, so it needs a second parse.
    const json set = json::parse(
        p.Ask(R"({"cmd":"prefs_get","key":"spin_reward_now"})")["text"].get<std::string>());
    ASSERT_EQ(set.size(), 14u);
    EXPECT_EQ(state["spin"]["listRewardNow"], set);
    EXPECT_EQ(p.Ask(R"({"cmd":"prefs_get","key":"last_time_reset_spin"})")["exists"], true);
    EXPECT_EQ(state["player"]["spinTicket"], 1);

    Call(p, "SpinController", "OpenSpin");
    p.Ask(R"({"cmd":"advance","seconds":1.5})");
    state = p.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["ui"]["SpinController.timeResetCountDown"], "RESET AFTER: 03:00:00");
    EXPECT_EQ(state["ui"]["SpinController.spinTicketQuantity"], "x1");
    EXPECT_EQ(state["ui"]["SpinNotification.noti"], true);

    Call(p, "SpinController", "ClickBTNSpin");
    p.Ask(R"({"cmd":"advance","seconds":8})");
    state = p.Ask(R"({"cmd":"state"})");
    const int index = state["spin"]["rewardIndex"];
    ASSERT_TRUE(index >= 0 && index < 14);
    // Seven full turns (2520 degrees) plus one fourteenth of a circle per slot: index 3 gives 2520
    // + 77.142855 = 2597.142855. The tolerance absorbs the shortened fraction.
    EXPECT_NEAR(state["spin"]["targetAngle"].get<double>(), 2520 + index * 25.714285, 1e-3);
    EXPECT_EQ(state["spin"]["turning"], false);
    // The spin takes the only ticket. A slot with rewardType 11 leaves the count at 1 and the
    // others leave it at 0, so the expectation follows the slot drawn.
    EXPECT_EQ(state["player"]["spinTicket"].get<int>(), set[index]["rewardType"] == 11 ? 1 : 0);
    EXPECT_EQ(state["player"]["questTarget"]["spin"], 1);
    EXPECT_EQ(state["ui"]["SpinController.spinTicketQuantity"],
              set[index]["rewardType"] == 11 ? "x1" : "x0");

    // No ticket: the button does nothing; 0 crystals: the notice.
    if (state["player"]["spinTicket"] == 0) {
        // Run only without a ticket, because with one left this click could start another spin.
        Call(p, "SpinController", "ClickBTNSpin");
        EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["spin"]["turning"], false);
    }
    Call(p, "SpinController", "ClickBuyTicket");
    json popups = p.Ask(R"({"cmd":"state"})")["popups"];
    EXPECT_NE(std::find(popups.begin(), popups.end(), "NOTENOUGHCRYSTAL"), popups.end()) << popups;
    Call(p, "SpinController", "ClosePopup");

    // Day 1 of a new player is receivable; receiving it moves the calendar and saves.
    Call(p, "HomeButtonSlot", "Click", {{"slotName", "DailyBonus"}});
    p.Ask(R"({"cmd":"advance","seconds":0.5})");
    state = p.Ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["dailyBonus"]["days"].size(), 28u);
    EXPECT_EQ(state["dailyBonus"]["days"][0]["state"], "receivable");
    EXPECT_EQ(state["dailyBonus"]["notice"], true);
    const int gold = state["player"]["gold"];
    Call(p, "DailyBonus", "ClickReceive", {{"day", 1}});
    // The repeated click must pay nothing: gold rises by 300, not 600, and the calendar moves to
    // day 2, not day 3.
    Call(p, "DailyBonus", "ClickReceive", {{"day", 1}});
    p.Ask(R"({"cmd":"advance","seconds":2.1})");
    state = p.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["gold"].get<int>(), gold + 300);
    EXPECT_EQ(state["player"]["dayDailyBonus"], 2);
    EXPECT_EQ(state["dailyBonus"]["days"][0]["state"], "received");
    EXPECT_EQ(state["dailyBonus"]["notice"], false);
    // Reads the stored player data rather than the live state, which proves the reward was saved
    // and not just shown.
    const json saved =
        json::parse(p.Ask(R"({"cmd":"prefs_get","key":"PlayerData"})")["text"].get<std::string>());
    EXPECT_EQ(saved["dayDailyBonus"], 2);
    EXPECT_EQ(saved["gold"].get<int>(), gold + 300);

    // A day later, day 2 opens.
    p.Ask(R"({"cmd":"clock","advance_seconds":86400})");
    Call(p, "Popup", "ClosePopup");
    Call(p, "HomeButtonSlot", "Click", {{"slotName", "DailyBonus"}});
    p.Ask(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["dailyBonus"]["days"][1]["state"], "receivable");
    p.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(p.Wait(), 0);
}

}  // namespace
}  // namespace nebrix::testing
