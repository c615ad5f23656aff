#pragma once

// The spin badge on Home: shown while the player holds a ticket, checked once a second.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class SpinNotification : public platform::Component {
    NEBRIX_CLASS(SpinNotification)
public:
    platform::Ref<platform::GameObject> noti;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;
    // Shows or hides `noti` from the ticket count now.
    void Check();
};

}  // namespace nebrix
