/*
 * Drives the shop through the popup registry that ShopWorld builds, then reads which page, header
 * marker and category are switched on. TabController holds the pages and headers, while
 * ShopTripeakController holds the categories, which reset separately. Both keep their state
 * between calls, so the order of openings, closings and clicks within a test decides what is
 * expected.
 */
#include "screens/PopupItem.h"
#include "shop/OpenShop.h"
#include "shop/ShopTripeakController.h"
#include "shop/ShopWorld.h"
#include "shop/TabController.h"
#include "shop/TabItem.h"

#include "platform/Button.h"
#include "platform/Engine.h"

#include <vector>

namespace nebrix {
namespace {

class ShopTabsTest : public testing::ShopWorld {
protected:
    TabController* Tabs() { return TabController::Instance(); }
    ShopTripeakController* Categories() {
        return registry->dicPopups.at(PopupName::SHOP)
            ->gameObject()
            ->GetComponent<ShopTripeakController>();
    }
    // Which pages and which markers are shown, by position.
    std::vector<bool> Pages() {
        // Reads each page's own flag, so the result doesn't depend on whether the shop panel
        // around it is shown.
        std::vector<bool> out;
        for (auto& page : Tabs()->listTabContents) out.push_back(page->activeSelf());
        return out;
    }
    std::vector<bool> Markers() {
        std::vector<bool> out;
        for (auto& tab : Tabs()->listTabItem) out.push_back(tab->active->activeSelf());
        return out;
    }
    // Only(3) gives {false, false, false, true, false}. Comparing with it also fixes the number of
    // pages or markers at five, and i must lie in 0..4 because v[i] is unchecked.
    static std::vector<bool> Only(int i) {
        std::vector<bool> v(5, false);
        v[i] = true;
        return v;
    }
};

TEST_F(ShopTabsTest, OpenShopSelectsThePageOfTheTabAndTheTwoWithoutAPageChangeNothing) {
    struct Case {
        ShopTab tab;
        int position;  // -1: the page before stays
    } cases[] = {
        {ShopTab::NEBRIX, 4},    {ShopTab::SALE, 0},   {ShopTab::CRYSTAL, 1}, {ShopTab::WILD, 2},
        {ShopTab::BACKCARD, -1}, {ShopTab::ROCKET, 3}, {ShopTab::ITEM, -1},
    };
    // Carries the last selected page from case to case: 4, 0, 1, 2, then 2 again for BACKCARD, 3,
    // then 3 again for ITEM.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tab));
        registry->OpenShop(c.tab);
        if (c.position >= 0) expected = c.position;
        EXPECT_TRUE(Shown(PopupName::SHOP));
        EXPECT_EQ(Pages(), Only(expected));
        EXPECT_EQ(Markers(), Only(expected));
    }
    // An ASSERT, because the loop below indexes up to 4 and must not run on a shorter list.
    ASSERT_EQ(Tabs()->listTabItem.size(), 5u);
    // The headers stand left to right in position order.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_LT(Tabs()->listTabItem[i - 1]->gameObject()->position().x,
                  Tabs()->listTabItem[i]->gameObject()->position().x);
}

TEST_F(ShopTabsTest, AHeaderPressSelectsItsOwnPageAndABadPositionKeepsThePage) {
    registry->OpenShop(ShopTab::SALE);
    Tabs()->listTabItem[3]->gameObject()->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(Pages(), Only(3));
    // 5 is one past the last position and -1 one before the first. Starting from page 3 means that
    // clamping to 4 or 0 would show up as a change.
    Tabs()->ActiveTab(5);
    Tabs()->ActiveTab(-1);
    EXPECT_EQ(Pages(), Only(3));
}

TEST_F(ShopTabsTest, OpenShopWhileShownOnlyHidesTheGoldNoticeAndSwitchesTheTab) {
    registry->OpenShop(ShopTab::SALE);
    // Category 1 serves as a marker: a real showing of the shop would put it back to 0.
    Categories()->ClickCategory(1);
    registry->OpenPopup(PopupName::NOTENOUGHGOLD);
    registry->OpenPopup(PopupName::NOTENOUGHCRYSTAL);
    registry->OpenShop(ShopTab::WILD);
    EXPECT_TRUE(Shown(PopupName::SHOP));
    EXPECT_FALSE(Shown(PopupName::NOTENOUGHGOLD));
    EXPECT_TRUE(Shown(PopupName::NOTENOUGHCRYSTAL));
    EXPECT_EQ(Pages(), Only(2));
    EXPECT_EQ(Categories()->SelectedCategory(), 1);  // the shop was not shown again
}

TEST_F(ShopTabsTest, EveryOpeningOfTheShopStartsAtTheFirstCategory) {
    ShopTripeakController* c = Categories();
    ASSERT_GE(c->category.size(), 2u);
    registry->OpenShop(ShopTab::SALE);
    c->ClickCategory(1);
    EXPECT_FALSE(c->category[0]->activeSelf());
    EXPECT_TRUE(c->category[1]->activeSelf());
    EXPECT_EQ(c->listCategoryButton[1]->sprite, c->activeButtonSprite);
    EXPECT_EQ(c->listCategoryButton[0]->sprite, c->unActiveButtonSprite);

    // The shop has to be closed first, since OpenShop on a shown shop keeps the chosen category.
    registry->ClosePopup();
    registry->OpenShop(ShopTab::ROCKET);
    EXPECT_EQ(c->SelectedCategory(), 0);
    for (size_t i = 0; i < c->category.size(); ++i) {
        EXPECT_EQ(c->category[i]->activeSelf(), i == 0) << i;
        EXPECT_EQ(c->listCategoryButton[i]->sprite,
                  i == 0 ? c->activeButtonSprite : c->unActiveButtonSprite);
    }
    c->ClickCategory(1);
    registry->OpenPopup(PopupName::SHOP);  // shown again: the entrance and the reset replay
    EXPECT_EQ(c->SelectedCategory(), 0);
}

TEST_F(ShopTabsTest, AnOpenShopButtonOpensTheShopAtItsTabOverAnyPopup) {
    registry->OpenPopup(PopupName::BUYITEM);
    OpenShop* button = nullptr;
    // Searches every root, inactive objects included, because the button may sit in a hidden
    // popup. If several match, the last one found is used.
    for (platform::GameObject* root : platform::Engine::Current().Roots()) {
        std::vector<OpenShop*> found;
        root->GetComponentsInChildren<OpenShop>(found, true);
        for (OpenShop* b : found)
            if (b->shopTab == ShopTab::CRYSTAL) button = b;
    }
    ASSERT_NE(button, nullptr);
    // Wake it the way a player reaches it: the shop is shown once first.
    registry->OpenShop(ShopTab::SALE);
    registry->ClosePopup();
    registry->OpenPopup(PopupName::BUYITEM);
    button->gameObject()->GetComponent<platform::Button>()->Click();
    // The exact list shows that BUYITEM was closed, not merely covered by the shop.
    EXPECT_EQ(registry->ShownPopups(), std::vector<PopupName>{PopupName::SHOP});
    EXPECT_EQ(Pages(), Only(1));
}

}  // namespace
}  // namespace nebrix
