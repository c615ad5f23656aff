/*
 * Builds the bag window: a page of item counts and a page of card backs, laid over each other and
 * switched by two tab buttons. Each cell gets a component (BagItem or BagBackCard) with its type
 * or price and references to the texts and overlays it works with. The finished popup is hidden
 * and then added to the registry, which finds popups by their name.
 */
#include "scenes/BagPopup.h"

#include "scenes/SceneKit.h"
#include "screens/ClosePopup.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"
#include "shop/BackCardPrices.h"
#include "shop/BagBackCard.h"
#include "shop/BagItem.h"
#include "shop/PopupBag.h"

#include "platform/Engine.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using R = Types::RewardType;

namespace {

// Drives the loop, the price load and the sprite names, so raising it needs a card_back_N sprite
// and a price for each new back, and a grid with room for it.
constexpr int kBacks = 12;

struct Line {
    R type;
    const char* icon;
    const char* name;
};

// The order here is the order on the page, left to right in two rows of five. The layout holds ten
// entries: an eleventh (index 10) would land on the cell of index 5.
constexpr Line kLines[] = {
    {R::CardRocket, "card_rocket", "Rocket"},
    {R::CardWild, "card_wild", "Wild"},
    {R::CardNebrix, "card_nebrix", "Nebrix"},
    {R::ItemSee, "item_see", "See All"},
    {R::ItemDouble, "item_double", "Double Gold"},
    {R::ItemLucky, "item_lucky", "Lucky Card"},
    {R::ItemClearBomb, "item_clear_bomb", "Clear Bombs"},
    {R::ItemUnlock, "item_clear_lock", "Clear Locks"},
    {R::ItemClearUpDown, "item_clear_up_down", "Stop Cards"},
    {R::SpinTicket, "icon_spin_ticket", "Spin Ticket"},
};

void BuildItemPage(GameObject* page) {
    for (size_t i = 0; i < std::size(kLines); ++i) {
        // Five columns 240 apart, centred on 0: index 7 is column 2 of the lower row, so x = -480
        // + 480 = 0 and y = -200.
        const float x = -480 + 240 * float(i % 5), y = i < 5 ? 90 : -200;
        GameObject* cell =
            AddImage(std::string("Line") + kLines[i].name, page, "panel_small", x, y, 220, 260)
                ->gameObject();
        AddImage("Icon", cell, kLines[i].icon, 0, 35, 120, 120)->raycastTarget = false;
        platform::Text* name = AddLabel("Name", cell, kLines[i].name, 28, 0, -55, 210, 40);
        name->color = platform::Color::Rgb255(190, 210, 255);
        platform::Text* count = AddLabel("Quantity", cell, "0", 44, 0, -100, 210, 56);
        count->bold = true;
        auto* line = cell->AddComponent<BagItem>();
        line->rewardType = kLines[i].type;
        line->quantityTxt = count;
    }
}

void BuildBackPage(GameObject* page) {
    // The loop reads prices.backs[0] to prices.backs[11], so the load must return at least kBacks
    // entries.
    const BackCardPrices prices = LoadBackCardPrices(kBacks);
    // Only the card backs live under this parent: each one's place is its number.
    GameObject* backs = Node("Backs", page, 0, 0, 1300, 640);
    for (int i = 0; i < kBacks; ++i) {
        // Six columns 200 apart: index 8 is column 2 of the lower row, giving x = -100 and y =
        // -195. Names and sprites count from 1, so index 8 is card_back_9.
        const float x = -500 + 200 * float(i % 6), y = i < 6 ? 120 : -195;
        platform::Image* face = AddImage("BackCard" + std::to_string(i + 1), backs,
                                         "card_back_" + std::to_string(i + 1), x, y, 130, 180);
        GameObject* cell = face->gameObject();
        platform::Button* pick = cell->AddComponent<platform::Button>();
        auto* back = cell->AddComponent<BagBackCard>();
        back->currencyType = prices.backs[i].currencyType;
        back->price = prices.backs[i].price;
        // Both the pick and the buy listeners capture this Ref and test it, so a press after the
        // cell is gone is ignored.
        platform::Ref<BagBackCard> self(back);
        pick->AddListener([self] {
            if (self) self->Click();
        });
        // Each overlay covers the face exactly, so it must not be a raycast target or the pick
        // button beneath would get no presses. All start hidden. The lambda captures the cell by
        // reference and is used only within this pass of the loop.
        auto overlay = [&](const char* name, const char* sprite) {
            platform::Image* img = AddImage(name, cell, sprite, 0, 0, 130, 180);
            img->raycastTarget = false;
            img->gameObject()->SetActive(false);
            return img->gameObject();
        };
        back->lockCover = overlay("LockCover", "bag_lock_cover");
        back->selected = overlay("Selected", "bag_selected");
        back->selectedUnlock = overlay("Picked", "bag_picked");
        // Made under the cell and moved to the lock cover further down. The cover is centred on
        // the cell, so the offset (0, -112) means the same place under either parent.
        GameObject* priceRow = Node("Price", cell, 0, -112, 150, 40);
        // Currency type 2 shows the crystal icon; every other value shows gold.
        const bool crystal = back->currencyType == 2;
        AddImage("Icon", priceRow, crystal ? "icon_crystal" : "icon_gold", -50, 0, 34, 34)
            ->raycastTarget = false;
        platform::Text* price = AddLabel("PriceTxt", priceRow, "", 30, 15, 0, 110, 40);
        price->bold = true;
        back->priceTxt = price;
        // The price matters only while the back is locked; the cover and the row go together.
        priceRow->SetParent(back->lockCover.get(), false);
        platform::Button* buy =
            AddButton("ButtonBuy", cell, "button_green", "BUY", 0, -112, 150, 56);
        buy->AddListener([self] {
            if (self) self->Buy();
        });
        // BUY occupies the same spot as the price row but belongs to the cell, not the cover, so
        // its visibility is switched separately through btnBuy.
        buy->gameObject()->SetActive(false);
        back->btnBuy = buy->gameObject();
    }
}

}  // namespace

void BuildBagPopup(GameObject* popupLayer, Popup* registry) {
    platform::Image* dim = AddDim("PopupBag", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::BAG;
    auto* bag = root->AddComponent<PopupBag>();
    GameObject* panel = AddImage("Panel", root, "panel", 0, -10, 1400, 900)->gameObject();
    panel->AddComponent<PopupOpenAnim>();
    AddRibbon(panel, "BAG", 430, 600);
    AddButton("ButtonClose", panel, "button_red", "X", 650, 400, 84, 84)
        ->gameObject()
        ->AddComponent<ClosePopup>();
    // These two sprites must match the ones the tabs are created with below, or the look would
    // change after the first switch.
    bag->activeSprite = "button_orange";
    bag->unActiveSprite = "button_grey";
    platform::Button* items =
        AddButton("ButtonItem", panel, "button_orange", "ITEMS", -170, 320, 320, 90);
    platform::Button* backs =
        AddButton("ButtonBackCard", panel, "button_grey", "CARD BACKS", 170, 320, 320, 90);
    // The popup starts on the items page. That state is spread over three places which have to
    // agree: this disabled tab, its orange sprite, and the card-back page set inactive below.
    items->interactable = false;
    bag->btnItem = items;
    bag->btnBackCard = backs;
    platform::Ref<PopupBag> self(bag);
    items->AddListener([self] {
        if (self) self->ClickBtnItem();
    });
    backs->AddListener([self] {
        if (self) self->ClickBtnBackCard();
    });
    GameObject* itemPage = Node("ItemPage", panel, 0, -60, 1300, 640);
    BuildItemPage(itemPage);
    GameObject* backPage = Node("BackCardPage", panel, 0, -60, 1300, 640);
    BuildBackPage(backPage);
    backPage->SetActive(false);
    bag->item = itemPage;
    bag->backCard = backPage;
    root->SetActive(false);
    // The registry holds the PopupItem, whose popupName was set above, so the entry is already
    // complete when it is added.
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
