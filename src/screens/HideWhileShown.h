#pragma once

// Hides the objects a panel would lie over while the panel is shown, and shows again those that
// were shown when it came (a button half under the panel reads as part of it).

#include "platform/Component.h"

#include <vector>

namespace nebrix {

class HideWhileShown : public platform::Component {
    NEBRIX_CLASS(HideWhileShown)
public:
    std::vector<platform::Ref<platform::GameObject>> targets;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<platform::Ref<platform::GameObject>> hidden_;
};

}  // namespace nebrix
