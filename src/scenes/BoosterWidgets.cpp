/*
 * Builds the in-game booster buttons and Home's level-select popup out of nodes, images, labels
 * and components. BuildInGameBoosters makes the controller's node, then passes it to two column
 * builders, which create the buttons from small tables and store each object where later code
 * finds it: in a controller field, in a list of GameUIController, or both. BuildSelectLevelPopup
 * makes its toggles the same way, from a table, and returns the popup hidden. What these functions
 * leave behind is objects, starting texts and references; what a press does is left to the
 * attached components and to HomeUIController.
 */
#include "scenes/BoosterWidgets.h"
#include "scenes/TeachPopups.h"

#include "board/GameUIController.h"
#include "boosters/BoosterCard.h"
#include "boosters/BoosterItem.h"
#include "boosters/BoosterSelect.h"
#include "boosters/ExtendBoosterController.h"
#include "boosters/UnlockFeaure.h"
#include "player/PlayerData.h"
#include "scenes/SceneKit.h"
#include "screens/ScrollBackground.h"
#include "scenes/Scenes.h"
#include "screens/ClosePopup.h"
#include "screens/HomeUIController.h"
#include "screens/OpenAnim.h"
#include "screens/PopupItem.h"
#include "screens/PopupSelectGameplay.h"
#include "screens/SelectGameplay.h"

#include "platform/ListLayout.h"
#include "platform/Toggle.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using platform::Ref;

namespace {

// Inventory cards wait until the tutorial level is behind the player.
constexpr int32_t kInventoryCardsFromLevel = 2;

// A round count badge on the top-right corner of a button.
platform::Text* AddBadge(GameObject* button, float x, float y) {
    // The badge lies over part of its button, so it takes no raycasts: a press on the count must
    // still reach the button. The text starts at "0" and is returned for the caller to hand to the
    // component that will update it.
    platform::Image* badge = AddImage("Badge", button, "button_round", x, y, 54, 54);
    badge->raycastTarget = false;
    platform::Text* count = AddLabel("Quantity", badge->gameObject(), "0", 28, 0, 0, 54, 54);
    count->bold = true;
    count->outline = platform::Color::Rgb255(30, 10, 60);
    return count;
}

// The width and height are a box to fit into, not a final size: preserveAspect keeps the sprite's
// proportions inside it. Raycasts are off so that the parent button gets the press.
platform::Image* AddIcon(GameObject* parent, const std::string& sprite, float x, float y, float w,
                         float h) {
    platform::Image* icon = AddImage("Icon", parent, sprite, x, y, w, h);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    return icon;
}

// One row of the table below. The member pointer names the controller field that receives the
// finished button, which lets a single loop fill four different fields.
struct ItemButton {
    ItemType type;
    const char* name;
    const char* sprite;
    const char* caption;
    Ref<GameObject> ExtendBoosterController::*field;
};

// Creates one button per table row and stores it in its controller field and, when there is a
// GameUIController, in boosterItems in table order. `ui` may be null; `boosters` is used unchecked
// and must exist.
void BuildItemColumn(GameObject* node, ExtendBoosterController* boosters, GameUIController* ui) {
    const ItemButton buttons[] = {
        {ItemType::See, "BoosterSee", "item_see", "SEE", &ExtendBoosterController::boosterSee},
        {ItemType::ClearBom, "BoosterClearBomb", "item_clear_bomb", "BOMB",
         &ExtendBoosterController::boosterClearBomb},
        {ItemType::ClearLock, "BoosterUnlock", "item_clear_lock", "LOCK",
         &ExtendBoosterController::boosterUnlock},
        {ItemType::ClearUpDown, "BoosterClearUpDown", "item_clear_up_down", "STOP",
         &ExtendBoosterController::boosterClearUpDown},
    };
    // The shown buttons close up from the top, so a level shows no gaps for kinds it lacks.
    GameObject* column = Node("BoosterItems", node, -850, 70, 140, 470);
    auto* layout = column->AddComponent<platform::ListLayout>();
    layout->spacing = 10;
    // The starting places already match the layout's pitch: 110 of height plus 10 of spacing makes
    // 120, so the buttons sit at 180, 60, -60 and -180. Together they take 4 * 110 + 3 * 10 = 470,
    // the column's height. Change the button height, the spacing, the step and the column height
    // together.
    float y = 180;
    for (const auto& b : buttons) {
        GameObject* obj =
            AddButton(b.name, column, "panel_small", "", 0, y, 140, 110)->gameObject();
        AddIcon(obj, b.sprite, 0, 10, 76, 76);
        AddLabel("Caption", obj, b.caption, 22, 0, -40, 130, 28)->bold = true;
        auto* item = obj->AddComponent<BoosterItem>();
        item->itemType = b.type;
        item->quantityTxt = AddBadge(obj, 58, 42);
        // The deal shows a clearing button when the level holds its kind.
        if (b.type != ItemType::See) obj->SetActive(false);
        // Writes through the member pointer, so the row for ClearLock, for example, sets
        // boosters->boosterUnlock.
        boosters->*b.field = obj;
        if (ui) ui->boosterItems.push_back(obj);
        y -= 120;
    }
    // Runs after the loop, when the clearing buttons are already hidden, so the column starts out
    // closed up around See.
    layout->Layout();
}

// Creates the inventory-card buttons under one column node, so a single UnlockFeaure on that node
// covers them all. The column has no size and sits at its parent's origin; the x of 850 and the y
// values in the table are therefore offsets from the controller's node. `ui` may be null, and then
// the buttons are made but not listed.
void BuildCardColumn(GameObject* node, GameUIController* ui) {
    GameObject* column = Node("BoosterCards", node, 0, 0, 0, 0);
    column->AddComponent<UnlockFeaure>()->levelUnlock = kInventoryCardsFromLevel;
    const struct {
        Types::FuncType type;
        const char* name;
        const char* sprite;
        float y;
    } cards[] = {
        {Types::FuncType::Nebrix, "BoosterCardNebrix", "card_nebrix", 250},
        {Types::FuncType::Rocket, "BoosterCardRocket", "card_rocket", 100},
        {Types::FuncType::Wild, "BoosterCardWild", "card_wild", -50},
    };
    for (const auto& c : cards) {
        GameObject* obj =
            AddButton(c.name, column, "panel_small", "", 850, c.y, 150, 140)->gameObject();
        AddIcon(obj, c.sprite, 0, 0, 92, 124);
        // The new card is made where the button is and flies from there to the waste pile.
        GameObject* at = Node("InitCardPos", obj, 0, 0, 0, 0);
        auto* button = obj->AddComponent<BoosterCard>();
        button->funcType = c.type;
        // The start node is a child of the button at offset 0, 0, so it stays at the button's
        // centre wherever the button is moved.
        button->initCardPos = at;
        button->quantityTxt = AddBadge(obj, 62, 58);
        if (ui) ui->boosterCards.push_back(obj);
    }
}

}  // namespace

// The GameUIController is looked up on the HUD itself, so it has to be added there before this
// call. Without it the buttons are still built, but boosterItems and boosterCards stay unfilled.
void BuildInGameBoosters(GameObject* hud) {
    GameObject* node = Node("ExtendBoosterController", hud, 0, 0, 0, 0);
    auto* boosters = node->AddComponent<ExtendBoosterController>();
    WireLayerHooks();
    auto* ui = hud->GetComponent<GameUIController>();
    BuildItemColumn(node, boosters, ui);
    BuildCardColumn(node, ui);

    // The pre-game items at work in this level, beside the gold counter.
    auto icon = [&](const char* name, const char* sprite, float x) {
        // Each icon starts hidden, so a level played without pre-game items shows nothing here.
        // The controller gets a Ref to the object for turning it on.
        platform::Image* img = AddImage(name, node, sprite, x, 478, 66, 66);
        img->raycastTarget = false;
        img->preserveAspect = true;
        img->gameObject()->SetActive(false);
        return Ref<GameObject>(img->gameObject());
    };
    // The icons are 66 wide and 75 apart, which leaves 9 between neighbours. Each has a fixed
    // place, so a hidden one leaves its gap.
    boosters->iconBoosterLucky = icon("IconBoosterLucky", "item_lucky", -540);
    boosters->iconBoosterSee = icon("IconBoosterSee", "item_see", -465);
    boosters->iconBoosterDouble = icon("IconBoosterDouble", "item_double", -390);
}

namespace {

// One row of the level-select table; x is the toggle's centre, measured from the panel's centre.
struct SelectToggle {
    ItemType type;
    const char* name;
    const char* sprite;
    const char* caption;
    float x;
};

// The background image is the toggle's own body and also what BoosterSelect receives as `bg`,
// along with the sprite names for its two looks. It is created with the bgUnActive sprite, so a
// new toggle already looks unselected.
void AddSelectToggle(GameObject* panel, const SelectToggle& t) {
    platform::Image* bg = AddImage(t.name, panel, "button_blue", t.x, 20, 230, 230);
    GameObject* obj = bg->gameObject();
    obj->AddComponent<platform::Toggle>();
    AddIcon(obj, t.sprite, 0, 22, 120, 120);
    platform::Text* caption = AddLabel("Caption", obj, t.caption, 26, 0, -80, 224, 40);
    caption->bold = true;
    auto* select = obj->AddComponent<BoosterSelect>();
    select->itemType = t.type;
    select->bg = bg;
    select->bgActive = "button_green";
    select->bgUnActive = "button_blue";
    // AddBadge leaves "0" in the text. That stays when there is no PlayerData instance, or when
    // CounterOf gives null for this type.
    select->quantityTxt = AddBadge(obj, 95, 95);
    // Until the toggle is first shown and reads the record, the badge shows what is owned.
    if (PlayerData::HasInstance())
        if (const int32_t* n = CounterOf(PlayerData::Instance()->player, t.type))
            select->quantityTxt->text = std::to_string(*n);
}

}  // namespace

// Builds the whole popup at once, dim first and panel inside it, and hides it before returning. It
// takes no registry, so listing the returned root is left to the caller.
GameObject* BuildSelectLevelPopup(GameObject* popupLayer) {
    // A full-screen dim takes every press meant for Home beneath the popup.
    platform::Image* dim = AddDim("SelectLevel", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::SELECTLEVEL;

    GameObject* panel = AddImage("Panel", root, "panel", 0, 0, 1000, 720)->gameObject();
    panel->AddComponent<PopupSelectGameplay>();
    panel->AddComponent<OpenAnim>();
    // Stars drift behind the level's name while the player chooses.
    platform::Image* band = AddImage("StarBand", panel, "band_stars", 0, 268, 900, 150);
    band->raycastTarget = false;
    band->gameObject()->AddComponent<ScrollBackground>()->scrollSpeed = 3;
    // Created after the star band, so the name draws over the stars. "Level 1" is only a starting
    // text; SelectGameplay gets the label below.
    platform::Text* level = AddLabel("LevelTxt", panel, "Level 1", 72, 0, 270, 700, 96);
    level->bold = true;
    StyleText(level, TextLook::Gold);
    panel->AddComponent<SelectGameplay>()->levelTxt = level;
    AddLabel("Hint", panel, "CHOOSE BOOSTERS FOR THIS LEVEL", 32, 0, 190, 900, 48);
    AddLevelNews(panel, -118);

    const SelectToggle toggles[] = {
        {ItemType::See, "BoosterSelectSee", "item_see", "SEE ALL", -280},
        {ItemType::Double, "BoosterSelectDouble", "item_double", "DOUBLE GOLD", 0},
        {ItemType::Lucky, "BoosterSelectLucky", "item_lucky", "LUCKY CARD", 280},
    };
    // Toggles 230 wide stand 280 apart, which leaves 50 between them, and the row runs from -395
    // to 395 inside the 1000-wide panel.
    for (const auto& t : toggles) AddSelectToggle(panel, t);

    platform::Button* close =
        AddButton("ButtonClose", panel, "button_round", "X", 455, 315, 96, 96);
    close->gameObject()->AddComponent<ClosePopup>();
    platform::Button* play =
        AddButton("ButtonPlay", panel, "button_green", "PLAY", 0, -250, 420, 130);
    play->focusDefault = true;
    Bind<HomeUIController>(play, [](HomeUIController* h) { h->LoadGame(); });
    // The buy offer a toggle opens is built before this popup; drawing this one beneath the
    // other panels keeps that offer on top.
    root->SetAsFirstSibling();
    root->SetActive(false);
    return root;
}

}  // namespace nebrix
