/*
 * Ties the button on its own object to one popup name and passes each click on to the popup
 * registry.
 */
#include "screens/OpenPopup.h"

#include "screens/Popup.h"

#include "platform/Button.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void OpenPopup::Awake() {
    platform::BindOwnButton(this, &OpenPopup::Click);
}

void OpenPopup::Click() {
    Popup::Instance()->OpenPopup(popupName);
}

void OpenPopup::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, popupName);
    NEBRIX_OPS(d, Click);
}

}  // namespace nebrix
