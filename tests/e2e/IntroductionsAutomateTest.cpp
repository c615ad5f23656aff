// Through the console a script sees which cards the player has met and which introduction is
// shown, and can forget them all.

#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nebrix::testing {
namespace {

using nlohmann::json;

TEST(IntroductionsAutomate, TheStateShowsTheMetCardsAndTheShownOneAndACallForgetsThem) {
    TempDir dir;
    AutomateProcess p({"--data-dir", dir.path(), "--seed", "7", "--backend", "off"});
    // The state is asked before each step, so no time passes once Home is up. 100 steps of 0.05 s
    // give the start at most 5 s of game time.
    for (int i = 0; i < 100 && p.Ask(R"({"cmd":"state"})")["scene"] != "Home"; ++i)
        p.Ask(R"({"cmd":"advance","seconds":0.05})");
    json state = p.Ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["scene"], "Home");
    EXPECT_EQ(state["introductions"], (json{{"met", json::array()}, {"showing", nullptr}}));

    // A level with a locked card: its introduction stands before the deal.
    const char* layout =
        R"({"cmd":"resource","name":"Level/Level1","json":{"isRandomCard":false,"cards":[)"
        R"({"x":0,"y":200,"solvingType":2,"number":6,"suit":1,"isFlip":true,"bot":[]}],)"
        R"("stack":[{"number":1,"suit":1,"funcType":1},{"number":5,"suit":1,"funcType":1}]}})";
    // The replacement layout has to be in place before LoadGame opens level 1. Its board card has
    // solvingType 2, which is the one reported as "lock" below.
    ASSERT_EQ(p.Ask(layout)["ok"], true);
    p.Ask(R"({"cmd":"call","target":"HomeUIController","op":"LoadGame"})");
    p.Ask(R"({"cmd":"advance","seconds":1})");
    state = p.Ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["introductions"]["showing"], "lock");
    // Game time stands still while the introduction is shown, and ClickGotIt sets it going again,
    // which the scale of 1 further down confirms.
    EXPECT_EQ(state["timeScale"], 0);
    ASSERT_EQ(p.Ask(R"({"cmd":"call","target":"NewCardIntro","op":"ClickGotIt"})")["ok"], true);
    state = p.Ask(R"({"cmd":"state"})");
    // The inner braces hold a single string, which the JSON library reads as the one-element array
    // ["lock"].
    EXPECT_EQ(state["introductions"], (json{{"met", {"lock"}}, {"showing", nullptr}}));
    EXPECT_EQ(state["timeScale"], 1);

    ASSERT_EQ(p.Ask(R"({"cmd":"call","target":"NewCardIntro","op":"ResetIntroductions"})")["ok"],
              true);
    EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["introductions"]["met"], json::array());
    // Forgetting removes the stored preference itself, so the next run would not find the card as
    // met either.
    EXPECT_EQ(p.Ask(R"({"cmd":"prefs_get","key":"met_card_lock"})")["exists"], false);
    p.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(p.Wait(), 0);
}

}  // namespace
}  // namespace nebrix::testing
