#pragma once

// One tab header of the shop; its marker shows while the tab is selected.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class TabItem : public platform::Component {
    NEBRIX_CLASS(TabItem)
public:
    platform::Ref<platform::GameObject> active;

    void Describe(platform::Describer& d) override;

    void ActiveTab();
    void UnActive();
};

}  // namespace nebrix
