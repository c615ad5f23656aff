#include "board/CardTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/TeachPopups.h"
#include "screens/CardGuide.h"
#include "screens/CardPicture.h"
#include "screens/ClosePopup.h"
#include "screens/HelpKey.h"
#include "screens/Popup.h"
#include "screens/PopupHelp.h"
#include "screens/PopupItem.h"
#include "screens/PopupOpenAnim.h"

#include <string>

namespace nebrix {

using namespace scenekit;
using platform::GameObject;
using Suit = Types::CardSuit;

namespace {

CardFace Plain(int number, Suit suit) {
    return CardFace{"card_front", number, suit, {}, false};
}

// The way the game is played, page by page, before the cards that change it.
std::vector<PopupHelp::Page> BasicPages() {
    return {
        {"HOW TO PLAY",
         "Clear every card from the board. Tap a face-up card one rank above or below the open "
         "card on the waste pile: on a 6, play a 5 or a 7. King and Ace are neighbours, so an Ace "
         "goes on a King and a King on an Ace.",
         Plain(6, Suit::Heart), Plain(7, Suit::Spade)},
        {"COVERS",
         "A face-down card turns face up when every card lying on it has been played. Only "
         "face-up cards can be played, so free the cards that cover the most.",
         Plain(12, Suit::Club)},
        {"THE STACK",
         "When no face-up card fits, tap the stack at the bottom left: its top card becomes the "
         "new "
         "open card. When the stack runs out you may buy three more cards, or watch a video for "
         "ten.",
         Plain(1, Suit::Diamond)},
        {"THE STREAK",
         "Each card played in a row pays 1 gold more than the one before; turning a stack card "
         "ends the streak. Every card left in the stack at the end pays a bonus, and fewer bought "
         "cards mean more stars.",
         Plain(9, Suit::Heart)},
    };
}

PopupHelp::Page FromGuide(const CardGuideEntry& e) {
    return {std::string(e.title), std::string(e.text), e.face, e.second};
}

}  // namespace

CardPicture* AddCardPicture(GameObject* parent, float x, float y, float scale) {
    GameObject* root = Node("CardPicture", parent, x, y, kCardWidth, kCardHeight);
    root->localScale = {scale, scale, 1};
    auto* pic = root->AddComponent<CardPicture>();
    auto part = [&](const char* name, const char* sprite, float px, float py, float w, float h) {
        platform::Image* img = AddImage(name, root, sprite, px, py, w, h);
        img->raycastTarget = false;
        return img;
    };
    pic->front = part("front", "card_front", 0, 0, kCardWidth, kCardHeight);
    pic->number1 = part("number1", "rank_black_1", -40, 60, 40, 46);
    pic->number2 = part("number2", "rank_black_1", 40, -60, 40, 46);
    pic->number2->gameObject()->localEulerAngles.z = 180;
    pic->suit = part("suit", "suit_spade_big", 0, 0, 64, 64);
    pic->cover = part("cover", "", 0, 0, kCardWidth, kCardHeight);
    pic->bomb = part("bom", "bom_marker", 0, -20, 70, 70);
    platform::Text* count = AddLabel("timeTxt", pic->bomb->gameObject(), "30", 30, 0, -4, 70, 40);
    count->bold = true;
    return pic;
}

void BuildHelpPopup(GameObject* popupLayer, Popup* registry) {
    GameObject* root = AddDim("PopupHelp", popupLayer)->gameObject();
    root->AddComponent<PopupItem>()->popupName = PopupName::HELP;
    auto* help = root->AddComponent<PopupHelp>();
    help->pages = BasicPages();
    help->sectionStarts.push_back(0);
    help->sectionStarts.push_back(int(help->pages.size()));
    for (const CardGuideEntry& e : CardGuide::BoardCards()) help->pages.push_back(FromGuide(e));
    help->sectionStarts.push_back(int(help->pages.size()));
    for (const CardGuideEntry& e : CardGuide::FunctionCards()) help->pages.push_back(FromGuide(e));
    help->sectionStarts.push_back(int(help->pages.size()));
    help->pages.push_back(
        {"BOOSTERS AND ITEMS",
         "Before a level you may take items along: see all cards, double gold, a lucky function "
         "card, clear bombs, clear locks, stop rising and falling cards. In a level, the Wild, "
         "Rocket and Nebrix buttons play those cards from your bag. Stuck? The bulb button (or H) "
         "shows a free hint."});

    GameObject* p = AddImage("Panel", root, "panel", 0, 0, 1200, 800)->gameObject();
    p->AddComponent<PopupOpenAnim>();
    AddRibbon(p, "RULES", 360, 520);
    platform::Button* close = AddButton("ButtonClose", p, "button_red", "X", 540, 330, 84, 84);
    close->gameObject()->AddComponent<ClosePopup>();
    platform::Ref<PopupHelp> self(help);

    const char* sections[] = {"BASICS", "BOARD CARDS", "STACK CARDS", "ITEMS"};
    for (int i = 0; i < 4; ++i) {
        platform::Button* tab =
            AddButton(std::string("Tab") + std::to_string(i + 1), p, "button_blue", sections[i],
                      -405 + 270 * float(i), 235, 250, 70);
        tab->AddListener([self, i] {
            if (self) self->ClickSection(i);
        });
        help->tabs.emplace_back(tab->gameObject()->GetComponent<platform::Image>());
    }

    help->cardX = -340;
    help->pairLeftX = -445;
    help->pairRightX = -265;
    help->picture = AddCardPicture(p, help->cardX, -20, 1.35f);
    help->secondPicture = AddCardPicture(p, help->pairRightX, -20, 1.35f);
    help->textXWithCard = 195;
    help->textWidthWithCard = 650;
    help->textWidth = 1040;
    platform::Text* title = AddLabel("Title", p, "", 48, 0, 140, 1040, 64);
    title->bold = true;
    title->color = platform::Color::Rgb255(255, 214, 64);
    help->titleTxt = title;
    help->bodyTxt = AddLabel("Body", p, "", 36, 0, -40, 1040, 280);
    help->pageTxt = AddLabel("Page", p, "1 / 1", 30, 0, -310, 200, 40);
    platform::Button* prev = AddButton("ButtonPrev", p, "button_blue", "BACK", -360, -310, 240, 90);
    prev->AddListener([self] {
        if (self) self->ClickPrev();
    });
    platform::Button* next = AddButton("ButtonNext", p, "button_green", "NEXT", 360, -310, 240, 90);
    next->focusDefault = true;
    next->AddListener([self] {
        if (self) self->ClickNext();
    });
    root->SetActive(false);
    registry->listPopups.emplace_back(root->GetComponent<PopupItem>());
}

void AddRulesButton(GameObject* settingsPanel) {
    if (!settingsPanel) return;
    const platform::Vec3 corner =
        settingsPanel->size.x > 0
            ? platform::Vec3{-settingsPanel->size.x / 2 + 40, settingsPanel->size.y / 2 - 40, 0}
            : platform::Vec3{-320, 280, 0};
    platform::Button* rules =
        AddButton("ButtonRules", settingsPanel, "button_blue", "?", corner.x, corner.y, 84, 84);
    Bind<Popup>(rules, [](Popup* popup) { popup->OpenPopup(PopupName::HELP); });
}

void AddHelpKey(GameObject* parent) {
    platform::CreateObject("HelpKey", parent)->AddComponent<HelpKey>();
}

}  // namespace nebrix
