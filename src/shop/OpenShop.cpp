/*
 * Ties a button to the shop tab it should open.
 */
#include "shop/OpenShop.h"

#include "foundation/PopupHooks.h"

#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void OpenShop::Awake() {
    // Without a button the component stays in place, and Click still works when called directly or
    // through its described operation.
    if (!platform::BindOwnButton(this, &OpenShop::Click))
        platform::Debug::LogWarning("OpenShop: no button on " + gameObject()->name);
}

void OpenShop::Click() {
    if (PopupHooks::HasRegistry()) PopupHooks::OpenShop(shopTab);
}

void OpenShop::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, shopTab);
    NEBRIX_OPS(d, Click);
}

}  // namespace nebrix
