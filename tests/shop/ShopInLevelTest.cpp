// The table makes its shop and buy-item popup only when one is first opened.

#include "board/TableWorld.h"

#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "shop/PopupBuyItem.h"
#include "shop/TabController.h"

#include <string>

namespace nebrix::testing {
namespace {

class ShopInLevel : public TableWorld {
protected:
    void SetUp() override { StartLevel({{.number = 9}, {.number = 2}}, {{.number = 12}}); }
    platform::GameObject* PanelOf(PopupName name) {
        for (const auto& item : Popup::Instance()->listPopups)
            if (item && item->popupName == name) return item->gameObject();
        return nullptr;
    }
};

TEST_F(ShopInLevel, TheShopIsMadeWhenFirstOpenedAndDrawsUnderTheNotices) {
    EXPECT_EQ(PanelOf(PopupName::SHOP), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<TabController>(true), nullptr);

    Popup::Instance()->OpenShop(ShopTab::ROCKET);
    Frame();
    ASSERT_TRUE(TabController::HasInstance());
    EXPECT_EQ(TabController::Instance()->SelectedTab(),
              TabController::TabPosition(ShopTab::ROCKET));
    Popup::Instance()->OpenPopup(PopupName::NOTENOUGHGOLD);
    platform::GameObject* shop = PanelOf(PopupName::SHOP);
    platform::GameObject* notice = PanelOf(PopupName::NOTENOUGHGOLD);
    ASSERT_TRUE(shop && notice);
    EXPECT_EQ(shop->parent(), notice->parent());
    EXPECT_LT(shop->GetSiblingIndex(), notice->GetSiblingIndex());
    EXPECT_EQ(Popup::Instance()->ShownPopups(),
              (std::vector<PopupName>{PopupName::SHOP, PopupName::NOTENOUGHGOLD}));

    // The buy-item popup came with it, and is made no second time (the notices, made just now,
    // let go of their place mark at the end of the frame).
    Frame();
    const size_t objects = engine().LiveObjectCount();
    Popup::Instance()->OpenPopupBuyItem(Types::RewardType::ItemSee);
    Frame();
    EXPECT_TRUE(PopupBuyItem::HasInstance());
    EXPECT_EQ(engine().LiveObjectCount(), objects);
    EXPECT_EQ(engine().FindObjectsOfType<TabController>(true).size(), 1u);
}

}  // namespace
}  // namespace nebrix::testing
