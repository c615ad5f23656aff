#pragma once

// The countdown of a bomb marker: it counts while the marker is shown in the scene, and hiding
// the marker stops it and sets it back, so showing it again starts a fresh count.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace nebrix {

class BomTimer : public platform::Component {
    NEBRIX_CLASS(BomTimer)
public:
    static constexpr int kStartSeconds = 30;

    int32_t timeToExplosion = kStartSeconds;
    platform::Ref<platform::Text> timeTxt;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine IECountDown();
};

}  // namespace nebrix
