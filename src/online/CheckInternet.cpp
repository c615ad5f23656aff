/*
 * Deactivates its own object on enable if BackendManager's check finds the device reachable.
 */
#include "online/CheckInternet.h"

#include "online/BackendManager.h"
#include "platform/GameObject.h"

namespace nebrix {

bool CheckInternet::Check() {
    return BackendManager::CheckInternet();
}

void CheckInternet::OnEnable() {
    if (Check()) gameObject()->SetActive(false);
}

}  // namespace nebrix
