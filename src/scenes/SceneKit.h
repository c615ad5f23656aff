#pragma once

// Small helpers the scene builders share to lay out widgets on the 1920 x 1080 canvas.

#include "player/DataType.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"

#include <string>
#include <string_view>

namespace nebrix::scenekit {

// A plain object at (x, y) in its parent, w x h units.
platform::GameObject* Node(std::string_view name, platform::GameObject* parent, float x, float y,
                           float w, float h);
platform::Image* AddImage(std::string_view name, platform::GameObject* parent,
                          std::string_view sprite, float x, float y, float w, float h);
// The image AddImage gives, on an object already made (a part filled later).
platform::Image* ImageOn(platform::GameObject* obj, std::string_view sprite);
platform::Text* AddText(std::string_view name, platform::GameObject* parent, std::string_view text,
                        float fontSize, float x, float y, float w, float h);
// A text that lets presses through to what lies beneath (captions, figures).
platform::Text* AddLabel(std::string_view name, platform::GameObject* parent, std::string_view text,
                         float fontSize, float x, float y, float w, float h);
// A sprite button with a centred caption.
platform::Button* AddButton(std::string_view name, platform::GameObject* parent,
                            std::string_view sprite, std::string_view caption, float x, float y,
                            float w, float h);
// Gives a button's caption the part of the button right of an icon at its left (`iconRight`, the
// icon's right edge in the button's units), so the two never meet at any size it is drawn at.
void CaptionRightOf(platform::Button* button, float iconRight);
// A counter of the top bar: panel, icon and the number of one record field.
void AddCounter(platform::GameObject* parent, std::string_view name, std::string_view icon,
                DataType type, float x, float y = 470);
// A title ribbon across the top edge of a panel, its title centred on the ribbon's plate.
platform::Image* AddRibbon(platform::GameObject* panel, std::string_view title, float y, float w,
                           platform::Color tint = platform::Color::White());
// The headline look: a vertical gradient, a dark outline and a drop shadow (MainTextStyle).
enum class TextLook { Gold, Ice };
void StyleText(platform::Text* text, TextLook look);
// The full-screen dim behind a popup: dark enough that the scene behind reads as background, and
// it takes every press meant for what lies beneath (so the keyboard focus stays on the popup).
inline constexpr platform::Color kPopupDim{0.02f, 0.01f, 0.08f, 0.74f};
platform::Image* AddDim(std::string_view name, platform::GameObject* parent);
// A full-screen node where a dim goes, and the dim's image on it.
platform::GameObject* DimNode(std::string_view name, platform::GameObject* parent);
platform::Image* DimOn(platform::GameObject* obj);
// The full-screen root every scene hangs its widgets under.
platform::GameObject* Canvas(std::string_view name);

// Buttons call the live singleton at press time, so a stale pointer can never be called.
template <class T, class Fn>
void Bind(platform::Button* button, Fn fn) {
    button->AddListener([fn] {
        if (T::HasInstance()) fn(T::Instance());
    });
}

}  // namespace nebrix::scenekit
