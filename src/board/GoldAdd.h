#pragma once

// One floating gold amount (the template's own lifetime comes from an AutoRelease beside it).

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class GoldAdd : public platform::Component {
    NEBRIX_CLASS(GoldAdd)
public:
    platform::Ref<platform::Text> goldTxt;

    void Describe(platform::Describer& d) override;
    void SetGold(int gold);

private:
    void Float();
};

}  // namespace nebrix
