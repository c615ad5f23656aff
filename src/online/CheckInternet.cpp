#include "online/CheckInternet.h"

#include "platform/Device.h"
#include "platform/GameObject.h"

namespace nebrix {

bool CheckInternet::Check() {
    return platform::Device::InternetReachability() != platform::Reachability::NotReachable;
}

void CheckInternet::OnEnable() {
    if (Check()) gameObject()->SetActive(false);
}

}  // namespace nebrix
