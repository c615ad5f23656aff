#pragma once

// The shop's pages. Other parts of the game open a page by ShopTab; the headers by position.

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/GameObject.h"

#include <optional>
#include <vector>

namespace nebrix {

class TabItem;

class TabController : public Singleton<TabController> {
    NEBRIX_CLASS(TabController)
public:
    std::vector<platform::Ref<TabItem>> listTabItem;
    std::vector<platform::Ref<platform::GameObject>> listTabContents;

    void Describe(platform::Describer& d) override;

    void ActiveTab(int tab);
    void OpenTab(ShopTab shopTab);

    // The page position of a tab; none for the tabs the shop has no page for.
    static std::optional<int> TabPosition(ShopTab shopTab);
    // The position selected last, -1 before any.
    int SelectedTab() const { return selected_; }

private:
    int selected_ = -1;
};

}  // namespace nebrix
