#pragma once

// One floating gold amount (the template's own lifetime comes from an AutoRelease beside it).

#include "platform/Component.h"
#include "platform/Text.h"

#include <array>
#include <memory>

namespace nebrix::platform {
class Tween;
}

namespace nebrix {

class GoldAdd final : public platform::Component {
    NEBRIX_CLASS(GoldAdd)
public:
    platform::Ref<platform::Text> goldTxt;

    void Describe(platform::Describer& d) override;
    void SetGold(int gold);

private:
    void Float();
    // Only this display moves its amount: once the tweens of its last showing are over, a new
    // showing has nothing to stop, and the scan of every live tween is spared.
    bool StillMoving() const;
    std::array<std::weak_ptr<platform::Tween>, 3> moving_;
};

}  // namespace nebrix
