#pragma once

// F1 opens the rules while nothing else is open: no popup, no dialog, no ad over the screen.

#include "platform/Component.h"

namespace nebrix {

class HelpKey : public platform::Component {
    NEBRIX_CLASS(HelpKey)
public:
    void Update() override;
};

}  // namespace nebrix
