/*
 * Keeps one header and its page active by position. OpenTab translates a ShopTab into a position
 * and passes it to ActiveTab, which checks it against both lists, switches everything off, then
 * switches the chosen pair on and records it in selected_.
 */
#include "shop/TabController.h"

#include "shop/TabItem.h"

#include "platform/Debug.h"
#include "platform/Describer.h"

#include <string>

namespace nebrix {

// These numbers index listTabItem and listTabContents, so both lists must be filled in this order:
// sale, crystal, wild, rocket, nebrix.
std::optional<int> TabController::TabPosition(ShopTab shopTab) {
    switch (shopTab) {
        case ShopTab::SALE:
            return 0;
        case ShopTab::CRYSTAL:
            return 1;
        case ShopTab::WILD:
            return 2;
        case ShopTab::ROCKET:
            return 3;
        case ShopTab::NEBRIX:
            return 4;
        case ShopTab::BACKCARD:
        case ShopTab::ITEM:
            return std::nullopt;
    }
    return std::nullopt;
}

void TabController::ActiveTab(int tab) {
    // A position past either list would leave the shop blank; keep the current page instead.
    if (tab < 0 || size_t(tab) >= listTabItem.size() || size_t(tab) >= listTabContents.size()) {
        platform::Debug::LogError("TabController: no tab at position " + std::to_string(tab));
        return;
    }
    // The longer list sets the count so that no surplus entry stays visible: with 5 headers and 6
    // pages, page 5 is hidden too. Empty references are skipped.
    const size_t count = std::max(listTabItem.size(), listTabContents.size());
    for (size_t i = 0; i < count; ++i) {
        if (i < listTabItem.size() && listTabItem[i]) listTabItem[i]->UnActive();
        if (i < listTabContents.size() && listTabContents[i]) listTabContents[i]->SetActive(false);
    }
    if (listTabItem[tab]) listTabItem[tab]->ActiveTab();
    if (listTabContents[tab]) listTabContents[tab]->SetActive(true);
    selected_ = tab;
}

void TabController::OpenTab(ShopTab shopTab) {
    // BACKCARD and ITEM have no position, so asking for them leaves the current page and selected_
    // as they are, without an error.
    if (auto position = TabPosition(shopTab)) ActiveTab(*position);
}

void TabController::Describe(platform::Describer& d) {
    d.Value("selectedTab", selected_);
    for (size_t i = 0; i < listTabContents.size(); ++i)
        d.Object("listTabContents[" + std::to_string(i) + "]", listTabContents[i]);
    d.Op("ActiveTab", platform::Operation([this](const platform::CallArgs& a) {
             ActiveTab(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("OpenTab", platform::Operation([this](const platform::CallArgs& a) {
             OpenTab(a.Enum<ShopTab>(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
