#pragma once

// A per-scene singleton the scenes carry; it has no behaviour of its own.

#include "foundation/Singleton.h"

namespace nebrix {

class PopupController : public Singleton<PopupController> {
    NEBRIX_CLASS(PopupController)
};

}  // namespace nebrix
