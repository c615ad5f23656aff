#include "screens/HideWhileShown.h"

#include "platform/GameObject.h"

namespace nebrix {

void HideWhileShown::OnEnable() {
    hidden_.clear();
    for (auto& t : targets)
        if (t && t->activeSelf()) {
            t->SetActive(false);
            hidden_.push_back(t);
        }
}

void HideWhileShown::OnDisable() {
    // A scene going away takes the targets along; nothing to give back.
    if (gameObject()->isDestroying()) return;
    for (auto& t : hidden_)
        if (t) t->SetActive(true);
    hidden_.clear();
}

}  // namespace nebrix
