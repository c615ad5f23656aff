#include "screens/Confirm.h"

#include "platform/Describer.h"

namespace nebrix {

void Confirm::Describe(platform::Describer& d) {
    d.Value("confirmType", int(confirmType));
}

}  // namespace nebrix
