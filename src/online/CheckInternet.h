#pragma once

// The offline notice: each time its object is shown it hides itself again unless the device
// has no network at that moment.

#include "platform/Component.h"

namespace nebrix {

class CheckInternet : public platform::Component {
    NEBRIX_CLASS(CheckInternet)
public:
    void OnEnable() override;

    static bool Check();
};

}  // namespace nebrix
