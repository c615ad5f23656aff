/*
 * Shows or hides the header's marker object, and does nothing while that reference is unset.
 */
#include "shop/TabItem.h"

#include "platform/Describer.h"

namespace nebrix {

void TabItem::ActiveTab() {
    if (active) active->SetActive(true);
}

void TabItem::UnActive() {
    if (active) active->SetActive(false);
}

void TabItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, active);
}

}  // namespace nebrix
