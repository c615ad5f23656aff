#pragma once

// On a button: a click sound, then every popup of the scene closes.

#include "platform/Component.h"

namespace nebrix {

class ClosePopup : public platform::Component {
    NEBRIX_CLASS(ClosePopup)
public:
    void Awake() override;
    void Describe(platform::Describer& d) override;
    void Click();
};

}  // namespace nebrix
