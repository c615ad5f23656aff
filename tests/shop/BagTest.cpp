/*
 * Tests the bag popup inside a loaded Home scene, and the parsing of card back prices on its own.
 * The fixture opens the popup on its card back page; the tests then click backs and look at the
 * views, the player's data, the saved prefs and the event log. A purchase goes from a back's Buy
 * to the confirm popup, and only ClickYes takes the price, unlocks the back and puts it in use.
 */
#include "shop/BackCardPrices.h"
#include "shop/BagBackCard.h"
#include "shop/BagItem.h"
#include "shop/PopupBag.h"

#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

class Bag : public TestWorld {
protected:
    // The scenes and services are set up before Home is loaded, and the popup is opened before
    // PopupBag is looked up, since bag_ is used at once.
    Bag() {
        RegisterAllScenes();
        BuildPersistentServices();
        platform::LoadScene("Home");
        Advance(0.2);
        Popup::Instance()->OpenPopup(PopupName::BAG);
        Frame();
        bag_ = platform::FindObjectOfType<PopupBag>();
        bag_->ClickBtnBackCard();
        Advance(0.2);
        // Throws away the events raised while the scene was opening, so Analytics reports only
        // what the test itself caused.
        platform::EventLog::Drain();
    }
    // Gives null for an id that no live back has. The callers use the result unchecked, so they
    // keep to ids 1 to 12.
    BagBackCard* Back(int id) {
        for (BagBackCard* b : platform::Engine::Current().FindObjectsOfType<BagBackCard>())
            if (b->backCardId == id) return b;
        return nullptr;
    }
    // The backs showing the in-use frame and the buy button.
    std::vector<int> Marked(bool buy) {
        std::vector<int> out;
        // Goes through the ids in rising order, so the result can be compared directly with a
        // sorted list.
        for (int id = 1; id <= 12; ++id) {
            BagBackCard* b = Back(id);
            if ((buy ? b->btnBuy : b->selected)->activeSelf()) out.push_back(id);
        }
        return out;
    }
    MPlayer& P() { return PlayerData::Instance()->player; }
    // Reading empties the log: a second call in the same test returns only newer events, and
    // events of other types are dropped as well.
    static std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == "analytics") out.push_back(e["name"]);
        return out;
    }
    PopupBag* bag_ = nullptr;
};

TEST_F(Bag, ANewPlayerUsesBackOneAndSeesThePricesOfTheLockedOnes) {
    EXPECT_FALSE(bag_->item->activeSelf());
    EXPECT_TRUE(bag_->backCard->activeSelf());
    EXPECT_EQ(Marked(false), std::vector<int>{1});
    for (int id = 2; id <= 12; ++id) {
        BagBackCard* b = Back(id);
        EXPECT_EQ(b->state, BackCardState::Lock) << id;
        EXPECT_TRUE(b->lockCover->activeSelf()) << id;
        EXPECT_EQ(b->priceTxt->text, std::to_string(b->price)) << id;
    }
    // Some backs sell for gold, others for crystals.
    EXPECT_EQ(Back(4)->currencyType, 1);
    EXPECT_EQ(Back(5)->currencyType, 2);
    bag_->ClickBtnBackCard();  // the page already shown: nothing changes
    EXPECT_TRUE(bag_->backCard->activeSelf());
    bag_->ClickBtnItem();
    EXPECT_TRUE(bag_->item->activeSelf());
    EXPECT_FALSE(bag_->backCard->activeSelf());
}

TEST_F(Bag, PickingLockedBacksMovesTheOfferAndBuyingOneMakesItTheBackInUse) {
    Back(4)->Click();
    EXPECT_EQ(Marked(true), std::vector<int>{4});
    Back(6)->Click();
    EXPECT_EQ(Marked(true), std::vector<int>{6});
    EXPECT_EQ(Marked(false), std::vector<int>{1});
    EXPECT_EQ(P().activeBackCard, 1);

    // Both are copied before the purchase, because P() refers to the live player, whose gold is
    // about to change.
    const int gold = P().gold, price = Back(4)->price;
    // Too little gold would mean no purchase to check, so the test stops here.
    ASSERT_GE(gold, price);
    // The offer had moved to back 6, so back 4 must be picked again before it is bought.
    Back(4)->Click();
    Back(4)->Buy();
    ASSERT_TRUE(PopupConfirm::Instance()->popupConfirm->activeSelf());
    PopupConfirm::Instance()->ClickYes();
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"UnlockBackCard_4", "UnlockBackCard_With_Gold"}));
    EXPECT_EQ(P().gold, gold - price);
    EXPECT_EQ(*P().listBackCardUnlock, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(P().activeBackCard, 4);
    EXPECT_EQ(Marked(false), std::vector<int>{4});
    EXPECT_TRUE(Marked(true).empty());
    // Looks in the saved text as well, so a choice kept only in memory would fail.
    EXPECT_NE(platform::Prefs::GetString("PlayerData").find("\"activeBackCard\":4"),
              std::string::npos);

    // A back the player owns is put in use by the click alone, with no confirm step. Back 4
    // remains unlocked after the switch.
    Back(1)->Click();
    EXPECT_EQ(P().activeBackCard, 1);
    EXPECT_EQ(Marked(false), std::vector<int>{1});
    EXPECT_EQ(Back(4)->state, BackCardState::Unlock);
}

TEST_F(Bag, TooFewCrystalsOpenTheNoticeAndChangeNothing) {
    // One crystal short is the closest amount that must still be refused.
    P().crystal = Back(5)->price - 1;
    Back(5)->Click();
    Back(5)->Buy();
    auto shown = Popup::Instance()->ShownPopups();
    // The notice takes the place of the confirm popup, so there is nothing to say yes to and no
    // unlock event.
    EXPECT_NE(std::find(shown.begin(), shown.end(), PopupName::NOTENOUGHCRYSTAL), shown.end());
    EXPECT_FALSE(PopupConfirm::Instance()->popupConfirm->activeSelf());
    EXPECT_EQ(*P().listBackCardUnlock, std::vector<int32_t>{1});
    EXPECT_EQ(P().crystal, Back(5)->price - 1);
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(Bag, ItemLinesShowEveryCountAndGoldShowsNothing) {
    P().itemClearLock = 7;
    P().spinTicket = 3;
    EXPECT_EQ(BagItem::Count(Types::RewardType::ItemUnlock), 7);
    EXPECT_EQ(BagItem::Count(Types::RewardType::SpinTicket), 3);
    // Gold has no line in the bag, so its count is 0 whatever the player owns.
    EXPECT_EQ(BagItem::Count(Types::RewardType::Gold), 0);
}

TEST(BackCardPricesParse, ABadEntryIsNotForSaleAndTheRestStay) {
    // The last argument is the number of backs wanted, and the result has that many entries even
    // if the text has fewer. Here entry 0 is good, entry 1 has an unknown currency, entry 2 has a
    // negative price and entry 3 is absent. The last three get currency 0, which means not for
    // sale.
    BackCardPrices p = ParseBackCardPrices(
        R"({"backs":[{"currencyType":1,"price":10},{"currencyType":3,"price":5},)"
        R"({"currencyType":2,"price":-1}]})",
        4);
    ASSERT_EQ(p.backs.size(), 4u);
    EXPECT_EQ(p.backs[0].currencyType, 1);
    EXPECT_EQ(p.backs[0].price, 10);
    EXPECT_EQ(p.backs[1].currencyType, 0);
    EXPECT_EQ(p.backs[2].currencyType, 0);
    EXPECT_EQ(p.backs[3].currencyType, 0);
    EXPECT_EQ(p.problems.size(), 3u);  // two bad entries and the short list
    // Text that cannot be parsed still yields one entry per back, so looking up a back by its
    // position stays in range.
    EXPECT_EQ(ParseBackCardPrices("[", 2).backs.size(), 2u);
}

}  // namespace
}  // namespace nebrix::testing
