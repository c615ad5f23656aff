/*
 * Builds widgets in layers: Node makes a placed object, the image and text helpers put a component
 * on it, and buttons, ribbons, dims and counters are composed from those. Positions are relative
 * to the parent and sizes are in canvas units. Most helpers return the component, from which a
 * caller reaches the object through gameObject(). Nothing is remembered between calls.
 */
#include "scenes/SceneKit.h"
#include "screens/MainTextStyle.h"

#include "player/PlayerDataComponent.h"

#include "platform/Engine.h"

namespace nebrix::scenekit {

using platform::GameObject;

// A null parent gives a root object, which is how Canvas uses it.
GameObject* Node(std::string_view name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* obj = platform::CreateObject(name, parent);
    obj->localPosition = {x, y, 0};
    obj->size = {w, h};
    return obj;
}

platform::Image* AddImage(std::string_view name, GameObject* parent, std::string_view sprite,
                          float x, float y, float w, float h) {
    return ImageOn(Node(name, parent, x, y, w, h), sprite);
}

// Adds a new Image on each call, so it is meant for an object that has none yet.
platform::Image* ImageOn(GameObject* obj, std::string_view sprite) {
    auto* img = obj->AddComponent<platform::Image>();
    img->sprite = sprite;
    return img;
}

platform::Text* AddText(std::string_view name, GameObject* parent, std::string_view text,
                        float fontSize, float x, float y, float w, float h) {
    auto* txt = Node(name, parent, x, y, w, h)->AddComponent<platform::Text>();
    txt->text = text;
    txt->fontSize = fontSize;
    return txt;
}

platform::Text* AddLabel(std::string_view name, GameObject* parent, std::string_view text,
                         float fontSize, float x, float y, float w, float h) {
    platform::Text* t = AddText(name, parent, text, fontSize, x, y, w, h);
    t->raycastTarget = false;
    return t;
}

// The caption's size follows the height: a button 84 high gets 37.8. An empty caption creates no
// child at all. The child's name "Text" is what CaptionRightOf searches for, so the two must
// agree.
platform::Button* AddButton(std::string_view name, GameObject* parent, std::string_view sprite,
                            std::string_view caption, float x, float y, float w, float h) {
    platform::Image* img = AddImage(name, parent, sprite, x, y, w, h);
    GameObject* obj = img->gameObject();
    if (!caption.empty()) {
        platform::Text* label = AddText("Text", obj, caption, h * 0.45f, 0, 0, w, h);
        label->bold = true;
    }
    return obj->AddComponent<platform::Button>();
}

// Changes only the caption's x and width. On a button 300 wide with iconRight at -80, the caption
// runs from -72 to 138, so it is centred at 33 and 210 wide. iconRight must stay more than 20
// units short of the button's right edge, or no width is left. A button without a caption is left
// as it is.
void CaptionRightOf(platform::Button* button, float iconRight) {
    GameObject* caption = button->gameObject()->Find("Text");
    if (!caption) return;
    constexpr float kGap = 8, kEdge = 12;
    const float left = iconRight + kGap, right = button->gameObject()->size.x / 2 - kEdge;
    caption->localPosition.x = (left + right) / 2;
    caption->size.x = right - left;
}

// On a ribbon 600 wide the title gets 360, reaching 180 either side of the centre, while the
// sparkles lie at 200. The tint colours the plate only; the title keeps its gold look.
platform::Image* AddRibbon(GameObject* panel, std::string_view title, float y, float w,
                           platform::Color tint) {
    platform::Image* ribbon = AddImage("Ribbon", panel, "banner", 0, y, w, 116);
    ribbon->raycastTarget = false;
    ribbon->color = tint;
    // Between the plate's two sparkles (at a sixth of the art's width from each end), so a long
    // title shrinks there instead of running under them.
    platform::Text* label = AddLabel("Title", ribbon->gameObject(), title, 44, 0, 4, w * 0.6f, 64);
    label->bold = true;
    StyleText(label, TextLook::Gold);
    return ribbon;
}

// Call it once per text, since each call adds four more components. The look selects colours only;
// the distances below are common to both.
void StyleText(platform::Text* text, TextLook look) {
    GameObject* o = text->gameObject();
    auto* gradient = o->AddComponent<NGradient>();
    auto* outline = o->AddComponent<platform::Outline>();
    auto* shadow = o->AddComponent<platform::Shadow>();
    if (look == TextLook::Gold) {
        gradient->topColor = platform::Color::Rgb255(255, 246, 200);
        gradient->bottomColor = platform::Color::Rgb255(255, 168, 40);
        outline->effectColor = platform::Color::Rgb255(90, 40, 0);
    } else {
        gradient->topColor = platform::Color::Rgb255(255, 255, 255);
        gradient->bottomColor = platform::Color::Rgb255(120, 200, 255);
        outline->effectColor = platform::Color::Rgb255(20, 20, 80);
    }
    outline->effectDistance = 3;
    shadow->effectColor = {0, 0, 0, 0.55f};
    // Up is positive, so the shadow falls 3 units right and 5 down.
    shadow->effectDistance = {3, -5};
    // Added last because it is handed the three effects made above on the same object.
    auto* style = o->AddComponent<MainTextStyle>();
    style->gradient = gradient;
    style->outline = outline;
    style->shadow = shadow;
}

platform::Image* AddDim(std::string_view name, GameObject* parent) {
    return DimOn(DimNode(name, parent));
}

// Centred on its parent at the full canvas size, so it covers the screen only under a parent that
// is itself centred and unscaled.
GameObject* DimNode(std::string_view name, GameObject* parent) {
    return Node(name, parent, 0, 0, 1920, 1080);
}

platform::Image* DimOn(GameObject* obj) {
    platform::Image* dim = ImageOn(obj, "");
    dim->color = kPopupDim;
    return dim;
}

GameObject* Canvas(std::string_view name) {
    return Node(name, nullptr, 0, 0, 1920, 1080);
}

// The icon ends at -84 and the number's box starts at -80, so a wider icon would run into it. The
// text reads "0" until something writes to quantityTxt.
void AddCounter(platform::GameObject* parent, std::string_view name, std::string_view icon,
                DataType type, float x, float y) {
    platform::Image* panel = AddImage(name, parent, "panel", x, y, 320, 84);
    AddImage("Icon", panel->gameObject(), icon, -120, 0, 72, 72)->raycastTarget = false;
    platform::Text* amount = AddText("Quantity", panel->gameObject(), "0", 44, 30, 0, 220, 70);
    amount->bold = true;
    auto* counter = panel->gameObject()->AddComponent<PlayerDataComponent>();
    counter->dataType = type;
    counter->quantityTxt = amount;
}

}  // namespace nebrix::scenekit
