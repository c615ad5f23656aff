#pragma once

// On a button: opens `popupName` through the scene's registry when clicked.

#include "foundation/Types.h"
#include "platform/Component.h"

namespace nebrix {

class OpenPopup : public platform::Component {
    NEBRIX_CLASS(OpenPopup)
public:
    PopupName popupName = PopupName::SETTING;

    void Awake() override;
    void Describe(platform::Describer& d) override;
    void Click();
};

}  // namespace nebrix
