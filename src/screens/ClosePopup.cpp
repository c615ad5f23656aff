/*
 * Binds the button on its own object in Awake; a click plays a sound if a SoundManager exists,
 * then closes through Popup::Instance(), so the scene needs a Popup.
 */
#include "screens/ClosePopup.h"

#include "foundation/SoundManager.h"
#include "screens/Popup.h"

#include "platform/Button.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void ClosePopup::Awake() {
    platform::BindOwnButton(this, &ClosePopup::Click);
}

void ClosePopup::Click() {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 0.5f);
    Popup::Instance()->ClosePopup();
}

void ClosePopup::Describe(platform::Describer& d) {
    NEBRIX_OPS(d, Click);
}

}  // namespace nebrix
