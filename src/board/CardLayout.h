#pragma once

// The visual parts of one card, made from cardLayoutPrefab under the card. The overlay (cover),
// the bomb marker and the rank and suit images sit on the face, so they show only with it.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

class BomTimer;

class CardLayout : public platform::Component {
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
};

}  // namespace nebrix
