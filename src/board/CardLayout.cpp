/*
 * Builds the parts of a card when they are first asked for, so a card carries no objects it has
 * not needed. The cover and the bomb marker hang on the front and make it first, while the hint
 * hangs on the card itself. New parts start hidden, and showing them is a separate step. Sprites
 * and colours set before their part exists wait in fields and are used when it is built; after
 * that the setters write straight to the image. A part's own pointer tells whether it was built,
 * so repeated Make calls return the same one.
 */
#include "board/CardLayout.h"

#include "board/BomTimer.h"
#include "board/CardTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nebrix {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Hidden before its components join, so none wakes (the bomb's count would start) until shown.
GameObject* HiddenNode(const char* name, GameObject* parent) {
    GameObject* go = platform::CreateObject(name, parent);
    go->SetActive(false);
    return go;
}

// Later siblings are drawn over earlier ones, so this places go directly above the sibling.
// Without a sibling it stays where it was created.
void PlaceAfter(GameObject* go, const GameObject* sibling) {
    if (sibling) go->SetSiblingIndex(sibling->GetSiblingIndex() + 1);
}

GameObject* ObjectOf(const platform::Ref<platform::Image>& img) {
    return img ? img->gameObject() : nullptr;
}

}  // namespace

platform::Image* CardLayout::MakeFront() {
    if (front) return front.get();
    GameObject* go = HiddenNode("front", gameObject());
    // Over the back, under the hint.
    PlaceAfter(go, ObjectOf(back));
    platform::Image* face = AddCardImage(go, frontSprite_.c_str(), Vec2{kCardWidth, kCardHeight});
    face->color = frontColor_;
    // From here on the setters see a front and write to the images, so the waiting values have to
    // be used during this build.
    front = face;
    auto corner = [&](const char* name, const std::string& sprite, Vec2 size, Vec3 at) {
        GameObject* part = platform::CreateObject(name, go);
        part->localPosition = at;
        return AddCardImage(part, sprite.c_str(), size);
    };
    number1 = corner("number1", rankSprite_, Vec2{40, 46}, Vec3{-40, 60, 0});
    number2 = corner("number2", rankSprite_, Vec2{40, 46}, Vec3{40, -60, 0});
    // The second rank is the first one turned half a circle about the card's centre, from (-40,
    // 60) to (40, -60), so it is drawn upside down.
    number2->gameObject()->localEulerAngles.z = 180;
    suit = corner("suit", suitSprite_, Vec2{64, 64}, Vec3{0, 0, 0});
    return face;
}

void CardLayout::SetFrontSprite(const std::string& sprite) {
    if (front)
        front->sprite = sprite;
    else
        frontSprite_ = sprite;
}

void CardLayout::SetRankSprite(const std::string& sprite) {
    if (front) {
        if (number1) number1->sprite = sprite;
        if (number2) number2->sprite = sprite;
    } else {
        rankSprite_ = sprite;
    }
}

void CardLayout::SetSuitSprite(const std::string& sprite) {
    if (front) {
        if (suit) suit->sprite = sprite;
    } else {
        suitSprite_ = sprite;
    }
}

// Returns the colour last set, whether or not the front has been built yet.
platform::Color CardLayout::FrontColor() const {
    return front ? front->color : frontColor_;
}

void CardLayout::SetFrontColor(platform::Color c) {
    if (front)
        front->color = c;
    else
        frontColor_ = c;
}

platform::Image* CardLayout::MakeCover() {
    if (!cover) MakeFront();
    // One test for two cases: a cover that already exists is returned, and with no front to hang
    // it on the result is null.
    if (cover || !front) return cover.get();
    GameObject* go = HiddenNode("cover", front->gameObject());
    // Drawn over the rank and suit, under the bomb marker.
    PlaceAfter(go, ObjectOf(suit));
    // A starting picture; a cover for another kind needs its own sprite set afterwards.
    cover = AddCardImage(go, "solving_lock", Vec2{kCardWidth, kCardHeight});
    return cover.get();
}

GameObject* CardLayout::MakeBomb() {
    if (!bom) MakeFront();
    if (bom || !front) return bom.get();
    GameObject* go = HiddenNode("bom", front->gameObject());
    // The marker ends up above the cover in either order of creation. With number1, number2 and
    // suit at 0, 1 and 2, a bomb made first takes 3; a cover made later is inserted at 3 and moves
    // the bomb to 4.
    PlaceAfter(go, cover ? ObjectOf(cover) : ObjectOf(suit));
    go->localPosition = Vec3{0, -20, 0};
    AddCardImage(go, "bom_marker", Vec2{70, 70});
    auto* timer = go->AddComponent<BomTimer>();
    GameObject* count = platform::CreateObject("timeTxt", go);
    count->localPosition = Vec3{0, -4, 0};
    timer->timeTxt = AddCardText(count, Vec2{70, 40}, 30);
    timer->timeTxt->text = "30";
    bomTimer = timer;
    bom = go;
    return go;
}

GameObject* CardLayout::MakeHint() {
    if (hintObj) return hintObj.get();
    // A child of the card and not of the front, so the hint can be shown while the front is
    // hidden.
    GameObject* go = HiddenNode("hintObj", gameObject());
    const Vec2 card{kCardWidth, kCardHeight};
    hint = AddCardImage(go, hintSprite_.c_str(), card);
    // The tag keeps the hint text readable over the card above.
    GameObject* tag = platform::CreateObject("hintTag", go);
    tag->localPosition = Vec3{0, 112, 0};
    AddCardImage(tag, "hint_tag", Vec2{120, 44});
    GameObject* text = platform::CreateObject("hintTxt", tag);
    hintTxt = AddCardText(text, Vec2{120, 44}, 32);
    hintObj = go;
    return go;
}

void CardLayout::ShowCover(bool on) {
    // Hiding uses the existing pointer, so it does not build a cover just to switch it off. The
    // cover is a child of the front, so once switched on it is visible only while the front is
    // active too.
    platform::Image* img = on ? MakeCover() : cover.get();
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

void CardLayout::SetHintSprite(const std::string& sprite) {
    if (hint)
        hint->sprite = sprite;
    else
        hintSprite_ = sprite;
}

}  // namespace nebrix
