#pragma once

// Confetti for the win panel: each time its object is shown, the pieces below it start again from
// their places and drift down while they turn.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace nebrix {

class ConfettiBurst : public platform::Component {
    NEBRIX_CLASS(ConfettiBurst)
public:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<platform::Vec3> home_;  // where each piece starts
};

}  // namespace nebrix
