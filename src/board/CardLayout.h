#pragma once

// The visual parts of one card, made from cardLayoutPrefab under the card. The overlay (cover),
// the bomb marker and the rank and suit images sit on the face, so they show only with it.
// Most cards never show a cover, a bomb or a hint, and the stack cards a win leaves never show
// their face: those parts are made on their first use, in the place among their siblings the
// full card gives them, and stay null until then. What the painter sets on a face not made yet
// is kept and given to it when it is made.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class BomTimer;

class CardLayout final : public platform::Component {
    NEBRIX_CLASS(CardLayout)
public:
    platform::Ref<platform::Image> front;
    platform::Ref<platform::Image> back;
    platform::Ref<platform::Image> number1;
    platform::Ref<platform::Image> number2;
    platform::Ref<platform::Image> suit;
    platform::Ref<platform::Image> hint;
    platform::Ref<platform::Image> cover;
    platform::Ref<platform::GameObject> bom;
    platform::Ref<platform::Text> hintTxt;
    platform::Ref<platform::GameObject> hintObj;
    platform::Ref<BomTimer> bomTimer;

    // Each makes its part hidden if the card has none yet, and returns it.
    platform::Image* MakeFront();
    platform::Image* MakeCover();
    platform::GameObject* MakeBomb();
    platform::GameObject* MakeHint();
    // Hiding a cover that was never made makes nothing.
    void ShowCover(bool on);
    // Kept for a hint made later.
    void SetHintSprite(const std::string& sprite);
    // The face's picture, both rank corners and its tint, kept for a face made later.
    void SetFrontSprite(const std::string& sprite);
    void SetRankSprite(const std::string& sprite);
    void SetSuitSprite(const std::string& sprite);
    platform::Color FrontColor() const;
    void SetFrontColor(platform::Color c);

private:
    std::string hintSprite_ = "hint_green";
    std::string frontSprite_ = "card_front", rankSprite_ = "rank_black_1",
                suitSprite_ = "suit_spade_big";
    platform::Color frontColor_ = platform::Color::White();
};

}  // namespace nebrix
