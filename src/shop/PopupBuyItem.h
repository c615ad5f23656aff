#pragma once

// The buy-item popup: of its authored offers it shows only those of one reward kind.

#include "foundation/Singleton.h"
#include "foundation/Types.h"

#include <vector>

namespace nebrix {

class ItemProduct;

class PopupBuyItem : public Singleton<PopupBuyItem> {
    NEBRIX_CLASS(PopupBuyItem)
public:
    std::vector<platform::Ref<ItemProduct>> listItemProduct;

    void Describe(platform::Describer& d) override;

    void ShowPopupBuyItem(Types::RewardType rewardType);
    void CloseAllPopup();
};

}  // namespace nebrix
