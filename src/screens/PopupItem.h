#pragma once

// Marks a panel as the popup `popupName`. Its showing and hiding go to the automation event log.

#include "foundation/Types.h"
#include "platform/Component.h"

namespace nebrix {

class PopupItem : public platform::Component {
    NEBRIX_CLASS(PopupItem)
public:
    PopupName popupName = PopupName::SETTING;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
