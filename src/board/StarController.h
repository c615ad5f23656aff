#pragma once

// Decoration: restarts one random star's twinkle every few seconds.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <vector>

namespace nebrix {

class StarController : public platform::Component {
    NEBRIX_CLASS(StarController)
public:
    std::vector<platform::Ref<platform::GameObject>> stars;
    int minTimeShowStar = 0;
    int maxTimeShowStar = 3;

    void Start() override;

private:
    platform::Routine IETwinkle();
};

}  // namespace nebrix
