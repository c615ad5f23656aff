#pragma once

// The bag's two pages, items and card backs, and the buttons that switch between them.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"

#include <string>

namespace nebrix {

class PopupBag : public platform::Component {
    NEBRIX_CLASS(PopupBag)
public:
    platform::Ref<platform::Button> btnItem, btnBackCard;
    platform::Ref<platform::GameObject> item, backCard;
    std::string activeSprite, unActiveSprite;

    void Describe(platform::Describer& d) override;

    void ClickBtnItem();
    void ClickBtnBackCard();

private:
    void Show(bool items);
};

}  // namespace nebrix
