#pragma once

// The badge of the bonus place on Home: something is free to take, the timed gold or a spin
// ticket the player holds. It checks every second from its creation.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class NoticeBonus : public platform::Component {
    NEBRIX_CLASS(NoticeBonus)
public:
    platform::Ref<platform::GameObject> notice;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;
    void Check();
};

}  // namespace nebrix
