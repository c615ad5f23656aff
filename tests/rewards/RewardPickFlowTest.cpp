/*
 * Plays the reward panel on which covered cards are turned over. ShowAndDeal opens it and deals;
 * each pick then adds the card's reward to its counter in the player record, saves it and uses up
 * one of three picks. With none left the end buttons show, among them a video offer that gives
 * three more picks once. The cards are driven by direct calls, by a pointer press through the hit
 * test and by console commands. Credit checks mostly compare the full list of counters, so that a
 * reward added to the wrong one is noticed.
 */
#include "rewards/RewardPickWorld.h"

#include "app/AutomationConsole.h"
#include "screens/Confirm.h"
#include "screens/PopupConfirm.h"

#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <map>

namespace nebrix::testing {
namespace {

class RewardPickFlow : public RewardPickWorld {
protected:
    // Every reward counter of the record, and the same counters as last saved.
    std::vector<int32_t> Counters() {
        // The order of AllRewardFields matters: slot p has to hold the counter of reward kind p +
        // 1, and the keys in SavedCounters follow the same order.
        std::vector<int32_t> out;
        for (auto field : AllRewardFields()) out.push_back(player().*field);
        return out;
    }
    std::vector<int32_t> SavedCounters() {
        // With nothing saved the default is an empty object, so each counter reads -1 and the
        // comparison fails without an exception from the parser.
        auto j = nlohmann::json::parse(platform::Prefs::GetString("PlayerData", "{}"));
        std::vector<int32_t> out;
        const char* keys[] = {"gold",          "crystal",       "itemRocket",      "itemWild",
                              "itemNebrix",    "itemClearBomb", "itemClearUpDown", "itemSee",
                              "itemClearLock", "itemLucky",     "spinTicket",      "itemDouble"};
        for (const char* k : keys) out.push_back(j.value(k, -1));
        return out;
    }
    // Picks card i and expects exactly its reward added to its own counter, and saved.
    void PickAndExpectCredit(int i) {
        std::vector<int32_t> before = Counters();
        // Kind and quantity are read before the press, so the expected credit is that of the card
        // as it was dealt.
        const auto type = item(i).rewardType;
        const int32_t quantity = item(i).RewardQuantity();
        item(i).ClickReward();
        std::vector<int32_t> expected = before;
        // Kinds start at 1 and slots at 0: gold, kind 1, goes to slot 0 and kind 12 to slot 11.
        expected[int(type) - 1] += quantity;
        EXPECT_EQ(Counters(), expected) << "card " << i << " kind " << int(type);
        EXPECT_EQ(SavedCounters(), expected) << "card " << i << " not saved";
        EXPECT_FALSE(BackShown(i));
        EXPECT_FALSE(item(i).canClick);
    }
};

TEST_F(RewardPickFlow, ThreePicksCreditThreeRewardsThenTheEndButtonsShow) {
    ShowAndDeal();
    EXPECT_FALSE(Shown(pick().listButton));
    // Entry i is the label after pick i. The third pick, i == 2, leaves 0 picks and is the one
    // that brings up the end buttons.
    const char* texts[] = {"SELECT REWARD (2)", "SELECT REWARD (1)", "SELECT REWARD (0)"};
    for (int i = 0; i < 3; ++i) {
        PickAndExpectCredit(i);
        EXPECT_EQ(pick().rewardNum, 2 - i);
        EXPECT_EQ(SelectText(), texts[i]);
        EXPECT_EQ(Shown(pick().listButton), i == 2) << i;
    }
    EXPECT_TRUE(Shown(pick().buttonGetAllAds));
    EXPECT_TRUE(Sounds().empty()) << "a pick plays no sound";

    // No picks left: a fourth card stays covered and pays nothing.
    std::vector<int32_t> before = Counters();
    item(3).ClickReward();
    EXPECT_EQ(Counters(), before);
    EXPECT_TRUE(BackShown(3));
    EXPECT_EQ(pick().rewardNum, 0);
}

TEST_F(RewardPickFlow, ATurnedCardCannotBePickedAgain) {
    ShowAndDeal();
    PickAndExpectCredit(0);
    std::vector<int32_t> before = Counters();
    // The first pick left canClick false, so this press neither pays nor uses up a pick.
    item(0).ClickReward();
    EXPECT_EQ(Counters(), before);
    EXPECT_EQ(pick().rewardNum, 2);
    EXPECT_EQ(SelectText(), "SELECT REWARD (2)");
}

TEST_F(RewardPickFlow, VideoOfferAsksFirstAndWithoutAVideoGrantsNothing) {
    ShowAndDeal();
    for (int i = 0; i < 3; ++i) item(i).ClickReward();
    pick().ClickButtonAdsGetAll();
    PopupConfirm* confirm = PopupConfirm::Instance();
    ASSERT_TRUE(Shown(confirm->popupConfirm));
    for (const auto& block : confirm->listComfirm)
        EXPECT_EQ(block->gameObject()->activeSelf(), block->confirmType == ConfirmType::WATCHADS);
    // Saying yes closes the question, but picks come from the success callback alone. With no
    // video to play none are added, and the offer stays on show.
    confirm->ClickYes();
    EXPECT_FALSE(Shown(confirm->popupConfirm));
    EXPECT_EQ(pick().rewardNum, 0);
    EXPECT_TRUE(Shown(pick().listButton));
    EXPECT_TRUE(Shown(pick().buttonGetAllAds));
}

TEST_F(RewardPickFlow, VideoSuccessGivesThreeMorePicksOnce) {
    ShowAndDeal();
    for (int i = 0; i < 3; ++i) item(i).ClickReward();
    // Called directly in place of a finished video. The picks go from 0 to 3, and the end buttons
    // hide again while there are picks to make.
    pick().CallBackWatchVideoSuccess();
    EXPECT_EQ(pick().rewardNum, 3);
    EXPECT_EQ(SelectText(), "SELECT REWARD (3)");
    EXPECT_FALSE(Shown(pick().buttonGetAllAds));
    EXPECT_FALSE(Shown(pick().listButton));
    // Cards 0 to 2 are already turned and would refuse, so the new picks go to the next three.
    for (int i = 3; i < 6; ++i) PickAndExpectCredit(i);
    EXPECT_EQ(pick().rewardNum, 0);
    EXPECT_TRUE(Shown(pick().listButton));
    EXPECT_FALSE(Shown(pick().buttonGetAllAds)) << "the offer is made once";
}

TEST_F(RewardPickFlow, VideoFailureChangesNothing) {
    ShowAndDeal();
    for (int i = 0; i < 3; ++i) item(i).ClickReward();
    std::vector<int32_t> before = Counters();
    pick().CallBackWatchVideoFaild();
    EXPECT_EQ(pick().rewardNum, 0);
    EXPECT_EQ(SelectText(), "SELECT REWARD (0)");
    EXPECT_TRUE(Shown(pick().listButton));
    EXPECT_TRUE(Shown(pick().buttonGetAllAds));
    // Still no picks after the failure, so a covered card pays nothing.
    item(3).ClickReward();
    EXPECT_EQ(Counters(), before);
}

TEST_F(RewardPickFlow, PicksLeftCarryOverToTheNextShowing) {
    ShowAndDeal();
    item(0).ClickReward();
    pick().ClickButtonOk();
    EXPECT_FALSE(Shown(ui().rewardBonusController));

    Show();
    // The two unused picks survive closing the panel; a new showing does not set the number back
    // to three.
    EXPECT_EQ(pick().rewardNum, 2);
    EXPECT_EQ(SelectText(), "SELECT REWARD (2)");
    for (int i = 0; i < Cards(); ++i) EXPECT_FALSE(item(i).canClick) << i;
    // The cards refuse presses while they are being dealt, and by 4.25 s they accept them. Cards 1
    // and 2 then use up the two picks carried over.
    AdvanceTo(4.25);
    PickAndExpectCredit(1);
    PickAndExpectCredit(2);
    EXPECT_TRUE(Shown(pick().listButton));
}

TEST_F(RewardPickFlow, DrawnQuantitiesStayInTheirRanges) {
    ShowAndDeal();
    // A fixed seed gives the same 3000 draws on each run, so the range checks below cannot fail by
    // chance.
    platform::Random::Seed(99);
    std::map<int, std::pair<int, int>> seen;  // kind -> lowest, highest
    for (int n = 0; n < 3000; ++n) {
        item(0).RandomReward();
        const int q = item(0).RewardQuantity();
        // A new kind starts with both ends at q; a known one keeps its entry, which the next two
        // lines widen. Gold draws of 350 and then 120 give (350, 350) and then (120, 350).
        auto [it, fresh] = seen.try_emplace(int(item(0).rewardType), q, q);
        it->second.first = std::min(it->second.first, q);
        it->second.second = std::max(it->second.second, q);
        ASSERT_EQ(item(0).rewardQuantityTxt->text, "x" + std::to_string(q));
    }
    // Asserted before the map's ends are read. Its keys are sorted and distinct, so 12 entries
    // from 1 to 12 leave no kind out.
    ASSERT_EQ(seen.size(), 12u) << "every kind comes up";
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 12);
    // Crystal has just four possible amounts, so 3000 draws must reach both ends. Gold ranges over
    // 900 values, so it is held to its bounds and asked to come above 900 at least once.
    EXPECT_EQ(seen[int(Types::RewardType::Crystal)], std::make_pair(1, 4));
    EXPECT_GE(seen[int(Types::RewardType::Gold)].first, 100);
    EXPECT_LE(seen[int(Types::RewardType::Gold)].second, 999);
    EXPECT_GT(seen[int(Types::RewardType::Gold)].second, 900);
    for (auto& [kind, range] : seen) {
        if (kind != int(Types::RewardType::Gold) && kind != int(Types::RewardType::Crystal)) {
            EXPECT_EQ(range, std::make_pair(1, 1)) << kind;
        }
    }
}

TEST_F(RewardPickFlow, PressesOnTheCardsPickThemAndThePanelHidesTheTableBeneath) {
    ShowAndDeal();
    // Where card 4 was dealt to: the press goes through the real hit test.
    platform::Vec3 at = pick().listReward[4]->position();
    const int32_t quantity = item(4).RewardQuantity();
    std::vector<int32_t> before = Counters();
    // The press is only queued here; the Frame that follows delivers it.
    engine().PostPointerDown({at.x, at.y});
    Frame();
    EXPECT_EQ(pick().rewardNum, 2);
    EXPECT_FALSE(BackShown(4));
    EXPECT_EQ(Counters()[int(item(4).rewardType) - 1],
              before[int(item(4).rewardType) - 1] + quantity);

    // The home button of the top bar lies under the dim backdrop: the press stays in the scene.
    engine().PostPointerDown({870, 470});
    // Two frames, because a scene switch takes effect at the end of a frame. Had the press reached
    // the home button, the game scene and its controller would be gone by the checks below.
    Frame();
    Frame();
    ASSERT_TRUE(GameUIController::HasInstance());
    EXPECT_TRUE(Shown(ui().rewardBonusController));
}

TEST_F(RewardPickFlow, ScriptsPickByIndexAndReadThePanel) {
    ShowAndDeal();
    AutomationConsole console(engine());
    auto send = [&](const std::string& line) {
        return nlohmann::json::parse(console.Handle(line).line);
    };
    const auto type = item(4).rewardType;
    const int32_t before = player().*FieldOf(type);
    EXPECT_EQ(send(R"({"cmd":"call","target":"RewardBonusItem","op":"ClickReward",)"
                   R"("where":{"canClick":true,"index":4}})")["ok"],
              true);
    EXPECT_EQ(player().*FieldOf(type), before + item(4).RewardQuantity());
    // Uses up a pick without turning a card: 3 - 1 for the card above - 1 here leaves the 1 that
    // the label shows below.
    EXPECT_EQ(
        send(R"({"cmd":"call","target":"RewardBonusController","op":"DecreaseRewardNum"})")["ok"],
        true);
    // Drawn quantities are 1 or more, so no card matches the filter and the command has to report
    // failure.
    EXPECT_EQ(send(R"({"cmd":"call","target":"RewardBonusItem","op":"ClickReward",)"
                   R"("where":{"rewardQuantity":-1}})")["ok"],
              false);

    auto ui = send(R"({"cmd":"state"})")["ui"];
    EXPECT_EQ(ui["RewardBonusController.SelectRewardTxt"], "SELECT REWARD (1)");
    EXPECT_EQ(ui["RewardBonusController.listButton"], false);
    EXPECT_EQ(ui["RewardBonusController.buttonGetAllAds"], false)
        << "it waits with the end buttons";
    // Names in the state count from 1, so #5 is item(4), the card picked above with index 4.
    EXPECT_EQ(ui["RewardBonusItem#5.backCard"], false);
    EXPECT_EQ(ui["RewardBonusItem#5.rewardQuantityTxt"],
              "x" + std::to_string(item(4).RewardQuantity()));
}

}  // namespace
}  // namespace nebrix::testing
