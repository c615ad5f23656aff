#pragma once

// One message block of the yes/no dialog, worded for one kind of request.

#include "foundation/Types.h"
#include "platform/Component.h"

namespace nebrix {

class Confirm : public platform::Component {
    NEBRIX_CLASS(Confirm)
public:
    ConfirmType confirmType = ConfirmType::BUY;

    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
