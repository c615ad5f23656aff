#pragma once

// The look of the game's headline texts, held in one place: the gradient, outline and shadow
// on the text's object. It only refers to them; each does its own drawing.

#include "screens/NGradient.h"

#include "platform/Component.h"
#include "platform/Outline.h"
#include "platform/Shadow.h"

namespace nebrix {

class MainTextStyle : public platform::Component {
    NEBRIX_CLASS(MainTextStyle)
public:
    platform::Ref<NGradient> gradient;
    platform::Ref<platform::Outline> outline;
    platform::Ref<platform::Shadow> shadow;

    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
