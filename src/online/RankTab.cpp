#include "online/RankTab.h"

#include "platform/Describer.h"

namespace nebrix {

void RankTab::Describe(platform::Describer& d) {
    d.Object("active", active);
}

}  // namespace nebrix
