/*
 * Sets up the introduction of new cards: a NewCardIntro that exists from the start, a popup made
 * for it on first opening, and a state section reporting which cards were met and which is
 * showing. The popup's texts and pictures are stored in the intro's fields, so the intro must
 * outlive the popup's construction.
 */
#include "scenes/DeferredPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/TeachPopups.h"
#include "screens/CardPicture.h"
#include "screens/NewCardIntro.h"
#include "screens/Popup.h"
#include "screens/PopupItem.h"

#include "platform/StateSections.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;

namespace {

// The intro is looked up at each call, so the section also works when there is none: "showing" is
// then null, as it is when no card is on display. "met" is made an array explicitly, because a
// default value would be written as null when no card was met.
std::optional<nlohmann::ordered_json> IntroductionsSection() {
    nlohmann::ordered_json met = nlohmann::ordered_json::array();
    for (std::string_view id : CardGuide::MetIds()) met.push_back(std::string(id));
    nlohmann::ordered_json showing;
    if (auto* intro = platform::FindObjectOfType<NewCardIntro>())
        if (const CardGuideEntry* e = intro->Showing()) showing = std::string(e->id);
    return nlohmann::ordered_json{{"met", met}, {"showing", showing}};
}

// The popup the introductions open, filled in for `intro`.
void BuildNewCardPopup(GameObject* popupLayer, Popup* registry, NewCardIntro* intro) {
    GameObject* root = AddDim("PopupNewCard", popupLayer)->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::NEWCARD;
    // No opening animation: it would wait on the game time the card holds still.
    GameObject* p = AddImage("Panel", root, "panel", 0, 0, 820, 820)->gameObject();
    platform::Image* ribbon = AddRibbon(p, "NEW CARD", 380, 660);
    // The texts are found by child name and used unchecked, so this relies on AddRibbon naming its
    // text "Title" and, below, on AddButton naming its own "Text".
    intro->countTxt = ribbon->gameObject()->Find("Title")->GetComponent<platform::Text>();
    intro->picture = AddCardPicture(p, 0, 150, 1.2f);
    intro->secondPicture = AddCardPicture(p, 80, 150, 1.2f);
    platform::Text* title = AddLabel("Title", p, "", 46, 0, -30, 760, 60);
    title->bold = true;
    title->color = platform::Color::Rgb255(255, 214, 64);
    intro->titleTxt = title;
    intro->bodyTxt = AddLabel("Body", p, "", 34, 0, -160, 740, 190);
    platform::Button* ok = AddButton("ButtonGotIt", p, "button_green", "GOT IT", 0, -330, 300, 96);
    ok->focusDefault = true;
    intro->buttonTxt = ok->gameObject()->Find("Text")->GetComponent<platform::Text>();
    platform::Ref<NewCardIntro> self(intro);
    ok->AddListener([self] {
        if (self) self->ClickGotIt();
    });
    root->SetActive(false);
    // Registered last, once the popup is hidden and the intro's fields are filled.
    registry->listPopups.emplace_back(root->GetComponent<PopupItem>());
}

}  // namespace

// The intro gets a node of its own in the layer, apart from the popup, so it is there before any
// popup exists.
void BuildNewCardIntro(GameObject* popupLayer, Popup* registry) {
    platform::StateSections::AddSection(45, "introductions", IntroductionsSection);
    auto* intro = Node("NewCardIntro", popupLayer, 0, 0, 0, 0)->AddComponent<NewCardIntro>();
    // Few levels bring a card the player has not met: the popup is made when it first opens.
    platform::Ref<NewCardIntro> owner(intro);
    DeferPopup(popupLayer, registry, {PopupName::NEWCARD},
               [owner](GameObject* layer, Popup* popups) {
                   // If the intro is gone by the first opening, no popup is made.
                   if (owner) BuildNewCardPopup(layer, popups, owner.get());
               });
}

}  // namespace nebrix
