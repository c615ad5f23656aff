#pragma once

// Marks the gold-for-crystals page of the shop; the page's products do the work.

#include "platform/Component.h"

namespace nebrix {

class BuyGoldController : public platform::Component {
    NEBRIX_CLASS(BuyGoldController)
};

}  // namespace nebrix
