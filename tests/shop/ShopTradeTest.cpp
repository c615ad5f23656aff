/*
 * Plays purchases from the click on a product, through the yes/no dialog where there is one, to
 * the balances, the stored record and the reward popup. The offers come from kConfig, so the
 * expected numbers can be read off it. Each test starts with the shop open on SALE and sets the
 * balances its outcome rests on before clicking. The buy-item popup is tested over that open shop,
 * for its filter, its closing and its drawing order.
 */
#include "rewards/RewardController.h"
#include "rewards/RewardItem.h"
#include "shop/GoldProduct.h"
#include "shop/ItemProduct.h"
#include "shop/ItemSeeProduct.h"
#include "shop/PopupBuyItem.h"
#include "screens/PopupItem.h"
#include "shop/ShopWorld.h"

#include "platform/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using RT = Types::RewardType;

// One offer of each kind at a round price, and a buy-item popup with two Lucky packs around a
// See pack.
constexpr const char* kConfig = R"({
  "crystal": [{"quantity": 1000, "price": 10}],
  "sale": [{"title": "ITEMS", "products": [
      {"rewardType": 8, "quantity": 2, "price": 300},
      {"rewardType": 6, "quantity": 1, "price": 300, "confirm": false}]}],
  "wild": [], "rocket": [], "nebrix": [],
  "buyItem": [
      {"rewardType": 10, "quantity": 1, "price": 300},
      {"rewardType": 8, "quantity": 1, "price": 400},
      {"rewardType": 10, "quantity": 5, "price": 1200}]
})";

// Gathers the T components under every root, inactive ones included, in root order. Callers that
// take [0] rely on at least one existing and on the order in which the scene was built.
template <class T>
std::vector<T*> All() {
    std::vector<T*> out;
    for (platform::GameObject* root : platform::Engine::Current().Roots()) {
        std::vector<T*> found;
        root->GetComponentsInChildren<T>(found, true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

class ShopTradeTest : public testing::ShopWorld {
public:
    // ShopWorld::SetUp calls this through the virtual, so kConfig replaces the authored shop file
    // before the shop is built.
    std::string ConfigText() const override { return kConfig; }
    void SetUp() override {
        ShopWorld::SetUp();
        registry->OpenShop(ShopTab::SALE);
        Frame();
    }
    // The buy-item popup holds ItemProducts too, so index 0 relies on the shop's being found
    // first: 2 items of type 8 for 300.
    ItemProduct* SaleItem() { return All<ItemProduct>()[0]; }
    // The offer with "confirm": false is the one found as an ItemSeeProduct.
    ItemSeeProduct* QuickItem() { return All<ItemSeeProduct>()[0]; }
    GoldProduct* GoldPack() { return All<GoldProduct>()[0]; }
    // Follows the order of the "buyItem" array, hidden offers included: 0 and 2 are the Lucky
    // packs at 300 and 1200, 1 is the See pack at 400. The pointers are borrowed from the popup.
    std::vector<ItemProduct*> BuyItemProducts() {
        std::vector<ItemProduct*> out;
        for (const auto& p : PopupBuyItem::Instance()->listItemProduct) out.push_back(p.get());
        return out;
    }
    bool RewardShown() { return RewardController::Instance()->popupReward->activeInHierarchy(); }
    // Skips inactive children and reads the first active one, which must carry a RewardItem
    // because the result is dereferenced unchecked.
    std::string FirstRewardText() {
        for (platform::GameObject* c : RewardController::Instance()->rewardContent->children())
            if (c->activeSelf()) return c->GetComponent<RewardItem>()->quantityTxt->text;
        return "";
    }
};

TEST_F(ShopTradeTest, AnItemAtExactlyItsPriceAsksThenTakesAllTheGoldAndThePopupCreditsIt) {
    Player().gold = 300;
    Player().itemSee = 0;
    EXPECT_EQ(SaleItem()->priceTxt->text, "300");
    SaleItem()->ClickBuy();
    EXPECT_TRUE(ConfirmShown());
    EXPECT_EQ(Player().gold, 300);  // nothing is taken before "yes"
    EXPECT_FALSE(RewardShown());

    PopupConfirm::Instance()->ClickYes();
    EXPECT_EQ(Player().gold, 0);
    EXPECT_EQ(Player().itemSee, 2);
    // Stored() parses the saved text afresh, so these checks fail if the sale changed only the
    // player in memory.
    EXPECT_EQ(Stored().gold, 0);
    EXPECT_EQ(Stored().itemSee, 2);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(FirstRewardText(), "2");
    EXPECT_FALSE(ConfirmShown());
    EXPECT_TRUE(Shown(PopupName::SHOP));
}

TEST_F(ShopTradeTest, EveryQuestionSaysWhatIsBoughtAndItsPrice) {
    struct Case {
        std::function<void(ShopTradeTest*)> click;
        const char* question;
    } cases[] = {
        {[](ShopTradeTest* t) { t->SaleItem()->ClickBuy(); }, "Buy 2 See All items for 300 gold?"},
        {[](ShopTradeTest* t) { t->GoldPack()->ClickBuy(); }, "Buy 1000 gold for 10 crystals?"},
    };
    // Exactly the price of the gold pack; with less, the click would open the crystal notice
    // instead of a question.
    Player().crystal = 10;
    for (const Case& c : cases) {
        c.click(this);
        ASSERT_TRUE(ConfirmShown()) << c.question;
        const auto& q = PopupConfirm::Instance()->questionTxt;
        EXPECT_EQ(q->text, c.question);
        EXPECT_TRUE(q->gameObject()->activeInHierarchy());
        // Closes the dialog so that the next round's ConfirmShown() can't pass on the question
        // left from this one.
        PopupConfirm::Instance()->ClickNo();
    }
}

TEST_F(ShopTradeTest, OneBelowThePriceOpensTheNoticeOverTheShopAndTakesNothing) {
    struct Case {
        const char* what;
        std::function<void(ShopTradeTest*)> click;
        // A pointer to member lets one loop set and check either gold or crystal.
        int32_t MPlayer::*balance;
        int32_t price;
        PopupName notice;
    } cases[] = {
        {"item", [](ShopTradeTest* t) { t->SaleItem()->ClickBuy(); }, &MPlayer::gold, 300,
         PopupName::NOTENOUGHGOLD},
        {"quick", [](ShopTradeTest* t) { t->QuickItem()->ClickBuy(); }, &MPlayer::gold, 300,
         PopupName::NOTENOUGHGOLD},
        {"gold", [](ShopTradeTest* t) { t->GoldPack()->ClickBuy(); }, &MPlayer::crystal, 10,
         PopupName::NOTENOUGHCRYSTAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the shop already shown, this hides the gold notice of the round before, so the
        // second case must raise it again itself.
        registry->OpenShop(ShopTab::SALE);
        Player().*c.balance = c.price - 1;
        // Taken after the balance is set to 299 or 9, which changes only the player in memory. A
        // save made by the click would then show as a different text.
        const std::string stored = platform::Prefs::GetString("PlayerData");
        c.click(this);
        EXPECT_TRUE(Shown(c.notice));
        EXPECT_TRUE(Shown(PopupName::SHOP));
        EXPECT_FALSE(ConfirmShown());
        EXPECT_FALSE(RewardShown());
        EXPECT_EQ(Player().*c.balance, c.price - 1);
        EXPECT_EQ(platform::Prefs::GetString("PlayerData"), stored);
    }
}

TEST_F(ShopTradeTest, CrystalsBuyGoldAfterYesAndNoTakesNothing) {
    Player().crystal = 10;
    // Starting from 5 tells adding from overwriting: 5 + 1000 gives 1005, while the reward popup
    // shows just the 1000 bought.
    Player().gold = 5;
    GoldPack()->ClickBuy();
    PopupConfirm::Instance()->ClickNo();
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(Player().crystal, 10);
    EXPECT_EQ(Player().gold, 5);

    GoldPack()->ClickBuy();
    PopupConfirm::Instance()->ClickYes();
    EXPECT_EQ(Player().crystal, 0);
    EXPECT_EQ(Player().gold, 1005);
    EXPECT_EQ(FirstRewardText(), "1000");
}

TEST_F(ShopTradeTest, ASecondYesOnTheKeptActionCannotSellForMoneyThePlayerNoLongerHas) {
    Player().gold = 300;
    Player().itemSee = 0;
    SaleItem()->ClickBuy();
    PopupConfirm::Instance()->ClickYes();
    // The first yes left 0 gold, so this one passes only if the balance is checked again at the
    // moment of the yes: the count stays at 2 and the gold notice opens.
    PopupConfirm::Instance()->ClickYes();  // the dialog shown again by other means
    EXPECT_EQ(Player().itemSee, 2);
    EXPECT_TRUE(Shown(PopupName::NOTENOUGHGOLD));
}

TEST_F(ShopTradeTest, AQuickOfferSellsWithoutAskingAndLeavesTheBuyItemPopupOpen) {
    Player().gold = 300;
    Player().itemClearBomb = 0;
    // Opened over the shop although the offer clicked next belongs to the shop's sale page: a sale
    // made there must not close this popup.
    registry->OpenPopupBuyItem(RT::ItemLucky);
    QuickItem()->ClickBuy();
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(Player().gold, 0);
    EXPECT_EQ(Player().itemClearBomb, 1);
    EXPECT_TRUE(RewardShown());
    EXPECT_TRUE(Shown(PopupName::BUYITEM));
    EXPECT_TRUE(Shown(PopupName::SHOP));
}

TEST_F(ShopTradeTest, BuyingFromTheBuyItemPopupClosesItOnlyBeforeTheRewardShows) {
    Player().gold = 300;
    Player().itemLucky = 0;
    registry->OpenPopupBuyItem(RT::ItemLucky);
    BuyItemProducts()[0]->ClickBuy();
    PopupConfirm::Instance()->ClickYes();
    EXPECT_EQ(Player().gold, 0);
    EXPECT_EQ(Player().itemLucky, 1);
    // Unlike a sale from the shop beneath, buying one of the popup's own offers closes it, while
    // the shop stays.
    EXPECT_FALSE(Shown(PopupName::BUYITEM));
    EXPECT_TRUE(Shown(PopupName::SHOP));
    EXPECT_TRUE(RewardShown());
}

TEST_F(ShopTradeTest, TheBuyItemPopupShowsOnlyTheOffersOfOneKindInListOrder) {
    struct Case {
        RT type;
        std::vector<bool> shown;
    } cases[] = {
        {RT::ItemLucky, {true, false, true}},
        {RT::ItemSee, {false, true, false}},
        {RT::CardRocket, {false, false, false}},
    };
    // The popup isn't closed between rounds, so each opening has to set the flag of every offer
    // anew. CardRocket matches none of the three, and the popup still opens.
    for (const Case& c : cases) {
        registry->OpenPopupBuyItem(c.type);
        std::vector<bool> shown;
        for (ItemProduct* p : BuyItemProducts()) shown.push_back(p->gameObject()->activeSelf());
        EXPECT_EQ(shown, c.shown) << int(c.type);
        EXPECT_TRUE(Shown(PopupName::BUYITEM));
    }
    registry->OpenPopupBuyItem(RT::ItemLucky);
    Frame();
    EXPECT_EQ(BuyItemProducts()[0]->priceTxt->text, "300");
    EXPECT_LT(BuyItemProducts()[0]->gameObject()->position().x,
              BuyItemProducts()[2]->gameObject()->position().x);
}

TEST_F(ShopTradeTest, TheBuyItemPopupDrawsOverWhatIsShownButUnderTheNotices) {
    registry->OpenPopupBuyItem(RT::ItemLucky);
    // Without gold the click leads to the notice instead of the dialog, which puts a notice over
    // the popup.
    Player().gold = 0;
    BuyItemProducts()[0]->ClickBuy();
    // Siblings with a higher index are drawn later, so a greater index means on top. The crystal
    // notice is compared too, although this test never opens it.
    auto index = [&](PopupName name) {
        return registry->dicPopups.at(name)->gameObject()->GetSiblingIndex();
    };
    EXPECT_GT(index(PopupName::BUYITEM), index(PopupName::SHOP));
    EXPECT_LT(index(PopupName::BUYITEM), index(PopupName::NOTENOUGHGOLD));
    EXPECT_LT(index(PopupName::BUYITEM), index(PopupName::NOTENOUGHCRYSTAL));
    // Closes just the buy-item popup; the shop and the gold notice stay shown.
    PopupBuyItem::Instance()->CloseAllPopup();
    EXPECT_FALSE(Shown(PopupName::BUYITEM));
    EXPECT_TRUE(Shown(PopupName::SHOP) && Shown(PopupName::NOTENOUGHGOLD));
}

}  // namespace
}  // namespace nebrix
