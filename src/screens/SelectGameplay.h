#pragma once

// The level line of the level-select popup. The level played is always the record's, so the
// line is read again every time the popup opens.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class SelectGameplay : public platform::Component {
    NEBRIX_CLASS(SelectGameplay)
public:
    platform::Ref<platform::Text> levelTxt;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
