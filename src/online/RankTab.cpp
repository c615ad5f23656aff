/*
 * Exposes the tab's highlight object to the describer; RankTabController switches it.
 */
#include "online/RankTab.h"

#include "platform/Describer.h"

namespace nebrix {

void RankTab::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, active);
}

}  // namespace nebrix
