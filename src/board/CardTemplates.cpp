/*
 * Builds the objects the table makes copies of. The card and its visual parts are separate
 * templates: the card has a plain back picture of its own, and CardPainter::MakeLayout later puts
 * the parts under it. Pictures of parts go through AddCardImage, which keeps them from taking
 * presses meant for the card.
 */
#include "board/CardTemplates.h"

#include "board/Card.h"
#include "board/CardLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

Image* AddCardImage(GameObject* go, const char* sprite, Vec2 size) {
    go->size = size;
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    // Presses go to the card underneath, whichever part is hit.
    img->raycastTarget = false;
    return img;
}

Text* AddCardText(GameObject* go, Vec2 size, float fontSize) {
    go->size = size;
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    t->bold = true;
    return t;
}

namespace {

// `at` is relative to `parent`; the default puts the part at its origin.
Image* AddImage(GameObject* parent, const char* name, const char* sprite, Vec2 size, Vec3 at = {}) {
    GameObject* go = platform::CreateObject(name, parent);
    go->localPosition = at;
    return AddCardImage(go, sprite, size);
}

}  // namespace

platform::TemplatePtr MakeCardPrefab() {
    return platform::Template::Make("cardPrefab", [](GameObject* parent) {
        GameObject* go = platform::CreateObject("Card", parent);
        go->size = Vec2{kCardWidth, kCardHeight};
        go->AddComponent<Image>()->sprite = "card_back_1";
        go->AddComponent<Card>();
        return go;
    });
}

platform::TemplatePtr MakeCardLayoutPrefab() {
    return platform::Template::Make("cardLayoutPrefab", [](GameObject* parent) {
        GameObject* root = platform::CreateObject("CardLayout", parent);
        root->size = Vec2{kCardWidth, kCardHeight};
        // The component sits on the root, where MakeLayout looks for it with GetComponent.
        auto* layout = root->AddComponent<CardLayout>();
        const Vec2 card{kCardWidth, kCardHeight};
        // Must be stored in the layout, since the painter reaches the back through this field. The
        // same size as the card makes it cover the card's own picture.
        layout->back = AddImage(root, "back", "card_back_1", card);
        // The face (with its rank and suit) is made hidden when first asked for: MakeFront.
        return root;
    });
}

platform::TemplatePtr MakeRocketPrefab() {
    return platform::Template::Make("rocketPrefab", [](GameObject* parent) {
        GameObject* go = platform::CreateObject("Rocket", parent);
        go->size = Vec2{60, 120};
        auto* img = go->AddComponent<Image>();
        img->sprite = "rocket";
        img->raycastTarget = false;
        return go;
    });
}

platform::TemplatePtr MakeRocketExplosionPrefab() {
    return platform::Template::Make("rocketExplosionPrefab", [](GameObject* parent) {
        GameObject* go = platform::CreateObject("Explosion", parent);
        go->size = Vec2{200, 200};
        // On the root, because FxController looks for the Image there to fade it. At 200 by 200 it
        // reaches past a card of 130 by 180, so it must not take presses.
        auto* img = go->AddComponent<Image>();
        img->sprite = "explosion";
        img->raycastTarget = false;
        return go;
    });
}

}  // namespace nebrix
