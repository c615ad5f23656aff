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

void PlaceAfter(GameObject* go, const GameObject* sibling) {
    if (sibling) go->SetSiblingIndex(sibling->GetSiblingIndex() + 1);
}

GameObject* ObjectOf(const platform::Ref<platform::Image>& img) {
    return img ? img->gameObject() : nullptr;
}

}  // namespace

platform::Image* CardLayout::MakeCover() {
    if (cover || !front) return cover.get();
    GameObject* go = HiddenNode("cover", front->gameObject());
    // Drawn over the rank and suit, under the bomb marker.
    PlaceAfter(go, ObjectOf(suit));
    cover = AddCardImage(go, "solving_lock", Vec2{kCardWidth, kCardHeight});
    return cover.get();
}

GameObject* CardLayout::MakeBomb() {
    if (bom || !front) return bom.get();
    GameObject* go = HiddenNode("bom", front->gameObject());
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
