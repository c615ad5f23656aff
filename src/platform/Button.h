// Button: runs its onClick listeners, in the order added, when pressed while interactable.
#pragma once

#include "platform/Clickable.h"

#include <functional>
#include <vector>

namespace nebrix::platform {

class Button : public Clickable {
    NEBRIX_CLASS(Button)
public:
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    void OnPointerClick() override { Click(); }
    // Runs the listeners as a press would, ignoring interactable (automation calls it).
    void Click() {
        auto listeners = onClick;  // a listener may change the list
        for (auto& fn : listeners)
            if (fn) fn();
    }
    std::vector<std::function<void()>> onClick;
};

}  // namespace nebrix::platform
