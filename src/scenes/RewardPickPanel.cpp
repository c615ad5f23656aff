#include "scenes/RewardPickPanel.h"

#include "rewards/RewardBonusController.h"
#include "rewards/RewardBonusItem.h"
#include "board/GameUIController.h"
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "screens/PopupOpenAnim.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

constexpr int kCards = 6;
constexpr float kCardW = 220, kCardH = 290;
// Two rows of three; card i starts on slot i, so the deal visibly trades places.
constexpr float kSlotX[] = {-330, 0, 330};
constexpr float kSlotY[] = {150, -165};

platform::Color Rgb(int r, int g, int b, float a = 1) {
    platform::Color c = platform::Color::Rgb255(r, g, b);
    c.a = a;
    return c;
}

GameObject* AddRewardCard(GameObject* panel, int index, float x, float y) {
    // The face: a white card with the reward's icon and its count.
    platform::Image* face =
        AddImage("RewardCard" + std::to_string(index), panel, "card_front", x, y, kCardW, kCardH);
    GameObject* card = face->gameObject();
    auto* item = card->AddComponent<RewardBonusItem>();
    // The cards pop in one after another as the panel opens; scale leaves the deal's places alone.
    card->AddComponent<PopupOpenAnim>()->stt = index + 1;
    platform::Image* icon = AddImage("RewardSprite", card, "", 0, 30, 140, 140);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    item->rewardSprite = icon;
    platform::Text* count = AddLabel("RewardQuantityTxt", card, "", 48, 0, -92, kCardW - 20, 60);
    count->bold = true;
    count->color = Rgb(40, 30, 90);
    item->rewardQuantityTxt = count;

    // The back covers the whole face; it takes the press for the card until it is turned.
    platform::Image* back = AddImage("BackCard", card, "card_back_1", 0, 0, kCardW, kCardH);
    back->gameObject()->SetActive(false);
    item->backCard = back->gameObject();

    platform::Ref<RewardBonusItem> target(item);
    card->AddComponent<platform::Button>()->AddListener([target] {
        if (target) target->ClickReward();
    });
    return card;
}

void AddEndButtons(GameObject* panel, RewardBonusController* controller) {
    GameObject* group = Node("ListButton", panel, 0, -395, 1000, 110);
    platform::Button* ok = AddButton("ButtonOk", group, "button_green", "OK", -190, 0, 300, 100);
    Bind<RewardBonusController>(ok, [](RewardBonusController* c) { c->ClickButtonOk(); });

    platform::Button* more =
        AddButton("ButtonGetAllAds", group, "button_blue", "", 190, 0, 340, 100);
    AddImage("Icon", more->gameObject(), "icon_star", -125, 0, 60, 60)->raycastTarget = false;
    AddLabel("Caption", more->gameObject(), "+3 PICKS", 38, 30, 18, 260, 48)->bold = true;
    AddLabel("Note", more->gameObject(), "WATCH A VIDEO", 24, 30, -24, 260, 34);
    Bind<RewardBonusController>(more, [](RewardBonusController* c) { c->ClickButtonAdsGetAll(); });

    group->SetActive(false);
    controller->listButton = group;
    controller->buttonGetAllAds = more->gameObject();
}

void FillRewardPick(GameObject* panel) {
    platform::Image* dim = ImageOn(panel, "");
    dim->color = Rgb(4, 2, 20, 0.86f);
    auto* controller = panel->AddComponent<RewardBonusController>();

    // Two layers of the panel art, so the table does not show through the frame.
    platform::Image* frame = AddImage("Frame", panel, "panel", 0, -10, 1180, 1000);
    frame->raycastTarget = false;
    frame->gameObject()->AddComponent<PopupOpenAnim>();
    AddImage("Inner", frame->gameObject(), "panel", 0, 0, 1180, 1000)->raycastTarget = false;

    platform::Text* title =
        AddLabel("Title", frame->gameObject(), "LUCKY CARDS", 64, 0, 430, 1000, 84);
    title->bold = true;
    title->color = Rgb(255, 214, 64);
    title->outline = Rgb(60, 25, 0);
    platform::Text* select =
        AddLabel("SelectRewardTxt", frame->gameObject(), "SELECT 3 REWARDS", 40, 0, 358, 1000, 56);
    select->bold = true;
    controller->SelectRewardTxt = select;

    for (int i = 0; i < kCards; ++i) {
        const float x = kSlotX[i % 3], y = kSlotY[i / 3];
        // Each slot keeps a faint outline so the table reads as six places while cards fly.
        platform::Image* slot =
            AddImage("Slot" + std::to_string(i), panel, "panel_small", x, y, kCardW, kCardH);
        slot->color = Rgb(255, 255, 255, 0.18f);
        slot->raycastTarget = false;
        controller->listPosition.push_back(slot->gameObject());
    }
    controller->initRewardCenter = Node("InitRewardCenter", panel, 0, -8, 0, 0);
    for (int i = 0; i < kCards; ++i)
        controller->listReward.push_back(AddRewardCard(panel, i, kSlotX[i % 3], kSlotY[i / 3]));

    AddEndButtons(panel, controller);
}

}  // namespace

void BuildRewardPick(platform::GameObject* hud, GameUIController* ui) {
    // The dimmed backdrop takes every press meant for the table and the win panel beneath. It sits
    // at the origin with unit scale: the deal uses a card's world place as its local target.
    GameObject* panel = Node("RewardBonusController", hud, 0, 0, 1920, 1080);
    ui->rewardBonusController = panel;
    ui->makeRewardBonus = DeferPart(panel, FillRewardPick);
}

}  // namespace nebrix
