/*
 * Builds the shop, the out-of-items popup and the reward popup as widget trees, and wires their
 * controllers to them. The shop and out-of-items popups share one path: a loaded ShopConfig
 * supplies offers, MakeProduct turns each offer into a cell with the right product component, and
 * Badge works out its saving. Controllers find their parts through lists filled here, so the order
 * of pushes is part of the contract. Listeners hold a Ref and test it before calling. The reward
 * popup is separate: its shell is made at once and its content later, by a callback.
 */
#include "scenes/ShopPopups.h"

#include "scenes/DeferredPopups.h"

#include "boosters/ItemManager.h"
#include "rewards/RewardController.h"
#include "rewards/RewardItem.h"
#include "scenes/SceneKit.h"
#include "screens/ClosePopup.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"
#include "shop/BuyGoldController.h"
#include "shop/CenteredRow.h"
#include "shop/GoldProduct.h"
#include "shop/ItemProduct.h"
#include "shop/ItemSeeProduct.h"
#include "shop/OpenShop.h"
#include "shop/PopupBuyItem.h"
#include "shop/ShopConfig.h"
#include "shop/ShopTripeakController.h"
#include "shop/TabController.h"
#include "shop/TabItem.h"

#include "platform/ListLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using platform::Text;
using RT = Types::RewardType;

namespace {

constexpr platform::Color kGoldText{1.f, 0.86f, 0.35f, 1.f};

// The icon sprite and the shop caption of each reward kind.
struct Look {
    const char* icon;
    const char* caption;
};

// Maps a reward kind to string literals, so the returned pointers stay valid for the whole run. A
// kind with no case gets two empty strings rather than null, which keeps the label and image calls
// usable.
Look LookOf(RT type) {
    switch (type) {
        case RT::Gold:
            return {"icon_gold", "GOLD"};
        case RT::Crystal:
            return {"icon_crystal", "CRYSTAL"};
        case RT::CardRocket:
            return {"card_rocket", "ROCKET"};
        case RT::CardWild:
            return {"card_wild", "WILD"};
        case RT::CardNebrix:
            return {"card_nebrix", "NEBRIX"};
        case RT::ItemClearBomb:
            return {"item_clear_bomb", "CLEAR BOMB"};
        case RT::ItemClearUpDown:
            return {"item_clear_up_down", "STOP UP/DOWN"};
        case RT::ItemSee:
            return {"item_see", "SEE ALL"};
        case RT::ItemUnlock:
            return {"item_clear_lock", "UNLOCK"};
        case RT::ItemLucky:
            return {"item_lucky", "LUCKY CARD"};
        case RT::SpinTicket:
            return {"icon_spin_ticket", "SPIN TICKET"};
        case RT::ItemDouble:
            return {"item_double", "DOUBLE GOLD"};
    }
    return {"", ""};
}

// The box is 1.4 times the font size high, so a title of size 60 gets 84 units. Returns the text
// so that callers can recolour it.
Text* Title(GameObject* parent, const std::string& text, float size, float x, float y, float w) {
    Text* t = AddLabel("Title", parent, text, size, x, y, w, size * 1.4f);
    t->bold = true;
    t->outline = platform::Color{0.1f, 0.05f, 0.25f, 1.f};
    return t;
}

// The widgets of one product cell, for the product component to point at.
struct Cell {
    GameObject* root = nullptr;
    Text* quantity = nullptr;
    Text* price = nullptr;
    platform::Button* buy = nullptr;
};

constexpr float kCellW = 270, kCellH = 300;

// Builds only the look of a cell and returns pointers to the parts that change or react.
// AddProduct then attaches the component that owns the price and the purchase, so one layout
// serves all three product kinds.
Cell MakeCell(GameObject* parent, const ShopOffer& offer, bool paidInCrystal, float x, float y) {
    const Look look = LookOf(offer.rewardType);
    Cell c;
    c.root = AddImage("Product", parent, "panel_small", x, y, kCellW, kCellH)->gameObject();
    AddLabel("Name", c.root, look.caption, 28, 0, 118, kCellW - 20, 40)->bold = true;
    AddImage("Icon", c.root, look.icon, 0, 48, 100, 100)->raycastTarget = false;
    // Gold is shown as a bare amount in the gold colour, such as "500"; other kinds are counted,
    // such as "x5", in white.
    const bool plain = offer.rewardType == RT::Gold;
    c.quantity = AddLabel("Quantity", c.root, (plain ? "" : "x") + std::to_string(offer.quantity),
                          38, 0, -16, kCellW - 20, 48);
    c.quantity->bold = true;
    c.quantity->color = plain ? kGoldText : platform::Color::White();
    AddImage("Currency", c.root, paidInCrystal ? "icon_crystal" : "icon_gold", -62, -62, 42, 42)
        ->raycastTarget = false;
    c.price = AddLabel("Price", c.root, std::to_string(offer.price), 34, 22, -62, 130, 44);
    c.price->bold = true;
    c.price->align = platform::TextAlign::Left;
    c.price->gameObject()->localPosition.x = 62;  // left edge just after the coin
    c.buy = AddButton("ButtonBuy", c.root, "button_green", "BUY", 0, -112, 190, 66);
    // A page's focus starts on its first offer (the first in reading order that shows).
    c.buy->focusDefault = true;
    return c;
}

template <class P>
void BindBuy(platform::Button* button, P* product) {
    // The listener captures a Ref and not the raw pointer, so a click that arrives after the
    // product is gone does nothing.
    platform::Ref<P> self(product);
    button->AddListener([self] {
        if (self) self->ClickBuy();
    });
}

// One product kind on a cell: its authored values and the texts that show them.
template <class P>
void AddProduct(const Cell& c, const ShopOffer& offer) {
    auto* p = c.root->AddComponent<P>();
    p->quantity = offer.quantity;
    p->price = offer.price;
    // GoldProduct is left out at compile time, so it needs no rewardType member. The other product
    // types must have one.
    if constexpr (!std::is_same_v<P, GoldProduct>) p->rewardType = offer.rewardType;
    p->quantityTxt = c.quantity;
    p->priceTxt = c.price;
    BindBuy(c.buy, p);
}

// Picks the component from how the offer is paid for and confirmed. Payment in crystals is tested
// first, so confirm has no effect there. For other offers, confirm = false gives ItemSeeProduct
// and confirm = true gives ItemProduct. Code that later looks up a product component on the cell
// depends on this choice.
GameObject* MakeProduct(GameObject* parent, const ShopOffer& offer, bool paidInCrystal, float x,
                        float y) {
    Cell c = MakeCell(parent, offer, paidInCrystal, x, y);
    if (paidInCrystal)
        AddProduct<GoldProduct>(c, offer);
    else if (!offer.confirm)
        AddProduct<ItemSeeProduct>(c, offer);
    else
        AddProduct<ItemProduct>(c, offer);
    return c.root;
}

// What a bigger pack saves against the smallest pack of the same goods on its page: "-10%" off
// the price of items, "+10%" more gold for crystals; empty when it saves nothing.
std::string Badge(const ShopOffer& offer, const std::vector<ShopOffer>& page, bool paidInCrystal) {
    // Compares unit prices. Items: 1 for 100 and 5 for 450 give units of 100 and 90, so 1 - 90/100
    // is "-10%". Crystals: 1000 gold for 10 and 5500 for 50 give 0.01 and about 0.00909 crystals
    // per gold, and their ratio 1.1 is "+10%".
    const ShopOffer* base = nullptr;
    // Looks at offers of the same reward kind only, so one page may mix goods. The strict
    // comparison keeps the first of equally small packs, and the page need not be sorted.
    for (const ShopOffer& o : page)
        if (o.rewardType == offer.rewardType && (!base || o.quantity < base->quantity)) base = &o;
    // The smallest pack is its own base and gets no badge, nor does an offer whose kind is not on
    // the page.
    if (!base || base->quantity >= offer.quantity) return "";
    const double unit = double(offer.price) / offer.quantity;
    const double baseUnit = double(base->price) / base->quantity;
    const int pct = paidInCrystal ? int(std::lround((baseUnit / unit - 1) * 100))
                                  : int(std::lround((1 - unit / baseUnit) * 100));
    // Also covers negative results, so a bigger pack that costs more per unit shows nothing
    // instead of a malformed "--5%".
    if (pct < 1) return "";
    return (paidInCrystal ? "+" : "-") + std::to_string(pct) + "%";
}

void AddBadge(GameObject* cell, const std::string& text) {
    if (text.empty()) return;
    platform::Image* tag = AddImage("Badge", cell, "button_red", 92, 78, 104, 46);
    tag->raycastTarget = false;
    AddLabel("Text", tag->gameObject(), text, 28, 0, 0, 100, 42)->bold = true;
}

// Up to five a row; six split into two rows of three so a pack of 1 sits above its pack of 5.
// A single row sits a little lower, in the middle of the page.
void MakeGrid(GameObject* page, const std::vector<ShopOffer>& offers, bool paidInCrystal,
              float top) {
    const size_t n = offers.size();
    if (n == 0) {
        AddLabel("Empty", page, "NOTHING ON SALE HERE YET", 36, 0, top - 150, 1200, 60);
        return;
    }
    // Rounds up, so the first row takes the extra cell: 6 offers give 3 and 3, 7 give 4 and 3.
    // Beyond five offers there are always two rows, and the rows grow wider rather than more
    // numerous.
    const size_t perRow = n <= 5 ? n : (n + 1) / 2;
    // A short page shows its few offers larger.
    const float scale = n <= 3 ? 1.3f : 1.f;
    // The column step grows with the scale so that enlarged cells do not overlap: 1.3 gives a step
    // of 390 for cells 351 wide. The row step needs no scale, because a page of three or fewer has
    // one row.
    const float stepX = 300 * scale, stepY = 312;
    if (n <= perRow) top -= 90;
    for (size_t i = 0; i < n; ++i) {
        const size_t row = i / perRow, col = i % perRow;
        // The last row may be short, so it is centred by its own count. With 7 offers the first
        // row sits at x = -450, -150, 150 and 450, and the second at -300, 0 and 300.
        const size_t inRow = std::min(perRow, n - row * perRow);
        const float x = (float(col) - (float(inRow) - 1) / 2) * stepX;
        // top is the upper edge of the first row and the cell is placed by its centre, hence half
        // a height. With top 250, two rows are centred at y = 100 and -212; a single row is
        // lowered by 90 to y = 10.
        GameObject* cell =
            MakeProduct(page, offers[i], paidInCrystal, x, top - kCellH / 2 - float(row) * stepY);
        cell->localScale = {scale, scale, 1};
        AddBadge(cell, Badge(offers[i], offers, paidInCrystal));
    }
}

GameObject* MakePage(GameObject* panel, const char* name, const char* hint) {
    GameObject* page = Node(name, panel, 0, -80, 1520, 720);
    // The SALE page passes null here, because its category buttons take up the same strip.
    if (hint) AddLabel("Hint", page, hint, 30, 0, 305, 1400, 44);
    return page;
}

// The SALE page: a category row over one page of products per category.
void MakeSalePage(GameObject* page, GameObject* shopRoot, const std::vector<ShopCategory>& sale) {
    auto* switcher = shopRoot->AddComponent<ShopTripeakController>();
    switcher->activeButtonSprite = "button_orange";
    switcher->unActiveButtonSprite = "button_blue";
    const float stepX = 300;
    for (size_t i = 0; i < sale.size(); ++i) {
        const float x = (float(i) - (float(sale.size()) - 1) / 2) * stepX;
        platform::Button* b = AddButton("Category" + std::to_string(i), page, "button_blue",
                                        sale[i].title, x, 302, 280, 76);
        // Button images and category pages are pushed in the same pass, so index i means the same
        // category in both lists and is also the id sent to ClickCategory.
        switcher->listCategoryButton.push_back(b->gameObject()->GetComponent<platform::Image>());
        GameObject* products = Node("CategoryPage" + std::to_string(i), page, 0, 0, 1520, 720);
        MakeGrid(products, sale[i].products, false, 250);
        switcher->category.push_back(products);
        platform::Ref<ShopTripeakController> self(switcher);
        const int id = int(i);
        b->AddListener([self, id] {
            if (self) self->ClickCategory(id);
        });
    }
    // With no categories the loop makes nothing, so an empty grid is built straight on the page to
    // show its "nothing on sale" label.
    if (sale.empty()) MakeGrid(page, {}, false, 250);
}

// Position 2 is the centre: positions 0 to 4 land at x = -600, -300, 0, 300 and 600. Headers must
// be made in ascending position, because listTabItem is filled by pushing while the click sends
// the position itself.
void MakeTabHeader(GameObject* panel, TabController* tabs, int position, const char* caption) {
    const float x = (float(position) - 2) * 300;
    GameObject* header =
        AddImage(std::string("Tab") + caption, panel, "button_blue", x, 322, 284, 86)->gameObject();
    platform::Image* marker = AddImage("Active", header, "button_orange", 0, 0, 284, 86);
    // The marker covers the whole header, so it is taken out of hit testing to leave clicks to the
    // header's button.
    marker->raycastTarget = false;
    Title(header, caption, 38, 0, 0, 270);
    auto* item = header->AddComponent<TabItem>();
    item->active = marker->gameObject();
    // Every header starts unlit; BuildShop lights the first one through ActiveTab once all tabs
    // exist.
    item->UnActive();
    tabs->listTabItem.push_back(item);
    platform::Ref<TabController> self(tabs);
    header->AddComponent<platform::Button>()->AddListener([self, position] {
        if (self) self->ActiveTab(position);
    });
}

GameObject* BuildShop(GameObject* popupLayer, const ShopConfig& config) {
    platform::Image* dim = AddDim("Shop", popupLayer);
    GameObject* root = dim->gameObject();
    // The popup name on the root identifies this tree in the registry's list, into which
    // BuildShopPopups puts this same component.
    root->AddComponent<PopupItem>()->popupName = PopupName::SHOP;
    auto* tabs = root->AddComponent<TabController>();

    GameObject* panel = AddImage("Panel", root, "panel", 0, -40, 1600, 960)->gameObject();
    panel->AddComponent<PopupOpenAnim>();
    Title(panel, "SHOP", 76, -600, 412, 340)->color = kGoldText;
    AddCounter(panel, "GoldCounter", "icon_gold", DataType::Gold, 80, 412);
    platform::Button* more =
        AddButton("ButtonMoreGold", panel, "button_green", "+", 282, 412, 64, 64);
    AddCounter(panel, "CrystalCounter", "icon_crystal", DataType::Crystal, 505, 412);
    more->gameObject()->AddComponent<OpenShop>()->shopTab = ShopTab::CRYSTAL;
    platform::Button* close = AddButton("ButtonClose", panel, "button_red", "X", 725, 412, 96, 96);
    close->gameObject()->AddComponent<ClosePopup>();

    // Headers and pages in the tab-position order: SALE, CRYSTAL, WILD, ROCKET, NEBRIX.
    const char* captions[] = {"SALE", "CRYSTAL", "WILD", "ROCKET", "NEBRIX"};
    // The loop bound must equal the number of captions, and both must match the five pages pushed
    // below.
    for (int i = 0; i < 5; ++i) MakeTabHeader(panel, tabs, i, captions[i]);

    GameObject* sale = MakePage(panel, "PageSale", nullptr);
    MakeSalePage(sale, root, config.sale);
    GameObject* crystal =
        MakePage(panel, "PageCrystal", "TRADE CRYSTALS FOR GOLD: BIGGER PACKS GIVE MORE");
    crystal->AddComponent<BuyGoldController>();
    MakeGrid(crystal, config.crystal, true, 250);
    GameObject* wild = MakePage(panel, "PageWild", "ANY BOARD CARD FITS ON A WILD CARD");
    MakeGrid(wild, config.wild, false, 250);
    GameObject* rocket = MakePage(panel, "PageRocket", "ROCKETS CLEAR CARDS OFF THE BOARD");
    MakeGrid(rocket, config.rocket, false, 250);
    GameObject* nebrix =
        MakePage(panel, "PageNebrix", "THE NEBRIX BLACK HOLE SWALLOWS BOARD CARDS");
    MakeGrid(nebrix, config.nebrix, false, 250);
    // Pushed in header order, so a tab position indexes both lists: 1 is the CRYSTAL header and
    // the crystal page. Reordering one list without the other would open the wrong page.
    for (GameObject* page : {sale, crystal, wild, rocket, nebrix})
        tabs->listTabContents.push_back(page);
    // Comes after both lists are full, so that the controller has all headers and pages when it
    // selects SALE.
    tabs->ActiveTab(0);

    root->SetActive(false);
    return root;
}

GameObject* BuildBuyItem(GameObject* popupLayer, const ShopConfig& config) {
    platform::Image* dim = AddDim("BuyItem", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::BUYITEM;
    auto* buy = root->AddComponent<PopupBuyItem>();

    GameObject* panel = AddImage("Panel", root, "panel", 0, 0, 1000, 640)->gameObject();
    panel->AddComponent<PopupOpenAnim>();
    Title(panel, "OUT OF ITEMS", 60, 0, 250, 800)->color = kGoldText;
    AddLabel("Hint", panel, "GET MORE FOR GOLD", 32, 0, 185, 800, 44);
    platform::Button* close = AddButton("ButtonClose", panel, "button_red", "X", 445, 265, 90, 90);
    platform::Ref<PopupBuyItem> self(buy);
    close->AddListener([self] {
        if (self) self->CloseAllPopup();
    });

    GameObject* row = Node("Products", panel, 0, 0, 0, kCellH);
    // Three products take 3 * 270 + 2 * 40 = 890 units, which fits within 920. Four would take
    // 1200, so the row's limit matters from the fourth one on.
    row->AddComponent<CenteredRow>()->maxWidth = 920;
    auto* layout = row->AddComponent<platform::ListLayout>();
    layout->vertical = false;
    layout->spacing = 40;
    for (const ShopOffer& offer : config.buyItem) {
        // The popup asks before it takes gold, whatever the file says.
        ShopOffer asked = offer;
        // Besides asking first, this steers MakeProduct to ItemProduct. Without it an offer with
        // confirm = false would become an ItemSeeProduct, and the ItemProduct lookup below would
        // not find its component.
        asked.confirm = true;
        GameObject* product = MakeProduct(row, asked, false, 0, 0);
        AddBadge(product, Badge(offer, config.buyItem, false));
        buy->listItemProduct.push_back(product->GetComponent<ItemProduct>());
        // Every product starts inactive and is reachable through listItemProduct, so nothing is on
        // view until one is activated.
        product->SetActive(false);
    }

    platform::Button* shop =
        AddButton("ButtonShop", panel, "button_blue", "MORE IN SHOP", 0, -245, 420, 90);
    // Depends on AddButton naming its label child "Text"; renaming that child breaks this lookup.
    shop->gameObject()->Find("Text")->GetComponent<Text>()->fontSize = 34;
    shop->gameObject()->AddComponent<OpenShop>()->shopTab = ShopTab::SALE;
    root->SetActive(false);
    return root;
}

// Holds a recipe and not a finished object: the lambda builds a fresh cell under the parent it is
// given. The gold icon and the "0" are placeholders, and RewardItem gets pointers to both widgets
// so they can be replaced.
platform::TemplatePtr MakeRewardCell() {
    return platform::Template::Make("rewardPrefab", [](GameObject* parent) {
        GameObject* cell =
            AddImage("RewardItem", parent, "panel_small", 0, 0, 200, 230)->gameObject();
        auto* item = cell->AddComponent<RewardItem>();
        item->iconReward = AddImage("Icon", cell, "icon_gold", 0, 30, 130, 130);
        item->iconReward->raycastTarget = false;
        item->quantityTxt = AddLabel("Quantity", cell, "0", 46, 0, -72, 190, 60);
        item->quantityTxt->bold = true;
        return cell;
    });
}

}  // namespace

// Loads the configuration once, so both popups sell from the same data. The braced list is
// evaluated left to right, so SHOP is built and registered before BUYITEM. A null registry is
// allowed: the popups are then built but not listed.
void BuildShopPopups(GameObject* popupLayer, Popup* registry) {
    const ShopConfig config = LoadShopConfig();
    for (GameObject* root : {BuildShop(popupLayer, config), BuildBuyItem(popupLayer, config)})
        if (registry) registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

void DeferShopPopups(GameObject* popupLayer, Popup* registry) {
    // The names are given in the order in which BuildShopPopups registers them. Since that
    // function loads the configuration itself, the shop file is read when the popups are made, not
    // when they are deferred.
    DeferPopup(popupLayer, registry, {PopupName::SHOP, PopupName::BUYITEM}, BuildShopPopups);
}

namespace {

// Builds the content inside an existing shell and hands the controller its row. The row starts
// empty; the reward cells come from rewardPrefab.
void FillRewardPopup(GameObject* popup, RewardController* rewards) {
    DimOn(popup);
    GameObject* panel = AddImage("Panel", popup, "panel", 0, 0, 1100, 620)->gameObject();
    panel->AddComponent<PopupOpenAnim>();
    Title(panel, "REWARD", 80, 0, 225, 700)->color = kGoldText;
    GameObject* row = Node("Content", panel, 0, 10, 0, 230);
    row->AddComponent<CenteredRow>()->maxWidth = 1020;
    auto* layout = row->AddComponent<platform::ListLayout>();
    layout->vertical = false;
    layout->spacing = 30;
    rewards->rewardContent = row;
    platform::Ref<RewardController> self(rewards);
    platform::Button* ok = AddButton("ButtonOk", panel, "button_green", "OK", 0, -215, 320, 100);
    ok->focusDefault = true;
    ok->AddListener([self] {
        if (self) self->ClosePopup();
    });
}

}  // namespace

void BuildRewardPopup(GameObject* canvas) {
    GameObject* holder = Node("RewardPopup", canvas, 0, 0, 0, 0);
    auto* icons = holder->AddComponent<ItemManager>();
    // These sprite names repeat the ones in LookOf. Change both together, or the same item will
    // look different in the shop and in the reward popup.
    icons->goldSprite = "icon_gold";
    icons->crystalSprite = "icon_crystal";
    icons->cardRocketSprite = "card_rocket";
    icons->cardWildSprite = "card_wild";
    icons->cardNebrixSprite = "card_nebrix";
    icons->itemClearBombSprite = "item_clear_bomb";
    icons->itemUnlockSprite = "item_clear_lock";
    icons->itemClearUpDownSprite = "item_clear_up_down";
    icons->itemSeeSprite = "item_see";
    icons->itemLuckySprite = "item_lucky";
    icons->spinTicketSprite = "icon_spin_ticket";
    icons->itemDoubleSprite = "item_double";

    auto* rewards = holder->AddComponent<RewardController>();
    rewards->rewardPrefab = MakeRewardCell();
    // Made on the first reward shown.
    GameObject* popup = DimNode("PopupReward", holder);
    // The controller gets the shell now, but rewardContent is set only inside FillRewardPopup.
    // Code that fills the row must therefore run makePopup first.
    rewards->popupReward = popup;
    platform::Ref<RewardController> owner(rewards);
    // The callback captures a Ref, so if the controller has gone by then the shell is left
    // unfilled.
    rewards->makePopup = DeferPart(popup, [owner](GameObject* root) {
        if (owner) FillRewardPopup(root, owner.get());
    });
}

}  // namespace nebrix
