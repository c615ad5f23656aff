/*
 * Polls for the key every frame and opens the rules only once each guard has passed.
 */
#include "screens/HelpKey.h"

#include "ads/AdsManager.h"
#include "screens/Popup.h"
#include "screens/PopupConfirm.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace nebrix {

void HelpKey::Update() {
    if (!platform::Input::GetKeyDown(platform::Key::F1) || !Popup::HasInstance()) return;
    if (!Popup::Instance()->ShownPopups().empty()) return;
    if (PopupConfirm::HasInstance()) {
        // The dialog is tested by its own object, separately from the popup list; a dialog under a
        // hidden parent does not block the key.
        const auto& dialog = PopupConfirm::Instance()->popupConfirm;
        if (dialog && dialog->activeInHierarchy()) return;
    }
    if (AdsManager::HasInstance() && AdsManager::Instance()->OnScreen() != AdsManager::Screen::None)
        return;
    Popup::Instance()->OpenPopup(PopupName::HELP);
}

}  // namespace nebrix
