// Text: a label drawn with the game's font in its object's rectangle. Texts never take presses
// by default.
#pragma once

#include "platform/Graphic.h"

#include <string>

namespace nebrix::platform {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
    NEBRIX_CLASS(Text)
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline{0, 0, 0, 0};  // alpha 0: no outline
};

}  // namespace nebrix::platform
