/*
 * Reports which kind of request this block is worded for.
 */
#include "screens/Confirm.h"

#include "platform/Describer.h"

namespace nebrix {

void Confirm::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, confirmType);
}

}  // namespace nebrix
