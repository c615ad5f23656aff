/*
 * Builds the rating popup as two panels on one spot, the question and the thanks, under a dim
 * whose object carries the RateStarController. The stars report to that controller, which is given
 * both panels and the star images. The root is returned hidden and joins no registry here, so
 * opening it is up to whoever holds it, such as the RATE button added to the settings panel.
 */
#include "scenes/RatePopup.h"

#include "rewards/RewardLevelController.h"
#include "scenes/SceneKit.h"
#include "screens/FeedBack.h"
#include "screens/OpenAnim.h"
#include "screens/RateStarController.h"

#include "platform/Engine.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

GameObject* BuildRatePopup(GameObject* popupLayer) {
    platform::Image* dim = AddDim("PopupRate", popupLayer);
    GameObject* root = dim->gameObject();
    root->AddComponent<RewardLevelController>();
    auto* rate = root->AddComponent<RateStarController>();
    platform::Ref<GameObject> self(root);
    // This helper captures by reference and is used only while the function runs. The listener
    // outlives the call, so it takes its own copy of self. A press hides the whole root and leaves
    // the state of the panels alone.
    auto closeButton = [&](GameObject* panel) {
        platform::Button* close =
            AddButton("ButtonClose", panel, "button_red", "X", 350, 250, 84, 84);
        close->AddListener([self] {
            if (self) self->SetActive(false);
        });
    };

    GameObject* ask = AddImage("PanelRate", root, "panel", 0, 0, 820, 600)->gameObject();
    ask->AddComponent<OpenAnim>();
    AddRibbon(ask, "RATE US", 290, 620);
    closeButton(ask);
    platform::Text* line = AddLabel("Line", ask, "Enjoying Solitaire Nebrix?", 42, 0, 170, 740, 60);
    line->bold = true;
    platform::Ref<RateStarController> rater(rate);
    // The five stars stand at x = -260 to 260 in steps of 130. The index is zero-based but the
    // rating is not: the third star has i = 2, sits at 0 and sends 3.
    for (int i = 0; i < 5; ++i) {
        platform::Button* star = AddButton("Star" + std::to_string(i + 1), ask, "icon_star", "",
                                           -260 + 130 * i, 40, 120, 120);
        star->AddListener([rater, i] {
            if (rater) rater->RateStar(i + 1);
        });
        if (i == 4) star->focusDefault = true;
        // AddButton puts the Image on the button's own object, so it is found here. The rating n
        // belongs to stars[n - 1].
        rate->stars.emplace_back(star->gameObject()->GetComponent<platform::Image>());
    }
    platform::Text* gift = AddLabel("Gift", ask, "A gift for every rating:", 34, 0, -80, 740, 50);
    gift->color = platform::Color::Rgb255(255, 226, 140);
    AddImage("Rocket", ask, "card_rocket", -150, -175, 100, 100)->raycastTarget = false;
    AddLabel("RocketCount", ask, "x3", 40, -65, -175, 90, 60)->bold = true;
    AddImage("Wild", ask, "card_wild", 80, -175, 100, 100)->raycastTarget = false;
    AddLabel("WildCount", ask, "x3", 40, 165, -175, 90, 60)->bold = true;
    rate->popupRate = ask;

    GameObject* thank = AddImage("PanelThank", root, "panel", 0, 0, 820, 600)->gameObject();
    thank->AddComponent<OpenAnim>();
    AddRibbon(thank, "THANK YOU", 290, 620);
    platform::Text* thanks = AddLabel("Line", thank, "Thanks for rating us!", 44, 0, 150, 740, 60);
    thanks->bold = true;
    // The amounts are plain text, as are the two "x3" labels of the question panel; a different
    // gift means editing all three.
    AddLabel("Gift", thank, "3 Rockets and 3 Wild cards are in your bag.", 32, 0, 70, 760, 50)
        ->color = platform::Color::Rgb255(255, 226, 140);
    AddImage("Rocket", thank, "card_rocket", -90, -50, 120, 120)->raycastTarget = false;
    AddImage("Wild", thank, "card_wild", 90, -50, 120, 120)->raycastTarget = false;
    platform::Button* ok = AddButton("ButtonOk", thank, "button_green", "OK", 0, -200, 260, 96);
    ok->focusDefault = true;
    ok->AddListener([self] {
        if (self) self->SetActive(false);
    });
    rate->popupThank = thank;
    // Only the question is left active inside the hidden root, so it is what the first opening
    // shows.
    thank->SetActive(false);
    root->SetActive(false);
    return root;
}

// With no settings panel nothing is added. With no rating popup the RATE button still appears, but
// its press does nothing.
void AddRateAndFeedbackButtons(GameObject* settingsPanel, GameObject* ratePopup) {
    if (!settingsPanel) return;
    platform::Button* rate =
        AddButton("ButtonRate", settingsPanel, "button_orange", "RATE", -150, -200, 240, 88);
    platform::Ref<GameObject> popup(ratePopup);
    rate->AddListener([popup] {
        if (popup) popup->SetActive(true);
    });
    platform::Button* feedback =
        AddButton("ButtonFeedback", settingsPanel, "button_blue", "FEEDBACK", 150, -200, 240, 88);
    feedback->gameObject()->AddComponent<FeedBack>();
}

}  // namespace nebrix
