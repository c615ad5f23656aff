/*
 * Switches the bag between two pages by swapping which button can be pressed, which page is active
 * and which sprite each button shows.
 */
#include "shop/PopupBag.h"

#include "platform/Describer.h"

namespace nebrix {

void PopupBag::Show(bool items) {
    platform::Button* on = items ? btnItem.get() : btnBackCard.get();
    platform::Button* off = items ? btnBackCard.get() : btnItem.get();
    // The button of the open page is the one that cannot be pressed, so asking for that page again
    // changes nothing. A missing button also stops the switch before anything is altered.
    if (!on || !off || !on->interactable) return;
    on->interactable = false;
    off->interactable = true;
    if (item) item->SetActive(items);
    if (backCard) backCard->SetActive(!items);
    if (auto* img = on->gameObject()->GetComponent<platform::Image>()) img->sprite = activeSprite;
    if (auto* img = off->gameObject()->GetComponent<platform::Image>())
        img->sprite = unActiveSprite;
}

void PopupBag::ClickBtnItem() {
    Show(true);
}

void PopupBag::ClickBtnBackCard() {
    Show(false);
}

void PopupBag::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, item, backCard);
    d.Value("itemPage", item && item->activeSelf());
    d.Value("backCardPage", backCard && backCard->activeSelf());
    NEBRIX_OPS(d, ClickBtnItem, ClickBtnBackCard);
}

}  // namespace nebrix
