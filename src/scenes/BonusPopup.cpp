/*
 * Builds the free-bonus window and its entry point on Home. The loaded amounts decide how many
 * offer cards there are and how wide the panel is; the two timed offers come first, then one card
 * per video offer. AddCard lays out every card in the same way and wires it to its offer
 * component, which receives the press. The spin popup must already be in the registry when this
 * runs, since the SPIN button is made only if it is found there.
 */
#include "scenes/BonusPopup.h"

#include "rewards/BonusAds.h"
#include "rewards/BonusAmounts.h"
#include "rewards/BonusGoldNotice.h"
#include "rewards/BonusGoldTime.h"
#include "rewards/BonusGoldTimeThirty.h"
#include "rewards/NoticeBonus.h"
#include "scenes/SceneKit.h"
#include "screens/ClosePopup.h"
#include "screens/HomeButtonSlot.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include "platform/Engine.h"
#include "platform/StateSections.h"

#include <algorithm>
#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// Neighbouring cards stand kCardW + kCardGap = 294 apart; the panel's width is worked out from the
// same two values.
constexpr float kCardW = 270, kCardH = 440, kCardGap = 24;

struct CardLook {
    std::string title, icon, amount, subtitle;
    bool video;
};

// One offer's card: what it pays, how often, and where the button or the countdown stands.
template <class Offer>
Offer* AddCard(GameObject* row, int index, int count, const CardLook& look) {
    // Centres the row on 0 for any count. With four cards the offsets are -1.5, -0.5, 0.5 and 1.5
    // steps of 294, so x runs from -441 to 441.
    const float x = (index - (count - 1) / 2.f) * (kCardW + kCardGap);
    GameObject* card =
        AddImage("Offer" + std::to_string(index + 1), row, "panel_small", x, 0, kCardW, kCardH)
            ->gameObject();
    AddLabel("Title", card, look.title, 30, 0, 170, kCardW - 20, 44)->bold = true;
    AddImage("Glow", card, "map_glow", 0, 50, 210, 210)->raycastTarget = false;
    platform::Image* icon = AddImage("Icon", card, look.icon, 0, 55, 130, 130);
    // Glow, icon and video mark are decoration and let presses through.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    platform::Text* amount = AddLabel("Amount", card, look.amount, 44, 0, -50, kCardW - 20, 56);
    amount->bold = true;
    amount->color = platform::Color::Rgb255(255, 225, 120);
    platform::Text* sub = AddLabel("Every", card, look.subtitle, 22, 0, -100, kCardW - 20, 32);
    sub->color = platform::Color::Rgb255(200, 215, 255);

    auto* offer = card->AddComponent<Offer>();
    platform::Button* receive =
        AddButton("ButtonReceive", card, look.video ? "button_orange" : "button_green",
                  look.video ? "WATCH" : "RECEIVE", 0, -168, 220, 74);
    if (look.video) {
        AddImage("VideoIcon", receive->gameObject(), "icon_play", -72, 0, 40, 40)->raycastTarget =
            false;
        // Moves the caption to the right of the play icon, which takes up the button's left side.
        CaptionRightOf(receive, -52);
    }
    receive->focusDefault = true;  // the keys start on the first offer ready
    // The offer is held through a Ref tested at press time, so a press after it is gone is
    // dropped.
    platform::Ref<Offer> self(offer);
    receive->AddListener([self] {
        if (self) self->ClickReceive();
    });
    // Sized so "Receive After mm:ss" stays on one line.
    platform::Text* countdown = AddLabel("TimeCountDown", card, "", 21, 0, -168, kCardW - 4, 60);
    countdown->bold = true;
    countdown->color = platform::Color::Rgb255(170, 200, 255);
    // The button and the countdown share the centre (0, -168). The offer gets both, so it can show
    // one in place of the other.
    offer->ButtonReceive = receive->gameObject();
    offer->timeCountDown = countdown;
    return offer;
}

// state.bonus: every offer and badge of the scene as the clock stands, popup open or not.
void RegisterBonusSection() {
    platform::StateSections::AddSection(45, "bonus", []() -> std::optional<nlohmann::ordered_json> {
        auto& engine = platform::Engine::Current();
        // Looked up on each call instead of being captured, so the callback holds no pointers into
        // a scene that may be gone. The argument true also brings in inactive objects, which
        // matters because the popup is hidden when it is built.
        auto offers = engine.FindObjectsOfType<BonusOffer>(true);
        // A scene without offers contributes no section.
        if (offers.empty()) return std::nullopt;
        nlohmann::ordered_json j;
        j["offers"] = nlohmann::ordered_json::array();
        for (BonusOffer* o : offers) j["offers"].push_back(o->Snapshot());
        // The key is left out when the scene has no such component; when it is there, a missing
        // notice object reads as false. activeSelf reports the mark's own switch, whether or not
        // its parents are shown.
        if (auto* n = engine.FindObjectOfType<BonusGoldNotice>(true))
            j["BonusGoldNotice"] = n->notice && n->notice->activeSelf();
        if (auto* n = engine.FindObjectOfType<NoticeBonus>(true))
            j["NoticeBonus"] = n->notice && n->notice->activeSelf();
        return j;
    });
}

std::string Amount(int32_t n) {
    return std::to_string(n);
}

}  // namespace

void BuildBonusPopup(GameObject* popupLayer, Popup* registry) {
    RegisterBonusSection();
    const BonusAmounts amounts = BonusAmounts::Load();
    // The two timed offers are always there; each configured video offer adds one card.
    const int count = 2 + static_cast<int>(amounts.adOffers.size());
    // The panel grows with the cards but never goes below 1000: three cards need 3 * 294 + 80 =
    // 962 and get 1000, four need 1256.
    const float panelW = std::max(1000.f, count * (kCardW + kCardGap) + 80);

    platform::Image* dim = AddDim("PopupBonus", popupLayer);
    GameObject* root = dim->gameObject();
    // The enum name is spelt with a zero, B0NUS; Home's button below opens the popup by the same
    // name.
    root->AddComponent<PopupItem>()->popupName = PopupName::B0NUS;
    GameObject* p = AddImage("Panel", root, "panel", 0, -10, panelW, 760)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "FREE BONUS", 330, 600);
    AddButton("ButtonClose", p, "button_red", "X", panelW / 2 - 60, 320, 84, 84)
        ->gameObject()
        ->AddComponent<ClosePopup>();

    GameObject* row = Node("Offers", p, 0, 10, panelW - 60, kCardH);
    auto* gold = AddCard<BonusGoldTime>(
        row, 0, count,
        {"FREE GOLD", "icon_gold", Amount(amounts.numOfGold), "every 10 minutes", false});
    // The label on the card and the amount the offer holds both come from the loaded amounts, so
    // the card shows the figure the offer was given.
    gold->numOfGold = amounts.numOfGold;
    auto* crystal =
        AddCard<BonusGoldTimeThirty>(row, 1, count,
                                     {"PLAY BONUS", "icon_crystal", Amount(amounts.numCrystal),
                                      "every 15 minutes of play", false});
    crystal->numCrystal = amounts.numCrystal;
    for (size_t i = 0; i < amounts.adOffers.size(); ++i) {
        const auto& o = amounts.adOffers[i];
        // Any type other than Gold is labelled as crystals, so a new reward type would need its
        // own title and icon here.
        const bool isGold = o.rewardType == Types::RewardType::Gold;
        auto* ad = AddCard<BonusAds>(
            row, static_cast<int>(2 + i), count,
            {isGold ? "VIDEO GOLD" : "VIDEO CRYSTALS", isGold ? "icon_gold" : "icon_crystal",
             Amount(o.numOfReward), "a video, every 2 minutes", true});
        ad->rewardType = o.rewardType;
        ad->numOfReward = o.numOfReward;
    }

    // Spin tickets count toward the place's badge, so the popup says where they are spent.
    const bool hasSpin =
        std::any_of(registry->listPopups.begin(), registry->listPopups.end(),
                    [](const auto& item) { return item && item->popupName == PopupName::SPIN; });
    // Shifts the caption and counter left to make room for the SPIN button at x = 330: they stand
    // at -340 and 0 with it, at -230 and 110 without.
    const float shift = hasSpin ? -110 : 0;
    GameObject* spin = Node("SpinTickets", p, 0, -290, 900, 90);
    platform::Text* caption =
        AddLabel("Caption", spin, "Lucky spin tickets", 30, shift - 230, 0, 300, 50);
    caption->bold = true;
    caption->color = platform::Color::Rgb255(200, 215, 255);
    AddCounter(spin, "Tickets", "icon_spin_ticket", DataType::SpinTicket, shift + 110, 0);
    if (hasSpin) {
        platform::Button* toSpin =
            AddButton("ButtonSpin", spin, "button_orange", "SPIN", 330, 0, 200, 76);
        Bind<Popup>(toSpin, [](Popup* popup) { popup->OpenPopup(PopupName::SPIN); });
    }

    // Home's place: the round button opens the popup; the red badge says something is free to
    // take (gold or a spin ticket), the coin mark that the free gold itself is ready.
    if (HomeButtonSlot* slot = HomeButtonSlot::Find("TimedBonus")) {
        // A scene without the TimedBonus slot still gets the popup, only with no button or badges
        // leading to it.
        slot->gameObject()->SetActive(true);
        if (slot->button) {
            Bind<Popup>(slot->button.get(),
                        [](Popup* popup) { popup->OpenPopup(PopupName::B0NUS); });
            platform::Image* coin =
                AddImage("GoldReady", slot->button->gameObject(), "icon_gold", -42, 40, 40, 40);
            coin->raycastTarget = false;
            coin->gameObject()->SetActive(false);
            // The component sits on the slot, not on the coin it switches, so it stays active
            // while the coin is hidden.
            slot->gameObject()->AddComponent<BonusGoldNotice>()->notice = coin->gameObject();
        }
        // Outside the button check, so the badge is driven even when the slot has no button.
        slot->gameObject()->AddComponent<NoticeBonus>()->notice = slot->badge;
    }
    // Hidden last, once every card is wired; the popup then waits in the registry to be opened by
    // name.
    root->SetActive(false);
    registry->listPopups.push_back(root->GetComponent<PopupItem>());
}

}  // namespace nebrix
