#pragma once

// One tab button of the ranking popup; `active` is its highlighted look.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class RankTab : public platform::Component {
    NEBRIX_CLASS(RankTab)
public:
    platform::Ref<platform::GameObject> active;

    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
