/*
 * Builds two pieces of interface in code: a full-screen promotion panel with the network object
 * that owns it, and a small notice for when no video is ready. The panel is assembled first, each
 * control being handed to a HouseAdPanel field, and is then given to the network along with the
 * list of promotions. The notice is split in two: its controller and an empty node exist at once,
 * while the visible contents are left to a callback.
 */
#include "scenes/AdPanels.h"

#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdPanel.h"
#include "ads/NoAdsController.h"
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "screens/PopupOpenAnim.h"

#include "platform/Engine.h"
#include "platform/Settings.h"

namespace nebrix {

using namespace scenekit;
using platform::Color;
using platform::GameObject;

namespace {

// The panel is no singleton: a press reaches the one it was built with.
void BindPanel(platform::Button* button, HouseAdPanel* panel, void (HouseAdPanel::*op)()) {
    // The listener holds a Ref and tests it at press time, so a press after the panel is gone does
    // nothing. The member pointer lets one helper serve the promotion, close and skip actions.
    platform::Ref<HouseAdPanel> target(panel);
    button->AddListener([target, op] {
        if (target) (target.get()->*op)();
    });
}

// The texts repeat figures that are set elsewhere, such as the wheel's 3 hours (timeResetSpinBase)
// and the twelve card backs (kBacks in the bag). Nothing links them, so a change there needs a
// matching edit here.
std::vector<HousePromotion> Promotions() {
    return {
        {"LUCKY SPIN", "Spin the wheel every 3 hours for gold, crystals and boosters!",
         "icon_spin_ticket", "background_game_2"},
        {"DAILY BONUS", "Come back every day: 28 days of growing rewards await you.", "icon_gold",
         "background_game_3"},
        {"THE SHOP", "Rockets, wild cards and boosters to clear any table.", "icon_shop",
         "background_game_4"},
        {"CARD BACKS", "Collect twelve card backs and dress your table in your colours.",
         "card_back_5", "background_game_5"},
        {"NEW PLANETS", "Win stars to light up new planets on your map.", "planet_3",
         "background_game_1"},
    };
}

HouseAdPanel* BuildPanel() {
    GameObject* root = Canvas("HouseAdPanel");
    // The root has to survive scene loads, because BuildHouseAdNetwork returns early once a
    // network exists and would not make a second panel.
    platform::DontDestroyOnLoad(root);
    auto* panel = root->AddComponent<HouseAdPanel>();

    // The ad covers everything and takes every press meant for the game beneath.
    platform::Image* bg = AddImage("Background", root, "background_home", 0, 0, 1920, 1080);
    panel->background = bg;
    AddImage("Shade", root, "", 0, 0, 1920, 1080)->color = Color{0.02f, 0.01f, 0.08f, 0.45f};

    // The whole card is a button, and PLAY NOW inside it is bound to the same ClickPromotion, so a
    // press on either has the same effect.
    platform::Button* card = AddButton("Promotion", root, "panel", "", 0, 10, 1280, 700);
    BindPanel(card, panel, &HouseAdPanel::ClickPromotion);
    GameObject* c = card->gameObject();
    platform::Image* icon = AddImage("Icon", c, "icon_gold", -380, 40, 360, 360);
    // The icon lies on top of the card; as a raycast target it would take the press meant for the
    // card's button.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    panel->icon = icon;
    platform::Text* title = AddLabel("Title", c, "", 84, 200, 170, 760, 120);
    title->bold = true;
    title->color = Color::Rgb255(255, 224, 122);
    panel->titleTxt = title;
    panel->taglineTxt = AddLabel("Tagline", c, "", 40, 200, 20, 720, 170);
    platform::Button* cta =
        AddButton("ButtonPlay", c, "button_green", "PLAY NOW", 200, -170, 420, 120);
    BindPanel(cta, panel, &HouseAdPanel::ClickPromotion);
    AddLabel("Brand", c, "SOLITAIRE NEBRIX", 30, 0, -300, 600, 44)->color =
        Color::Rgb255(170, 190, 230);

    platform::Image* badge = AddImage("Badge", root, "button_orange", -740, 480, 380, 70);
    // The badge, the progress bar and its fill are display only, so none of them takes presses.
    badge->raycastTarget = false;
    platform::Text* kind = AddLabel("Kind", badge->gameObject(), "AD", 30, 0, 0, 360, 60);
    kind->bold = true;
    panel->kindTxt = kind;

    platform::Text* countdown = AddLabel("Countdown", root, "", 44, 560, 480, 560, 70);
    countdown->bold = true;
    panel->countdownTxt = countdown;

    platform::Image* bar = AddImage("Progress", root, "progress_bg", 0, -440, 1280, 48);
    bar->raycastTarget = false;
    platform::Image* fill = AddImage("Fill", bar->gameObject(), "progress_fill", 0, 0, 1280, 48);
    fill->raycastTarget = false;
    // Horizontal filling reveals the sprite by fillAmount instead of resizing it: 0 shows nothing,
    // 0.5 shows 640 of the 1280 units.
    fill->fillMethod = platform::FillMethod::Horizontal;
    fill->fillAmount = 0;
    panel->progressFill = fill;
    // The panel gets the bar's object as well as the fill image. The fill is a child of the bar,
    // so hiding the bar hides both.
    panel->progressBar = bar->gameObject();

    // The close and skip buttons share the centre (880, 470), and the panel receives each as its
    // own object, so it can switch them separately.
    platform::Button* close = AddButton("ButtonClose", root, "button_red", "X", 880, 470, 100, 100);
    BindPanel(close, panel, &HouseAdPanel::ClickClose);
    panel->closeButton = close->gameObject();
    // Leaving a video early is allowed, but quietly: a small grey control.
    platform::Button* skip = AddButton("ButtonSkip", root, "button_grey", "X", 880, 470, 70, 70);
    BindPanel(skip, panel, &HouseAdPanel::ClickSkip);
    panel->skipButton = skip->gameObject();

    // Hidden only after all children are made and wired; the panel stays out of sight until
    // something activates the root.
    root->SetActive(false);
    return panel;
}

}  // namespace

void BuildHouseAdNetwork() {
    // Without an application key the run has no ad network, and every ad request is refused.
    if (HouseAdNetwork::HasInstance() || !platform::Settings::Has("adAppKey")) return;
    // Held until the function returns, so the objects made below and the fields assigned to them
    // all fall within one build scope.
    platform::Engine::BuildScope scope;
    HouseAdPanel* panel = BuildPanel();
    auto* network = platform::CreateObject("HouseAdNetwork")->AddComponent<HouseAdNetwork>();
    network->panel = panel;
    network->promotions = Promotions();
}

void BuildNoAdsNotice(GameObject* canvas) {
    auto* controller =
        platform::CreateObject("NoAdsController", canvas)->AddComponent<NoAdsController>();
    // Shown only when a video was asked for and none was ready: made then.
    GameObject* root = Node("PopupNoAds", canvas, 0, 0, 1920, 1080);
    // The controller lives on its own object, not on the popup, so hiding the popup leaves it
    // active. It points at the still empty node from the start.
    controller->popupNoAds = root;
    controller->makePopup = DeferPart(root, [](GameObject* dimNode) {
        platform::Image* dim = ImageOn(dimNode, "");
        // No sprite is named, so the image serves as a plain dark tint at 60% opacity.
        dim->color = Color{0.02f, 0.01f, 0.08f, 0.6f};
        platform::Image* panel = AddImage("Panel", dimNode, "panel", 0, 0, 760, 420);
        GameObject* p = panel->gameObject();
        // The opening animation sits on the inner panel, leaving the dim behind it out of the
        // movement.
        p->AddComponent<PopupOpenAnim>();
        AddRibbon(p, "NO VIDEO", 200, 520);
        AddLabel("Text", p, "No video is ready right now. Please try again in a moment.", 36, 0, 20,
                 680, 160)
            ->bold = true;
        Bind<NoAdsController>(AddButton("ButtonOk", p, "button_green", "OK", 0, -130, 240, 90),
                              [](NoAdsController* c) { c->ClickButtonOk(); });
    });
}

}  // namespace nebrix
