/*
 * Plays through the shop as an outside script would, with JSON lines given to the automation
 * console. A call names a target, an operation and its arguments; the effects are then read from
 * the player's data or from the ui part of the state answer. The steps of a test build on each
 * other, since open popups and gold carry over.
 */
#include "app/AutomationConsole.h"
#include "shop/ShopWorld.h"
#include "shop/TabController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nebrix {
namespace {

using nlohmann::json;

class ShopAutomationTest : public testing::ShopWorld {
protected:
    // Expects the command to succeed, but returns the answer either way, and puts both line and
    // answer in the failure message. A command that should be refused must go to console_
    // directly.
    json Send(const std::string& line) {
        json answer = json::parse(console_.Handle(line).line);
        EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
        return answer;
    }
    // Keys are a type and a field, as in "ItemProduct.quantityTxt". A further object of the same
    // type gets a number, as in "ItemProduct#2.quantityTxt".
    json Ui() { return Send(R"({"cmd":"state"})")["ui"]; }
    AutomationConsole console_{engine()};
};

TEST_F(ShopAutomationTest, AScriptBrowsesTheShopBuysAndSeesTheReward) {
    Player().gold = 1000;
    Player().crystal = 10;
    Send(R"({"cmd":"call","target":"Popup","op":"OpenShop","args":[6]})");
    EXPECT_EQ(TabController::Instance()->SelectedTab(), 1);
    json ui = Ui();
    EXPECT_EQ(ui["GoldProduct.priceTxt"], "10");
    EXPECT_EQ(ui["GoldProduct.quantityTxt"], "1000");

    // Several products may share the type, so "where" selects one by its fields. This one sells
    // 1000 gold for 10 crystals: gold goes from 1000 to 2000 and crystals from 10 to 0.
    Send(R"({"cmd":"call","target":"GoldProduct","op":"ClickBuy","where":{"index":0}})");
    Send(R"({"cmd":"call","target":"PopupConfirm","op":"ClickYes"})");
    EXPECT_EQ(Player().gold, 2000);
    EXPECT_EQ(Player().crystal, 0);
    // The earlier ui is a copy taken before the purchase, so it is fetched again.
    ui = Ui();
    EXPECT_EQ(ui["RewardController.popupReward"], true);
    EXPECT_EQ(ui["RewardItem.quantityTxt"], "1000");
    Send(R"({"cmd":"call","target":"RewardController","op":"ClosePopup"})");

    Send(R"({"cmd":"call","target":"TabController","op":"ActiveTab","args":[0]})");
    Send(R"({"cmd":"call","target":"ShopTripeakController","op":"ClickCategory","args":[1]})");
    // The IN-GAME category of the authored shop: a pack of one Unlock.
    Send(R"({"cmd":"call","target":"ItemProduct","op":"ClickBuy",)"
         R"("where":{"rewardType":9,"quantity":1}})");
    Send(R"({"cmd":"call","target":"PopupConfirm","op":"ClickNo"})");
    EXPECT_EQ(Player().gold, 2000);
    Send(R"({"cmd":"call","target":"ShopTripeakController","op":"ClickCategory","args":[2]})");
    // No ClickYes follows, yet the gold drops: this offer is bought without asking.
    Send(R"({"cmd":"call","target":"ItemSeeProduct","op":"ClickBuy","where":{"index":0}})");
    EXPECT_LT(Player().gold, 2000);

    Send(R"({"cmd":"call","target":"Popup","op":"OpenPopupBuyItem","args":[12]})");
    ui = Ui();
    EXPECT_EQ(ui["ItemProduct.quantityTxt"], "x1");
    EXPECT_EQ(ui["ItemProduct#2.quantityTxt"], "x5");
    EXPECT_TRUE(Shown(PopupName::SHOP) && Shown(PopupName::BUYITEM));
    Send(R"({"cmd":"call","target":"Popup","op":"ClosePopup"})");
    Send(R"({"cmd":"call","target":"Popup","op":"OpenPopup","args":[9]})");
}

TEST_F(ShopAutomationTest, TheRewardPopupTakesAListAndRefusesAnythingElse) {
    const int32_t gold = Player().gold;
    // The operation takes one argument that is itself a list, hence the double brackets. The key
    // is spelled "quanity", and the error checked below uses the same spelling.
    Send(R"({"cmd":"call","target":"RewardController","op":"ShowPopupReward",)"
         R"("args":[[{"rewardType":1,"quanity":250},{"rewardType":11,"quanity":1}]]})");
    EXPECT_EQ(Player().gold, gold + 250);
    json bad = json::parse(
        console_
            .Handle(R"({"cmd":"call","target":"RewardController","op":"ShowPopupReward",)"
                    R"("args":[[{"rewardType":1}]]})")
            .line);
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_NE(bad["error"].get<std::string>().find("quanity"), std::string::npos);
    // The refused call must not have paid out anything, so the gold is still only 250 above the
    // start.
    EXPECT_EQ(Player().gold, gold + 250);
}

}  // namespace
}  // namespace nebrix
