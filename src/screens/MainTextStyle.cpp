/*
 * Reports for each of the three effects whether its reference is set, not its settings.
 */
#include "screens/MainTextStyle.h"

#include "platform/Describer.h"

namespace nebrix {

void MainTextStyle::Describe(platform::Describer& d) {
    d.Value("gradient", static_cast<bool>(gradient));
    d.Value("outline", static_cast<bool>(outline));
    d.Value("shadow", static_cast<bool>(shadow));
}

}  // namespace nebrix
