/*
 * Builds Home's level milestone popups and gives them to a LevelReward component. Gift popups and
 * the card back popup share one frame, made switched off, and differ in what is put on its panel.
 * The rating popup is made elsewhere and must exist before BuildMilestonePopups is called, since
 * it is only passed along. Buttons act through a Ref that is tested at the press.
 */
#include "scenes/MilestonePopups.h"

#include "rewards/LevelReward.h"
#include "rewards/RewardLevelController.h"
#include "scenes/SceneKit.h"
#include "screens/OpenAnim.h"
#include "screens/Rotate.h"
#include "shop/RewardBackCard.h"

#include "platform/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// One picture on a gift popup with the number written under it.
struct Gift {
    const char* sprite;
    int count;
};

// The frame every milestone shares: dim, panel, ribbon and the line under it.
GameObject* MilestoneFrame(GameObject* layer, int level, const std::string& line,
                           GameObject*& panelOut) {
    // The level becomes part of the object's name, "RewardLevel7" for 7, which keeps the popups
    // apart in the layer.
    platform::Image* dim = AddDim("RewardLevel" + std::to_string(level), layer);
    GameObject* root = dim->gameObject();
    root->AddComponent<RewardLevelController>();
    platform::Image* panel = AddImage("Panel", root, "panel", 0, 0, 820, 600);
    panelOut = panel->gameObject();
    panelOut->AddComponent<OpenAnim>();
    AddRibbon(panelOut, "LEVEL " + std::to_string(level), 290, 620);
    platform::Text* text = AddLabel("Line", panelOut, line, 40, 0, 170, 740, 60);
    text->bold = true;
    text->color = platform::Color::Rgb255(255, 226, 140);
    root->SetActive(false);
    return root;
}

// Shows the gifts side by side. The counts are only text here, and the button's listener does
// nothing but hide the popup, so changing a number in the table changes what is shown, not what is
// granted by this code.
GameObject* GiftPopup(GameObject* layer, int level, const std::vector<Gift>& gifts) {
    GameObject* panel = nullptr;
    GameObject* root =
        MilestoneFrame(layer, level, "Level " + std::to_string(level) + " reached!", panel);
    // Centres the row on the panel: one gift stands at 0, two at -110 and 110, three at -220, 0
    // and 220.
    const float step = 220, x0 = -step * float(gifts.size() - 1) / 2;
    for (size_t i = 0; i < gifts.size(); ++i) {
        GameObject* cell =
            Node("Gift" + std::to_string(i + 1), panel, x0 + step * float(i), 10, 200, 220);
        AddImage("Glow", cell, "map_glow", 0, 10, 230, 230)->raycastTarget = false;
        platform::Image* icon = AddImage("Icon", cell, gifts[i].sprite, 0, 10, 150, 150);
        // The comparison goes through string_view to compare the characters; two plain pointers
        // would compare addresses.
        icon->raycastTarget = false;
        // Coins spin on their edge, the way gold catches the eye.
        if (std::string_view(gifts[i].sprite) == "icon_gold")
            icon->gameObject()->AddComponent<Rotate>();
        platform::Text* n =
            AddLabel("Count", cell, "x" + std::to_string(gifts[i].count), 40, 0, -95, 200, 50);
        n->bold = true;
    }
    platform::Button* ok =
        AddButton("ButtonCollect", panel, "button_green", "COLLECT", 0, -200, 300, 96);
    ok->focusDefault = true;
    platform::Ref<GameObject> self(root);
    ok->AddListener([self] {
        if (self) self->SetActive(false);
    });
    return root;
}

// RewardBackCard sits on the panel but is given the root, so it can act on the whole popup, dim
// included. Both buttons call into it instead of hiding the popup themselves.
GameObject* BackCardPopup(GameObject* layer) {
    GameObject* panel = nullptr;
    GameObject* root = MilestoneFrame(layer, 3, "A new card back is yours!", panel);
    AddImage("Glow", panel, "map_glow", 0, 10, 300, 300)->raycastTarget = false;
    AddImage("BackCard", panel, "card_back_5", 0, 10, 150, 208)->raycastTarget = false;
    auto* gift = panel->AddComponent<RewardBackCard>();
    gift->popup = root;
    platform::Button* tryNow =
        AddButton("ButtonTryNow", panel, "button_green", "Try now", -150, -200, 260, 96);
    tryNow->focusDefault = true;
    platform::Ref<RewardBackCard> self(gift);
    tryNow->AddListener([self] {
        if (self) self->ClickBtnTryNow();
    });
    AddButton("ButtonClose", panel, "button_blue", "Close", 150, -200, 260, 96)
        ->AddListener([self] {
            if (self) self->Close();
        });
    return root;
}

}  // namespace

// A new milestone needs its LevelReward field set and its place in the list below.
void BuildMilestonePopups(GameObject* popupLayer, GameObject* ratePopup) {
    auto* reward = platform::CreateObject("LevelReward")->AddComponent<LevelReward>();
    reward->rewardLevel_3 = BackCardPopup(popupLayer);
    reward->rewardLevel_7 = GiftPopup(popupLayer, 7, {{"card_rocket", 1}});
    reward->rewardLevel_10 = GiftPopup(popupLayer, 10, {{"card_nebrix", 1}});
    reward->rewardLevel_15 = GiftPopup(popupLayer, 15, {{"card_wild", 1}, {"icon_gold", 3000}});
    reward->rewardLevel_20 =
        GiftPopup(popupLayer, 20, {{"card_rocket", 1}, {"card_nebrix", 1}, {"card_wild", 1}});
    reward->rateStar = ratePopup;
    // The list takes the popups in rising level order with the rating popup last. That one may be
    // null and is then left out, so the list holds no empty entries.
    for (GameObject* p :
         {reward->rewardLevel_3.get(), reward->rewardLevel_7.get(), reward->rewardLevel_10.get(),
          reward->rewardLevel_15.get(), reward->rewardLevel_20.get(), ratePopup})
        if (p) reward->listPopupReward.emplace_back(p);
}

}  // namespace nebrix
