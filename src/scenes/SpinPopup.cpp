/*
 * Builds the lucky-spin popup on the popup layer, wires it to a SpinController and appends it to
 * the registry, hidden. Building and running are kept apart: the builder creates the wheel, texts
 * and buttons and stores pointers to them in the controller, and later clicks go back to the
 * controller through a shared Ref. The controller sits on its own object rather than inside the
 * popup. Home's "Spin" slot, if there is one, is switched on and given the listener that opens the
 * popup.
 */
#include "scenes/SpinPopup.h"

#include "rewards/SpinController.h"
#include "rewards/SpinItem.h"
#include "rewards/SpinNotification.h"
#include "scenes/SceneKit.h"
#include "screens/HomeButtonSlot.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

constexpr int kSlots = 14;
constexpr float kWheelX = -250, kWheelY = -40, kWheelSize = 720;

// Appends the items in index order, so with an empty list at the start, entry i of listSpinItem
// has position i. The slot nodes all stand at the hub, and no angle is set here.
void AddSlots(GameObject* wheel, SpinController* controller) {
    for (int i = 0; i < kSlots; ++i) {
        // Each slot turns about the hub; its icon and amount stand along its radius.
        GameObject* slot = Node("Slot" + std::to_string(i), wheel, 0, 0, 10, 10);
        auto* item = slot->AddComponent<SpinItem>();
        item->position = i;
        // The wheel's radius is 720 / 2 = 360, so an icon centred 250 from the hub stays 110
        // inside the rim. The amount, at 184, lies nearer the hub.
        platform::Image* icon = AddImage("Icon", slot, "icon_gold", 0, 250, 78, 78);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        item->iconReward = icon;
        platform::Text* amount = AddLabel("Quantity", slot, "x1", 30, 0, 184, 120, 40);
        amount->bold = true;
        item->quantityTxt = amount;
        controller->listSpinItem.push_back(item);
    }
}

// The controller comes in twice: the raw pointer fills its fields during the build, and `ctl` is
// what the button listeners copy and test when they run later.
void AddSideColumn(GameObject* p, SpinController* controller, platform::Ref<SpinController> ctl) {
    const float x = 330;
    AddLabel("TicketsTitle", p, "YOUR TICKETS", 32, x, 250, 420, 50)->color =
        platform::Color::Rgb255(200, 215, 255);
    AddImage("TicketIcon", p, "icon_spin_ticket", x - 70, 170, 110, 110)->raycastTarget = false;
    platform::Text* tickets = AddLabel("SpinTicketQuantity", p, "x0", 60, x + 60, 170, 180, 80);
    tickets->bold = true;
    tickets->align = platform::TextAlign::Left;
    controller->spinTicketQuantity = tickets;

    platform::Button* buy =
        AddButton("ButtonBuyTicket", p, "button_green", "BUY 1      5", x, 40, 380, 96);
    AddImage("CrystalIcon", buy->gameObject(), "icon_crystal", 86, 0, 50, 50)->raycastTarget =
        false;
    buy->AddListener([ctl] {
        if (ctl) ctl->ClickBuyTicket();
    });
    platform::Button* free =
        AddButton("ButtonFreeTicket", p, "button_orange", "FREE TICKET", x, -80, 380, 96);
    // The caption is looked up by the child name "Text"; without such a child the button keeps its
    // default font size.
    if (GameObject* caption = free->gameObject()->Find("Text"))
        caption->GetComponent<platform::Text>()->fontSize = 36;
    AddImage("VideoIcon", free->gameObject(), "icon_play", -146, 0, 46, 46)->raycastTarget = false;
    // The icon is 46 wide and centred at -146, so its right edge is at -146 + 23 = -123. The
    // caption is laid out from there; move both numbers together.
    CaptionRightOf(free, -123);
    free->AddListener([ctl] {
        if (ctl) ctl->ClickGetSpinTicketFree();
    });

    AddLabel("ResetTitle", p, "New prizes on the wheel every 3 hours", 24, x, -210, 460, 40)
        ->color = platform::Color::Rgb255(170, 185, 235);
    platform::Text* timer =
        AddLabel("TimeResetCountDown", p, "RESET AFTER: 03:00:00", 32, x, -260, 460, 50);
    timer->bold = true;
    timer->color = platform::Color::Rgb255(255, 214, 120);
    controller->timeResetCountDown = timer;
}

}  // namespace

// Home's slot is looked up once, during this call, so it must already exist or nothing on Home is
// wired to open the popup. `registry` is used unchecked and must not be null.
void BuildSpinPopup(GameObject* popupLayer, Popup* registry) {
    RegisterSpinSection();
    platform::Image* dim = AddDim("PopupSpin", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::SPIN;
    GameObject* p = AddImage("Panel", root, "panel", 0, -10, 1240, 960)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "LUCKY SPIN", 470, 640);

    // On an object of its own, so hiding the popup's root does not switch the controller off with
    // it.
    auto* controller = platform::CreateObject("SpinController")->AddComponent<SpinController>();
    controller->spinPopup = root;
    controller->easeCurve = SpinController::WheelEase;
    platform::Ref<SpinController> ctl(controller);

    GameObject* wheel =
        AddImage("Wheel", p, "spin_wheel", kWheelX, kWheelY, kWheelSize, kWheelSize)->gameObject();
    wheel->GetComponent<platform::Image>()->raycastTarget = false;
    controller->wheel = wheel;
    AddSlots(wheel, controller);
    // With a wheel centre of -40 and a radius of 360, the rim's top is at 320; the pointer is
    // centred 6 below it, at 314. Its parent is the panel, so it stays put while the wheel turns.
    AddImage("Pointer", p, "spin_pointer", kWheelX, kWheelY + kWheelSize / 2 - 6, 84, 100)
        ->raycastTarget = false;
    // Also a child of the panel, not of the wheel, so the caption stays upright during a spin.
    platform::Button* spin =
        AddButton("ButtonSpin", p, "spin_hub", "SPIN", kWheelX, kWheelY, 190, 190);
    spin->focusDefault = true;
    controller->spinButton = spin;
    if (GameObject* caption = spin->gameObject()->Find("Text"))
        caption->GetComponent<platform::Text>()->fontSize = 54;
    spin->AddListener([ctl] {
        if (ctl) ctl->ClickBTNSpin();
    });
    AddSideColumn(p, controller, ctl);

    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 580, 430, 84, 84);
    close->AddListener([ctl] {
        if (ctl) ctl->ClosePopup();
    });

    if (HomeButtonSlot* slot = HomeButtonSlot::Find("Spin")) {
        slot->gameObject()->SetActive(true);
        slot->gameObject()->AddComponent<SpinNotification>()->noti = slot->badge;
        // A slot may come without a button; it is then shown with its badge but gets no listener.
        if (slot->button)
            slot->button->AddListener([ctl] {
                if (ctl) ctl->OpenSpin();
            });
    }
    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
