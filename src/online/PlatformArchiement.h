#pragma once

// The achievements button: opens the games platform's achievements screen.

#include "platform/Component.h"

namespace nebrix {

class PlatformArchiement : public platform::Component {
    NEBRIX_CLASS(PlatformArchiement)
public:
    void Describe(platform::Describer& d) override;
    void ShowArchiementUI();
};

}  // namespace nebrix
